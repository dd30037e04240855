// The walker of one source path: expansion and checks of its inputs, and the filtered walk.
#include "engine/walker/file_walker.h"

#include <string>

#include "engine/glob/glob.h"
#include "engine/loggers/terminal_logger.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "engine/results/text_form.h"
#include "engine/vars/expand_variables.h"
#include "engine/vars/variable_pattern.h"
#include "engine/walker/entry_filter.h"
#include "engine/walker/entry_status.h"
#include "engine/walker/tree_lister.h"

namespace qz {

namespace {

// Text without a variable reference is returned unchanged.
std::string expanded(const std::string& text, const VariableMap& variables) {
    return hasVariableReference(text) ? expandVariables(text, variables) : text;
}

}  // namespace

FileWalker::FileWalker(WalkerOptions options, ExitStatus& exitStatus)
    : m_options(std::move(options)), m_exitStatus(exitStatus) {
    // m_logger points into m_consoleLogger, so it stays valid as long as the walker does.
    if (m_options.verbose)
        m_consoleLogger = std::make_unique<VerboseConsoleLogger>();
    else
        m_consoleLogger = std::make_unique<PlainConsoleLogger>();
    m_logger = m_consoleLogger.get();

    std::string source = expanded(m_options.source, m_options.variables);
    // Home expansion runs when a '~' appears anywhere in the expanded source.
    if (source.find('~') != std::string::npos) source = expandHomePrefix(source);
    m_options.pattern = expanded(m_options.pattern, m_options.variables);
    // Expansion happens in place. A reference still present afterwards is reported by
    // checkWalkerInputs as undefined.
    for (std::string& exclude : m_options.excludes) exclude = expanded(exclude, m_options.variables);
    m_source = path::normalize(source);
    // The type is read with links followed. It decides both what checkWalkerInputs reports and
    // which branch walk takes.
    m_pathType = readPathStat(m_source).type;
}

FileWalker::~FileWalker() = default;

const std::string& FileWalker::checkWalkerInputs(std::string_view target) {
    // The text from the first call is cached and returned on every later call, whatever `target`
    // is then.
    if (m_checkText) return *m_checkText;
    std::vector<std::string> problems;
    if (hasVariableReference(target)) problems.push_back("target: undef.var," + std::string(target));
    if (m_pathType == EntryType::notFound) {
        problems.push_back("path: " + std::string(entryTypeName(m_pathType)) + ", " + m_source);
    }
    if (hasVariableReference(m_source)) problems.push_back("path: undef.var, " + m_source);
    if (m_options.pattern.empty()) problems.push_back("pattern: isEmpty");
    if (hasVariableReference(m_options.pattern)) problems.push_back("pattern: undef.var, " + m_options.pattern);
    for (const std::string& exclude : m_options.excludes) {
        if (hasVariableReference(exclude)) problems.push_back("excludes: undef.var, " + exclude);
    }
    std::string text;
    for (const std::string& problem : problems) {
        if (!text.empty()) text += ';';
        text += problem;
    }
    // A missing source path gives exit status 127 and any other problem gives 1. With no problems
    // the status is left alone and the text is "".
    if (!problems.empty()) m_exitStatus.set(m_pathType == EntryType::notFound ? 127 : 1);
    m_checkText = std::move(text);
    return *m_checkText;
}

void FileWalker::walk(Channel channel, const EntrySink& onEntry, const ErrorSink& onError) {
    // A walker walks once; later calls yield nothing.
    if (m_walked) return;
    m_walked = true;
    // Only a file or a directory is listed; anything else yields nothing.
    if (m_pathType != EntryType::file && m_pathType != EntryType::directory) return;
    if (m_exitStatus.stopped()) {
        logger().write("----exitCode:" + std::to_string(m_exitStatus.code()) + "---\n");
        return;
    }

    const EntryFilter filter(m_options.excludes, m_options.sizes, m_options.times);
    const bool wantAccepted = channel == Channel::accepted;
    // An entry of the other channel is skipped and the walk continues (true). An entry of this
    // channel goes to onEntry, whose result decides whether to go on: an accepted entry has reason
    // "".
    const auto deliver = [&](const FilteredEntry& entry) {
        return entry.reason.empty() != wantAccepted || onEntry(entry);
    };
    // A single file is classified directly, and the result of deliver is not needed since nothing
    // follows it.
    if (m_pathType == EntryType::file) {
        FilteredEntry entry{m_source, readPathStat(m_source), {}};
        entry.reason = filter.reason(entry.path, entry.stat);
        deliver(entry);
        return;
    }
    TreeLister::Classify classify;
    // Classify stays empty only when accepted entries are wanted and the filter has no test. Every
    // entry is then accepted without stating it for the filter.
    if (!wantAccepted || !filter.acceptsAll()) {
        classify = [&filter, wantAccepted](FilteredEntry& entry) {
            // Nobody reads the reasons of rejected entries when the accepted ones are read.
            if (!wantAccepted)
                entry.reason = filter.reason(entry.path, entry.stat);
            else if (!filter.accepts(entry.path, entry.stat))
                entry.reason = "rejected";
        };
    }
    // Full status is read unless type-only listing is set and there are no size or time bounds.
    // Excludes test the path only and need no status.
    TreeLister lister(m_source, currentProfile().separator(), Glob(m_options.pattern), std::move(classify),
                      m_options.threads, !m_typeOnly || !m_options.sizes.empty() || !m_options.times.empty());
    // The walk stops on an error when onError returns false, or on any error when errexit is set.
    lister.run(deliver, [&](const std::string& error) { return onError(error) && !m_options.errexit; });
}

// The walker's inputs as name and text pairs. The paths and patterns are the expanded ones.
std::vector<std::pair<std::string, std::string>> FileWalker::toMap() const {
    return {
        {"os", currentProfile().osName},       {"path", m_source},
        {"pattern", m_options.pattern},        {"excludes", listText(m_options.excludes)},
        {"sizes", listText(m_options.sizes)},  {"times", listText(m_options.times)},
        {"env", mapText(m_options.variables)},
    };
}

}  // namespace qz
