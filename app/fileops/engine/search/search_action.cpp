// The search action on the action skeleton: each worker searches whole files with its own
// FileSearcher and buffers their lines; the lines are written in walk order.
#include "engine/search/search_action.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/actions/action_run.h"
#include "engine/loggers/visible_text.h"
#include "engine/platform/home_path.h"
#include "engine/regex/reg_exp.h"
#include "engine/results/text_form.h"
#include "engine/results/tool_error.h"
#include "engine/search/file_search.h"
#include "engine/search/reuse_pool.h"

namespace qz {

namespace {

constexpr const char* kAction = "search";
// Larger files are searched by the thread that writes the lines, so that their lines need no
// buffer; smaller ones on the workers.
constexpr std::uint64_t kBufferedFileLimit = std::uint64_t{64} << 20;
constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

std::string flagLetters(const RegExpFlags& flags) {
    std::string letters;
    if (flags.ignoreCase) letters += 'i';
    if (flags.multiLine) letters += 'm';
    if (flags.dotAll) letters += 's';
    if (flags.unicode) letters += 'u';
    return letters;
}

}  // namespace

void searchEntries(FileWalker& walker, const SearchOptions& options) {
    ActionRun run(walker, kAction);
    std::vector<FormatField> fields = parseFormatFields(walker.fields());
    const auto shows = [&fields](FormatField field) {
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    };
    if (!shows(FormatField::extra)) fields.push_back(FormatField::extra);
    // The search itself learns each file's size when it opens it.
    walker.setTypeOnly(!shows(FormatField::size) && !shows(FormatField::time) && !shows(FormatField::perm));
    TextMimeResolver& resolver = options.resolver != nullptr ? *options.resolver : TextMimeResolver::process();
    resolver.addDefaults();
    for (const auto& [extension, type] : options.extraMimeTypes) resolver.add(extension, type);

    std::unique_ptr<RegExp> regExp;
    try {
        regExp = std::make_unique<RegExp>(options.regexp, options.flags,
                                          options.lineByLine ? RegExpSubject::lines : RegExpSubject::text);
    } catch (const RegExpError& e) {
        throw ToolError("err: invalid regexp /" + options.regexp + "/" + flagLetters(options.flags) + ": " + e.what());
    }
    SearchPlan plan;
    plan.action = kAction;
    plan.regExp = regExp.get();
    plan.lineByLine = options.lineByLine;
    plan.replacing = !options.replace.empty();
    plan.replacement = options.replace;
    if (options.lineByLine) {
        plan.literals = regExp->requiredLiterals();
        plan.run = regExp->requiredRun();
    }
    plan.caselessLiterals = options.flags.ignoreCase;
    PiecePool readBlocks(kSearchBlockSize + kReadSlack);
    plan.readBlocks = &readBlocks;
    const SourceFiles source(walker.source(), walker.pathType() == EntryType::directory);
    plan.source = &source;
    ReusePool<FileSearcher> pool([&plan] { return std::make_unique<FileSearcher>(plan); });
    // Large files are searched in parts, with the help of workers that have nothing else to do.
    PartSharing parts;
    parts.searchers = &pool;
    parts.share = [&run](std::size_t count, const std::function<void(std::size_t)>& part) {
        run.shareParts(count, part);
    };
    plan.parts = &parts;
    // Declared before the outputs, which give their chunks and places back when they end.
    PiecePool chunks(kTextChunkSize);
    PiecePool outputPlaces(pieceSizeFor<BufferedOutput>());
    using OutputPool = ReusePool<BufferedOutput, PieceDelete<BufferedOutput>>;
    OutputPool outputs([&] { return makeInPiece<BufferedOutput>(outputPlaces, chunks); });

    ExitStatus& exitStatus = walker.exitStatus();
    auto searchInto = [&pool, &exitStatus](const std::string& path, const std::string& shownPath, SearchOutput& out,
                                           std::uint64_t sizeLimit) {
        const ReusePool<FileSearcher>::Lent searcher = pool.take();
        const FileSearchOutcome outcome = searcher->search(path, shownPath, out, sizeLimit);
        pool.give(searcher);
        // A replacement that could not be written, or a match that could not be completed, is a
        // failed run; an unreadable file is not.
        if (outcome == FileSearchOutcome::replaceFailed || outcome == FileSearchOutcome::matchFailed) {
            exitStatus.set(1);
        }
        return outcome;
    };

    // The result line is made on the worker with the file's lines, so that the thread that writes
    // the lines in walk order only writes them.
    const ResultLineFormat resultFormat(kAction, fields);
    const auto resultLine = [&resultFormat](const FilteredEntry& entry, bool text) {
        std::string line;
        resultFormat.append(line, entry.path, entry.stat, text,
                            entry.reason + (text ? " isTextFile:true" : " isTextFile:false"));
        return line;
    };
    // The step that writes a file's buffered lines; small enough that making it allocates nothing.
    const auto replay = [&run, &outputs](OutputPool::Lent out) {
        out->replay(run.logger());
        out->clear();
        outputs.give(out);
    };
    run.forEachParallel(EntryType::file, [&](const FilteredEntry& entry) -> ActionRun::Step {
        const bool text = isTextFile(entry.path, resolver);
        const OutputPool::Lent out = outputs.take();
        out->loggerLine(resultLine(entry, text));
        if (text) {
            std::string shownPath = visibleText(abbreviateHomePath(entry.path));  // lines quote the file text as it is
            if (searchInto(entry.path, shownPath, *out, kBufferedFileLimit) == FileSearchOutcome::tooLarge) {
                // Searched by the thread that writes the lines, straight to the logger.
                return [&run, &replay, &searchInto, out, path = entry.path, shownPath = std::move(shownPath)] {
                    replay(out);
                    LoggerOutput direct(run.logger());
                    searchInto(path, shownPath, direct, kNoLimit);
                };
            }
        }
        return [&replay, out] { replay(out); };
    });
}

}  // namespace qz
