// The configuration record as a map: reading with defaults, writing without empty values, copies.
#include "engine/config/config_record.h"

#include "engine/platform/profile.h"

namespace qz {

namespace {

// Builds the message "<key>: expected <kind>, got <kind>" and throws ConfigError; for example an
// integer errexit gives "errexit: expected a bool, got integer". Being [[noreturn]] lets the
// callers below end after calling it without a return.
[[noreturn]] void wrongKind(std::string_view key, std::string_view expected, const ConfigValue& value) {
    throw ConfigError(std::string(key) + ": expected " + std::string(expected) + ", got " +
                      std::string(kindName(value)));
}

// Null and the empty text count as missing here, for top-level texts and errexit. An empty list or
// map does not, unlike isEmptyConfigValue further down.
bool isEmptyValue(const ConfigValue& value) {
    if (value.isNull()) return true;
    if (const auto* text = value.text()) return text->empty();
    return false;
}

// A top-level text: missing or empty gives the default, any other kind than text is an error.
std::string topText(const ConfigMap& map, std::string_view key, std::string_view fallback) {
    // A missing, null or empty value gives the fallback, so pattern: "" gives "**". A list, map,
    // bool or number throws, so pattern: 5 gives "pattern: expected a text, got integer".
    const ConfigValue* value = findValue(map, key);
    if (value == nullptr || isEmptyValue(*value)) return std::string(fallback);
    if (const auto* text = value->text()) return *text;
    wrongKind(key, "a text", *value);
}

// A missing key, or any value that is not a list, gives an empty list without an error. Inside a
// list every item must be text, and the first item that is not throws under the label "<key>
// item".
std::vector<std::string> topList(const ConfigMap& map, std::string_view key) {
    const ConfigValue* value = findValue(map, key);
    if (value == nullptr || !value->isList()) return {};
    std::vector<std::string> items;
    items.reserve(value->list()->size());
    for (const auto& item : *value->list()) {
        const auto* text = item.text();
        if (text == nullptr) wrongKind(std::string(key) + " item", "a text", item);
        items.push_back(*text);
    }
    return items;
}

// Anything but a map is ignored without an error. Each entry's value must be text, and entries are
// appended in map order with no lookup, so a duplicated name stays twice.
DefineMap topDefine(const ConfigMap& map) {
    const ConfigValue* value = findValue(map, "define");
    if (value == nullptr || !value->isMap()) return {};
    DefineMap define;
    for (const auto& [name, item] : *value->map()) {
        const auto* text = item.text();
        if (text == nullptr) wrongKind("define." + name, "a text", item);
        define.emplace_back(name, *text);
    }
    return define;
}

// A section map: the defaults with the input's entries laid over them.
ConfigMap sectionMap(const ConfigMap& input, std::string_view key, ConfigMap defaults) {
    // The defaults are taken by value and overwritten through setValue. An input key therefore
    // replaces its default in place, and new keys are appended. A section that is not a map leaves
    // only the defaults. mirror: {target: null} replaces the default target with null, so
    // sectionPath then returns "" rather than the default.
    const ConfigValue* value = findValue(input, key);
    if (value != nullptr && value->isMap()) {
        for (const auto& [name, item] : *value->map()) setValue(defaults, name, item);
    }
    return defaults;
}

// Target and log path: text or nothing; any other kind is an error.
std::string sectionPath(const ConfigMap& section, std::string_view sectionKey, std::string_view key) {
    // Only a missing key or null gives ""; any other kind but text throws, labelled
    // "<section>.<key>".
    const ConfigValue* value = findValue(section, key);
    if (value == nullptr || value->isNull()) return {};
    if (const auto* text = value->text()) return *text;
    wrongKind(std::string(sectionKey) + "." + std::string(key), "a text", *value);
}

// Unlike sectionPath, any kind other than text reads as "" with no error, so regexp: 5 gives an
// empty regexp.
std::string sectionText(const ConfigMap& section, std::string_view key) {
    const ConfigValue* value = findValue(section, key);
    const auto* text = value != nullptr ? value->text() : nullptr;
    return text != nullptr ? *text : std::string();
}

// A value that is not a bool falls back silently, with no error.
bool sectionBool(const ConfigMap& section, std::string_view key, bool fallback) {
    const ConfigValue* value = findValue(section, key);
    const bool* flag = value != nullptr ? value->boolean() : nullptr;
    return flag != nullptr ? *flag : fallback;
}

// Only integers 1 to 3 are kept. Anything else, whether 0, 4, a float or a text, gives 1.
int sectionTail(const ConfigMap& section) {
    const ConfigValue* value = findValue(section, "tail");
    const auto* tail = value != nullptr ? value->integer() : nullptr;
    return tail != nullptr && *tail >= 1 && *tail <= 3 ? static_cast<int>(*tail) : 1;
}

// The written text is kept only when enumFromName accepts it as a name of E. An unknown or empty
// name becomes the fallback's name, so an unknown archive type gives "tgz".
template <typename E>
std::string sectionName(const ConfigMap& section, std::string_view key, E fallback) {
    const std::string text = sectionText(section, key);
    return enumFromName<E>(text) ? text : std::string(enumName(fallback));
}

SearchSection readSearch(const ConfigMap& map) {
    SearchSection search;
    search.regexp = sectionText(map, "regexp");
    search.replace = sectionText(map, "replace");
    search.linebyline = sectionBool(map, "linebyline", true);
    search.rei = sectionBool(map, "rei", false);
    search.reu = sectionBool(map, "reu", false);
    search.res = sectionBool(map, "res", false);
    search.rem = sectionBool(map, "rem", false);
    return search;
}

// A number is turned back into text through numberText. A bool, list, map or null password gives
// "".
std::string archivePassword(const ConfigMap& map) {
    const ConfigValue* value = findValue(map, "password");
    if (value == nullptr) return {};
    if (const auto* text = value->text()) return *text;
    return value->isNumber() ? numberText(*value) : std::string();
}

JobSection readJob(const ConfigMap& map) {
    JobSection job;
    job.action = sectionName(map, "action", JobAction::stop);
    job.time = sectionName(map, "time", JobTime::daily);
    const std::string expression = sectionText(map, "expression");
    job.expression = isCronExpressionText(expression) ? expression : std::string();
    if (const auto time = enumFromName<JobTime>(job.time); time && *time != JobTime::expression) {
        job.expression = std::string(jobTimeExpression(*time));
    }
    job.runonce = sectionBool(map, "runonce", false);
    job.logpath = sectionPath(map, "job", "logpath");
    return job;
}

ConfigList textList(const std::vector<std::string>& items) {
    ConfigList list;
    list.reserve(items.size());
    for (const auto& item : items) list.emplace_back(item);
    return list;
}

ConfigMap textMap(const DefineMap& define) {
    ConfigMap map;
    map.reserve(define.size());
    for (const auto& [name, value] : define) map.emplace_back(name, ConfigValue(value));
    return map;
}

// The test used for writing: an empty text, list or map, and null, all count as empty. A false
// bool and the number 0 are kept.
bool isEmptyConfigValue(const ConfigValue& value) {
    if (const auto* text = value.text()) return text->empty();
    if (const auto* list = value.list()) return list->empty();
    if (const auto* map = value.map()) return map->empty();
    return value.isNull();
}

}  // namespace

// Each section is its input laid over a default map, then read field by field. A missing target
// therefore gets the default path, while an explicit null target reads as "". Top-level lists,
// define and texts are read from the input map directly.
ConfigRecord ConfigRecord::fromMap(const ConfigMap& map) {
    const ConfigMap mirror = sectionMap(map, "mirror", {{"target", std::string(kDefaultMirrorTarget)}});
    const ConfigMap archive = sectionMap(map, "archive", {{"target", std::string(kDefaultArchiveTarget)}});
    const ConfigMap unarchive = sectionMap(map, "unarchive", {{"target", std::string(kDefaultUnarchiveTarget)}});
    const ConfigMap job = sectionMap(map, "job", {{"logpath", std::string(kDefaultJobLogPath)}});
    const ConfigMap search = sectionMap(map, "search", {});

    ConfigRecord record;
    record.mirror = {sectionPath(mirror, "mirror", "target"), sectionBool(mirror, "relative", true),
                     sectionTail(mirror)};
    record.archive = {sectionPath(archive, "archive", "target"), sectionBool(archive, "relative", true),
                      sectionTail(archive), sectionName(archive, "type", ArchiveType::tgz), archivePassword(archive)};
    record.unarchive = {sectionPath(unarchive, "unarchive", "target"), sectionBool(unarchive, "relative", true),
                        sectionTail(unarchive), sectionBool(unarchive, "restricted", true)};
    record.job = readJob(job);
    record.search = readSearch(search);

    record.define = topDefine(map);
    record.commands = topList(map, "commands");
    record.scripts = topList(map, "scripts");
    record.sources = topList(map, "sources");
    record.fields = topList(map, "fields");
    record.excludes = topList(map, "excludes");

    record.pattern = topText(map, "pattern", "**");
    record.sizeGe = topText(map, "sizeGe", "");
    record.sizeLe = topText(map, "sizeLe", "");
    record.timeGe = topText(map, "timeGe", "");
    record.timeLe = topText(map, "timeLe", "");
    record.os = topText(map, "os", "");
    record.ver = topText(map, "ver", "");
    record.name = topText(map, "name", "");
    record.description = topText(map, "description", "");
    record.authors = topText(map, "authors", "");

    // A missing, null or empty errexit keeps the record's default true. Any other value must be a
    // bool, or it throws.
    const ConfigValue* errexit = findValue(map, "errexit");
    if (errexit != nullptr && !isEmptyValue(*errexit)) {
        const bool* flag = errexit->boolean();
        if (flag == nullptr) wrongKind("errexit", "a bool", *errexit);
        record.errexit = *flag;
    }
    // The format version is never read from the map, so it stays empty here; toMap writes it as
    // "1.0.0".
    record.version.clear();
    return record;
}

// Not const, because it first fills os, ver and version in the record itself. The record and the
// written map then agree afterwards.
ConfigMap ConfigRecord::toMap() {
    if (os.empty()) os = currentProfile().osName;
    if (ver.empty()) ver = "0.0.1";
    if (version.empty()) version = "1.0.0";

    // Entries are written in this order. Each section map always holds a bool or an int, so it is
    // never empty and is written whole; only top-level entries are pruned.
    ConfigMap map = {
        {"version", version},
        {"name", name},
        {"description", description},
        {"authors", authors},
        {"os", os},
        {"ver", ver},
        {"errexit", errexit},
        {"pattern", pattern},
        {"fields", textList(fields)},
        {"excludes", textList(excludes)},
        {"sizeGe", sizeGe},
        {"sizeLe", sizeLe},
        {"timeGe", timeGe},
        {"timeLe", timeLe},
        {"search", ConfigMap{{"regexp", search.regexp},
                             {"replace", search.replace},
                             {"linebyline", search.linebyline},
                             {"rei", search.rei},
                             {"reu", search.reu},
                             {"res", search.res},
                             {"rem", search.rem}}},
        {"mirror", ConfigMap{{"target", mirror.target}, {"relative", mirror.relative}, {"tail", mirror.tail}}},
        {"unarchive", ConfigMap{{"target", unarchive.target},
                                {"relative", unarchive.relative},
                                {"tail", unarchive.tail},
                                {"restricted", unarchive.restricted}}},
        {"archive", ConfigMap{{"target", archive.target},
                              {"relative", archive.relative},
                              {"tail", archive.tail},
                              {"type", archive.type},
                              {"password", archive.password}}},
        {"job", ConfigMap{{"action", job.action},
                          {"time", job.time},
                          {"expression", job.expression},
                          {"runonce", job.runonce},
                          {"logpath", job.logpath}}},
        {"define", textMap(define)},
        {"commands", textList(commands)},
        {"sources", textList(sources)},
        {"scripts", textList(scripts)},
    };
    // std::erase_if keeps the order of what remains. With no commands the "commands" entry is
    // dropped, while errexit: false stays.
    std::erase_if(map, [](const auto& entry) { return isEmptyConfigValue(entry.second); });
    return map;
}

// Works on a copy, so this record is left unchanged; updateFields does the replacing.
ConfigRecord ConfigRecord::copyWith(const ConfigChanges& changes) const {
    ConfigRecord copy = *this;
    copy.updateFields(changes);
    return copy;
}

void ConfigRecord::updateFields(const ConfigChanges& changes) {
    // Only an engaged optional overwrites, and an engaged empty value does too: a pattern change
    // of "" sets pattern to "". errexit, ver and version have no change field, so they are never
    // touched.
    auto apply = [](auto& field, const auto& change) {
        if (change) field = *change;
    };
    apply(search, changes.search);
    apply(mirror, changes.mirror);
    apply(unarchive, changes.unarchive);
    apply(archive, changes.archive);
    apply(job, changes.job);
    apply(define, changes.define);
    apply(commands, changes.commands);
    apply(scripts, changes.scripts);
    apply(sources, changes.sources);
    apply(fields, changes.fields);
    apply(excludes, changes.excludes);
    apply(pattern, changes.pattern);
    apply(sizeGe, changes.sizeGe);
    apply(sizeLe, changes.sizeLe);
    apply(timeGe, changes.timeGe);
    apply(timeLe, changes.timeLe);
    apply(os, changes.os);
    apply(name, changes.name);
    apply(description, changes.description);
    apply(authors, changes.authors);
}

// Case matters: "Windows" anywhere in the text, or exactly "windows". "WINDOWS" does not match.
bool isWindowsOs(std::string_view os) { return os.find("Windows") != std::string_view::npos || os == "windows"; }

// Off Windows, the text must equal osName exactly or contain osName with its first letter
// upper-cased. With "linux", both "linux" and "my Linux box" match, but "LINUX" does not.
bool isCurrentOs(std::string_view os) {
    const PlatformProfile& profile = currentProfile();
    if (profile.isWindows()) return isWindowsOs(os);
    std::string capitalised = profile.osName;
    // Only an ASCII a–z first letter is upper-cased; any other first character is left as it is.
    if (!capitalised.empty() && capitalised[0] >= 'a' && capitalised[0] <= 'z') capitalised[0] -= 'a' - 'A';
    return os == profile.osName || (!capitalised.empty() && os.find(capitalised) != std::string_view::npos);
}

}  // namespace qz
