// Source, target, size, time and define resolution.
#include "cli/runner/resolvers.h"

#include <filesystem>

#include "cli/runner/option_lookup.h"
#include "engine/config/keyed_pairs.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "engine/results/tool_error.h"
#include "engine/vars/date_parse.h"
#include "engine/vars/size_unit.h"
#include "engine/vars/time_ago.h"
#include "engine/vars/variable_pattern.h"

namespace qz {
namespace {

// Strips spaces, tabs and line breaks at both ends; an all-blank text yields an empty view.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Steps shared by source and target: the home prefix, variables, the undefined-variable check
// and normalisation.
std::string expandPath(std::string s, const VariableMap& variables, std::string_view home) {
    // The "~" test looks at the trimmed text, and the replace hits the first "~" in the untrimmed
    // string, which is that same leading one. Example: "~/Downloads/./a/../b" with home
    // "/home/ana" ends as "/home/ana/Downloads/b" after normalisation.
    if (!trimmed(s).empty() && trimmed(s).front() == '~') {
        s.replace(s.find('~'), 1, kUserProfilePrefix);
        s = expandHomePrefix(s, home);
    }
    if (hasVariableReference(s)) s = expandVariables(s, variables);
    // Any reference still present after expansion names an undefined variable; the message carries
    // the text as it stands, e.g. "err: undef.var. $NOPE/x".
    if (hasVariableReference(s)) throw ToolError("err: undef.var. " + s);
    // Normalising last also collapses what expansion produced, so "${DATA}/x//y" with
    // DATA=/srv/data gives "/srv/data/x/y".
    return path::normalize(s);
}

std::string boundText(const ToolConfig& config, const ArgResults& global, const std::string& key) {
    // Bounds look up the full key in the configuration, then the global option of the same name,
    // else "".
    if (std::optional<std::string> configured = config.text(key)) return *configured;
    return global.value(key).value_or("");
}

DateTime timeBound(const std::string& text, const std::string& key, DateTime clock) {
    // Any text containing "ago" is read as relative to clock; a parse failure, an unknown unit or
    // a failed conversion all throw the "(time ago)" error. Other text must be an ISO form, so
    // "yesterday" fails below.
    if (text.find("ago") != std::string::npos) {
        const std::optional<TimeAgo> ago = parseTimeAgo(text);
        std::optional<DateTime> moment;
        if (ago && ago->unit != TimeUnit::unknown) moment = tryTimeAgoToDateTime(*ago, clock);
        if (!moment) throw ToolError("err: invalid " + key + " (time ago)");
        return *moment;
    }
    const std::optional<DateTime> moment = parseIsoDateTime(text);
    if (!moment) throw ToolError("err: invalid " + key);
    return *moment;
}

}  // namespace

std::string resolveSource(const ToolConfig& config, const ArgResults& global, const ArgResults& command,
                          const VariableMap& variables, std::string_view home) {
    std::string s;
    if (std::optional<std::string> configured = config.text("source")) {
        s = *configured;
    } else if (std::optional<std::string> option = global.value("source")) {
        s = *option;
    } else if (!command.rest().empty()) {
        // The first positional is the source and the last is the target (see resolveTargetPath),
        // so "mirror /src /dst" splits them.
        s = command.rest().front();
    }
    // An empty string from any layer counts as missing, so "list \"\"" fails like "list".
    if (s.empty()) throw ToolError("err: required source");
    return expandPath(std::move(s), variables, home);
}

std::string resolveTargetPath(std::string_view key, const ToolConfig& config, const ArgResults& command,
                              const VariableMap& variables, std::string_view source, std::string_view home) {
    const std::string name(optionNameOf(key));
    std::string s;
    if (std::optional<std::string> configured = config.text(key)) {
        s = *configured;
    } else if (std::optional<std::string> option = command.value(name)) {
        s = *option;
    } else if (!command.rest().empty()) {
        // With a single positional, the target becomes that same text; the equality check below
        // then refuses it when it is also the source.
        s = command.rest().back();
    }
    if (s.empty()) throw ToolError("err: required " + name);
    // Only keys whose first seven characters are "archive" rewrite "." or "..": the target becomes
    // the base name of that directory, resolved against the current directory, and stays a
    // relative name.
    if ((s == "." || s == "..") && key.substr(0, 7) == "archive") {
        std::error_code error;
        const std::filesystem::path cwd = std::filesystem::current_path(error);
        if (error) throw ToolError("err: invalid " + name + ", no current directory: " + error.message());
        s = path::baseName(path::normalize((cwd / s).string()));
    }
    // The comparison uses the raw text against the already resolved source, after the archive
    // rewrite. So "." as an archive target passes when the source is ".", but fails as a mirror
    // target.
    if (s == source) throw ToolError("err: invalid " + name);
    return expandPath(std::move(s), variables, home);
}

std::vector<std::uint64_t> resolveSizes(const ToolConfig& config, const ArgResults& global) {
    const std::string ge = boundText(config, global, "size_ge");
    const std::string le = boundText(config, global, "size_le");
    std::vector<std::uint64_t> sizes;
    if (!le.empty()) {
        const std::optional<std::uint64_t> bound = parseSizeWithUnit(le);
        if (!bound) throw ToolError("err: invalid size_le");
        // The le bound alone yields [0, le]; a ge bound is then pushed in front. Example: ge=1,
        // le=1K gives [1, 0, 1024].
        sizes = {0, *bound};
    }
    if (!ge.empty()) {
        const std::optional<std::uint64_t> bound = parseSizeWithUnit(ge);
        if (!bound) throw ToolError("err: invalid size_ge");
        sizes.insert(sizes.begin(), *bound);
    }
    // The check needs at least two entries and is strict: le=0 gives [0, 0] and fails, and ge=1K
    // with le=1K fails too. A lone ge bound is never checked.
    if (sizes.size() >= 2 && !(sizes.front() < sizes.back())) throw ToolError("err: invalid size_ge and size_le");
    return sizes;
}

std::vector<DateTime> resolveTimes(const ToolConfig& config, const ArgResults& global, DateTime clock) {
    const std::string ge = boundText(config, global, "time_ge");
    const std::string le = boundText(config, global, "time_le");
    std::vector<DateTime> times;
    // The middle entry is a default LocalDateTime taken as local time, shown by the tests as
    // 1970-01-01 00:00:00.000.
    if (!le.empty()) times = {fromLocal(LocalDateTime{}), timeBound(le, "time_le", clock)};
    if (!ge.empty()) times.insert(times.begin(), timeBound(ge, "time_ge", clock));
    // Unlike sizes, equal time bounds pass; only ge later than le throws.
    if (times.size() >= 2 && times.front() > times.back()) throw ToolError("err: invalid time_ge and time_le");
    return times;
}

TextPairs parseDefinePairs(const std::vector<std::string>& texts) {
    KeyedPairs<std::string> pairs;
    for (const std::string& text : texts) {
        const std::size_t equals = text.find('=');
        // Texts with no "=" or with a second "=" are skipped; "e=" is kept with an empty value.
        if (equals == std::string::npos || text.find('=', equals + 1) != std::string::npos) continue;
        // A repeated key replaces the earlier value but keeps its first position, as {"k=v",
        // "k=w"} giving {k, w} in the tests shows.
        pairs.set(text.substr(0, equals), text.substr(equals + 1));
    }
    return std::move(pairs).take();
}

TextPairs resolveDefines(const ToolConfig& config, const ArgResults& global) {
    KeyedPairs<std::string> defines(parseDefinePairs(global.values("define")));
    if (std::optional<TextPairs> fromYaml = config.map("define")) {
        // YAML entries replace command-line defines with the same key in place; new YAML keys
        // follow in YAML order.
        for (auto& [key, value] : *fromYaml) defines.set(std::move(key), std::move(value));
    }
    return std::move(defines).take();
}

}  // namespace qz
