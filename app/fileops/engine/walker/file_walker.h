// The walk of one source path (a file or a directory): expands the source, pattern and excludes,
// lists the entries below a directory source through the glob pattern and sorts each entry into
// accepted or rejected by the time, size and exclude tests. Entries arrive in a deterministic order
// (the same tree gives the same order, run after run).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/loggers/tool_logger.h"
#include "engine/platform/environment.h"
#include "engine/results/date_time.h"
#include "engine/results/enums.h"
#include "engine/results/exit_status.h"
#include "engine/walker/filtered_entry.h"

namespace qz {

struct WalkerOptions {
    std::string source;
    bool errexit = false;
    VariableMap variables;
    std::vector<std::string> excludes;
    std::string pattern = "**";
    std::vector<std::uint64_t> sizes;  // byte bounds: [] none, [min], or [min, ..., max]
    std::vector<DateTime> times;       // modification-time bounds, same shape as sizes
    StatTimeType timeType = StatTimeType::modified;
    bool verbose = false;
    unsigned threads = 0;  // directory-reading threads of the walk; 0: one per core
};

class FileWalker {
public:
    // Called for each record of the channel read, in walk order; return false to stop the walk.
    using EntrySink = std::function<bool(const FilteredEntry&)>;
    // Called for a listing error (an unreadable directory below the root); return false to stop.
    using ErrorSink = std::function<bool(const std::string& error)>;

    // `exitStatus` is the run's exit code: the process's in qz, a run's own in the desktop application.
    explicit FileWalker(WalkerOptions options, ExitStatus& exitStatus = ExitStatus::process());
    ~FileWalker();
    FileWalker(const FileWalker&) = delete;
    FileWalker& operator=(const FileWalker&) = delete;

    // The input problems joined by ";", "" when there are none; computed once (for the first
    // target asked) and then reused. Sets the exit code to 1, or 127 for a missing source.
    const std::string& checkWalkerInputs(std::string_view target = "");

    // Lists and filters the source, handing the records of `channel` to `onEntry`. Runs once.
    // When the exit code is already 1 or 130 it writes "----exitCode:<code>---" through the
    // logger and hands over nothing.
    void walk(Channel channel, const EntrySink& onEntry, const ErrorSink& onError);

    // The logger all output goes to: a console logger (verbose or plain) until replaced.
    ToolLogger& logger() const { return *m_logger; }
    void setLogger(ToolLogger& logger) { m_logger = &logger; }

    // Entries get only their type where the directory tells it, sparing a status call, unless the
    // filter's size or time bounds need the rest. For actions that read nothing else (a list whose
    // line shows no size, time or permissions); off by default.
    void setTypeOnly(bool typeOnly) { m_typeOnly = typeOnly; }

    const std::vector<std::string>& fields() const { return m_fields; }
    void setFields(std::vector<std::string> fields) { m_fields = std::move(fields); }

    const std::string& source() const { return m_source; }
    const std::string& pattern() const { return m_options.pattern; }
    const std::vector<std::string>& excludes() const { return m_options.excludes; }
    bool errexit() const { return m_options.errexit; }
    bool verbose() const { return m_options.verbose; }
    EntryType pathType() const { return m_pathType; }
    const VariableMap& variables() const { return m_options.variables; }
    ExitStatus& exitStatus() const { return m_exitStatus; }

    // "os", "path", "pattern", "excludes", "sizes", "times" and "env", in this order, as texts.
    std::vector<std::pair<std::string, std::string>> toMap() const;

private:
    WalkerOptions m_options;  // pattern and excludes held expanded
    ExitStatus& m_exitStatus;
    std::string m_source;  // expanded and normalised
    EntryType m_pathType = EntryType::notFound;
    std::optional<std::string> m_checkText;
    std::unique_ptr<ToolLogger> m_consoleLogger;
    ToolLogger* m_logger = nullptr;
    std::vector<std::string> m_fields;
    bool m_walked = false;
    bool m_typeOnly = false;
};

}  // namespace qz
