/*
 * Tests for ConfigRecord: reading YAML through fromYaml into the typed record, the defaults that
 * fill absent or wrongly typed values, alias keys, the exact error texts, and the way back through
 * toMap and toYaml. The platform-dependent checks (os, isCurrentOs) set the platform with a
 * ScopedProfile, which stays in force until the end of its scope. The round-trip test is the main
 * check that whatever toYaml quotes or leaves plain, fromYaml reads back to an equal record. The
 * last test feeds fromMap directly, without the YAML reader's list splitting.
 */
#include "engine/config/config_record.h"

#include <gtest/gtest.h>

#include "engine/platform/profile.h"

namespace qz {
namespace {

// No source address is passed, so errors carry no file prefix.
ConfigRecord read(std::string_view yaml) { return ConfigRecord::fromYaml(yaml); }

TEST(ConfigRecordTest, EmptyMappingReadsAsTheDefaults) {
    const ConfigRecord record = read("{}");
    EXPECT_EQ(record.pattern, "**");
    EXPECT_TRUE(record.errexit);
    EXPECT_EQ(record.mirror.target, "~/Documents/Quarvello/mirror");
    EXPECT_EQ(record.archive.target, "~/Documents/Quarvello/archive");
    EXPECT_EQ(record.unarchive.target, "~/Documents/Quarvello/unarchive");
    EXPECT_EQ(record.job.logpath, "~/Documents/Quarvello/joblogs");
    EXPECT_EQ(record.job.action, "stop");
    EXPECT_EQ(record.job.time, "daily");
    EXPECT_EQ(record.job.expression, "0 0 * * *");
    EXPECT_EQ(record.search.regexp, "");
    EXPECT_TRUE(record.search.linebyline);
    EXPECT_TRUE(record.excludes.empty() && record.commands.empty() && record.define.empty());
    EXPECT_EQ(record.os + record.ver + record.version + record.name + record.description + record.authors, "");
    // Reading an empty mapping produces exactly a default-constructed record, so fromMap's
    // defaults match the members' own.
    EXPECT_EQ(record, ConfigRecord{});
}

TEST(ConfigRecordTest, ListKeysTakeCommaSeparatedTextOrLists) {
    struct Case {
        const char* yaml;
        std::vector<std::string> excludes;
    };
    // A text is split on commas alone, so a space after a comma stays in the next item. A number,
    // a mapping or an empty value give an empty list rather than an error.
    const Case kCases[] = {
        {"excludes: .git,build", {".git", "build"}},
        {"excludes: [.git, build]", {".git", "build"}},
        {"excludes: .git, build", {".git", " build"}},
        {"excludes: 12", {}},
        {"excludes: {a: b}", {}},
        {"excludes:", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.yaml);
        EXPECT_EQ(read(c.yaml).excludes, c.excludes);
    }
}

TEST(ConfigRecordTest, AliasKeysAreRenamedOnTheParsedMapping) {
    struct Case {
        const char* yaml;
        std::string sizeGe;
        std::string description;
    };
    // The own name wins in both orders. Only keys are compared with the alias, so a value holding
    // the alias text is kept as it is.
    const Case kCases[] = {
        {"size_ge: 10K", "10K", ""},
        {"sizeGe: 10K", "10K", ""},
        // The field's own name wins over its alias, whichever comes first.
        {"size_ge: 1K\nsizeGe: 2K", "2K", ""},
        {"sizeGe: 2K\nsize_ge: 1K", "2K", ""},
        // A value that merely contains the alias text is left alone.
        {"description: keep size_ge here\nsize_ge: 5M", "5M", "keep size_ge here"},
        {"description: size_ge", "", "size_ge"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.yaml);
        const ConfigRecord record = read(c.yaml);
        EXPECT_EQ(record.sizeGe, c.sizeGe);
        EXPECT_EQ(record.description, c.description);
    }
    // Unquoted date-like and digit-free-of-quotes forms such as time_ge's value read as texts
    // here, while time_le is quoted to stay a text.
    const ConfigRecord record = read("time_le: '20240101'\ntime_ge: 2023-01-01\nsize_le: 1M");
    EXPECT_EQ(record.timeLe, "20240101");
    EXPECT_EQ(record.timeGe, "2023-01-01");
    EXPECT_EQ(record.sizeLe, "1M");
}

// Each value of the wrong kind or outside what a field accepts keeps that field's default. The
// quoted 'yes' is a text, so rei stays false; rar is refused for type; tail 4 is refused for
// archive, while unarchive keeps 3. An empty target reads as "" and not as the default, and the
// numeric password keeps its digits as text.
TEST(ConfigRecordTest, SectionValuesOfTheWrongKindFallBackToTheirDefaults) {
    const ConfigRecord record = read(
        "search: {regexp: abc, res: true, reu: false, rei: 'yes'}\n"
        "archive: {type: rar, tail: 4, password: 1234, relative: no}\n"
        "unarchive: {tail: 3, restricted: false}\n"
        "mirror: {target: , tail: two}\n");
    EXPECT_EQ(record.search.regexp, "abc");
    EXPECT_TRUE(record.search.res);
    EXPECT_FALSE(record.search.reu);
    EXPECT_FALSE(record.search.rei);
    EXPECT_EQ(record.archive.type, "tgz");
    EXPECT_EQ(record.archive.tail, 1);
    EXPECT_EQ(record.archive.password, "1234");
    EXPECT_TRUE(record.archive.relative);  // "no" is a text in YAML 1.2
    EXPECT_EQ(record.archive.target, "~/Documents/Quarvello/archive");
    EXPECT_EQ(record.unarchive.tail, 3);
    EXPECT_FALSE(record.unarchive.restricted);
    EXPECT_EQ(record.mirror.target, "");
    EXPECT_EQ(record.mirror.tail, 1);
}

// Numbers keep their text through the literal field of ConfigValue: the leading zero, the hex form
// and the trailing zero survive. A bool password falls back to empty.
TEST(ConfigRecordTest, NumericPasswordsKeepTheirWrittenText) {
    struct Case {
        const char* yaml;
        const char* password;
    };
    const Case kCases[] = {
        {"archive: {password: 0123}", "0123"},
        {"archive: {password: 0x1F}", "0x1F"},
        {"archive: {password: 1.50}", "1.50"},
        {"archive: {password: true}", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.yaml);
        EXPECT_EQ(read(c.yaml).archive.password, c.password);
    }
}

// A named preset overrides any written expression. Only time "expression" keeps the written one,
// and only when it is valid cron text, else it becomes empty. An unknown preset falls back to
// daily. The expected midday13t expression ends in a space, and action start is refused for the
// default stop.
TEST(ConfigRecordTest, JobExpressionFollowsTheTimePreset) {
    struct Case {
        const char* yaml;
        const char* time;
        const char* expression;
    };
    const Case kCases[] = {
        {"job: {time: hourly, expression: '*/7 * * * *'}", "hourly", "0 * * * *"},
        {"job: {time: expression, expression: '*/7 * * * *'}", "expression", "*/7 * * * *"},
        {"job: {time: expression, expression: every day}", "expression", ""},
        {"job: {time: midday13t}", "midday13t", "0 13 * * * "},
        {"job: {time: daily, expression: at noon}", "daily", "0 0 * * *"},
        {"job: {time: sometimes}", "daily", "0 0 * * *"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.yaml);
        const JobSection job = read(c.yaml).job;
        EXPECT_EQ(job.time, c.time);
        EXPECT_EQ(job.expression, c.expression);
    }
    EXPECT_EQ(read("job: {action: delete}").job.action, "delete");
    EXPECT_EQ(read("job: {action: start}").job.action, "stop");
}

// The cases show that surrounding and doubled spaces are accepted, as is a sixth field. Fewer than
// five fields, month names, ? and L, and the empty text are all refused.
TEST(ConfigRecordTest, CronExpressionTextTest) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case kCases[] = {
        {"0 0 * * *", true}, {" 0 0 * * * ", true},    {"*/5 1-3 1,15 * *", true}, {"0 0 * *", false},
        {"0 0  * *", true},  {"0 0 * JAN *", false},   {"0 0 ? * *", false},       {"0 0 L * *", false},
        {"", false},         {"0 0 * * * 2024", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isCronExpressionText(c.text), c.valid);
    }
}

// sources and version are written by toYaml but never read, while ver is.
TEST(ConfigRecordTest, SourcesAndVersionAreNotRead) {
    const ConfigRecord record = read("sources: [a, b]\nversion: 2.0.0\nver: 3.1.4");
    EXPECT_TRUE(record.sources.empty());
    EXPECT_EQ(record.version, "");
    EXPECT_EQ(record.ver, "3.1.4");
}

// Messages carry the label, then the field's own name even when an alias was written (size_ge is
// reported as sizeGe). Section fields use a dotted path, list items are counted from one, and
// non-text keys in define are named.
TEST(ConfigRecordTest, BadInputGivesAClearError) {
    struct Case {
        const char* yaml;
        const char* message;
    };
    const Case kCases[] = {
        {"", "job.yaml: the document is not a mapping (it is nothing)"},
        {"- a\n- b", "job.yaml: the document is not a mapping (it is a list)"},
        {"just text", "job.yaml: the document is not a mapping (it is a scalar)"},
        {"name: 12", "job.yaml: name: expected a text, got integer"},
        {"errexit: 'no'", "job.yaml: errexit: expected a bool, got text"},
        {"size_ge: 1024", "job.yaml: sizeGe: expected a text, got integer"},
        {"time_le: 20240101", "job.yaml: timeLe: expected a text, got integer"},
        {"name: [a]", "job.yaml: name: expected a text, got list"},
        {"commands: [qz list ., 3]", "job.yaml: commands: item 2 is not a text (integer)"},
        {"scripts: [[a]]", "job.yaml: scripts: item 1 is not a text (list)"},
        {"define: {x: 1}", "job.yaml: define.x: expected a text, got integer"},
        {"define: {1: x}", "job.yaml: define: the key 1 is not a text"},
        {"mirror: {target: 5}", "job.yaml: mirror.target: expected a text, got integer"},
        {"job: {logpath: [a]}", "job.yaml: job.logpath: expected a text, got list"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.yaml);
        try {
            ConfigRecord::fromYaml(c.yaml, "job.yaml");
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Only the label prefix is checked; rfind at position 0 is a starts-with test. The
// self-referencing anchors must also fail rather than loop.
TEST(ConfigRecordTest, MalformedYamlIsAParseErrorWithItsPlace) {
    const char* const kCases[] = {
        "name: a\n\tpattern: b\n",     // tab indentation
        "name: \"unclosed\n",          // truncated quote
        "search:\n  regexp: [a, b\n",  // truncated flow list
        "name: a\nname b: [\n",        // truncated in the middle
        "excludes: &x [*x]\n",         // an alias of itself
        "name: 'open\nexcludes: [a]\n", "define: &d {a: *d}\n",
    };
    for (const char* yaml : kCases) {
        SCOPED_TRACE(yaml);
        try {
            ConfigRecord::fromYaml(yaml, "q.yaml");
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("q.yaml: ", 0), 0u) << error.what();
        }
    }
}

// toMap fills os from the profile along with both versions. Top-level empty texts and empty lists
// are absent from the keys, yet the search section keeps all 7 entries, its empty regexp included.
TEST(ConfigRecordTest, ToMapFillsTheVersionsAndDropsEmptyValues) {
    ScopedProfile windows(PlatformProfile::forWindows());
    ConfigRecord record;
    record.errexit = false;
    const ConfigMap map = record.toMap();
    EXPECT_EQ(record.os, "windows");
    EXPECT_EQ(record.ver, "0.0.1");
    EXPECT_EQ(record.version, "1.0.0");
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "os", "ver", "errexit", "pattern", "search", "mirror",
                                              "unarchive", "archive", "job"}));
    EXPECT_EQ(*findValue(map, "errexit"), ConfigValue(false));
    const ConfigMap& search = *findValue(map, "search")->map();
    ASSERT_EQ(search.size(), 7u);
    EXPECT_EQ(search[0], (std::pair<std::string, ConfigValue>{"regexp", ""}));
}

TEST(ConfigRecordTest, LinuxRecordsNameLinux) {
    ScopedProfile linux(PlatformProfile::forLinux());
    ConfigRecord record;
    record.toMap();
    EXPECT_EQ(record.os, "linux");
}

// Lines starting with a space or a dash belong to nested values, so only top-level keys are
// collected. When find returns npos, the substr reaches the end and start jumps to the size. The
// keys show define and scripts after job, and the aliases last.
TEST(ConfigRecordTest, ToYamlWritesKeysInOrderWithAliasesLast) {
    ScopedProfile windows(PlatformProfile::forWindows());
    ConfigRecord record;
    record.name = "nightly";
    record.sizeGe = "10K";
    record.timeLe = "20240101";
    record.scripts = {"echo hi"};
    record.define = {{"OUT", "D:\\o"}};
    const std::string yaml = record.toYaml();
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start < yaml.size()) {
        const std::size_t end = yaml.find('\n', start);
        const std::string line = yaml.substr(start, end - start);
        if (!line.empty() && line[0] != ' ' && line[0] != '-') keys.push_back(line.substr(0, line.find(':')));
        start = end == std::string::npos ? yaml.size() : end + 1;
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"version", "name", "os", "ver", "errexit", "pattern", "search", "mirror",
                                        "unarchive", "archive", "job", "define", "scripts", "size_ge", "time_le"}));
}

// The texts are chosen to need quoting or escaping: "true", "null", "~", "- dash", padded spaces,
// newlines, quotes, a hash, a tab, numeric-looking "12" and "007", and a comma inside a list item,
// which survives because lists are written as sequences. Non-ASCII define keys and values must
// survive too.
TEST(ConfigRecordTest, WrittenRecordsReadBackEqual) {
    ConfigRecord record;
    record.name = "true";
    record.description = "line one\nline two: with \"quotes\" # and a hash\ttab";
    record.authors = "  Ana  ";
    record.os = "Windows 11";
    record.ver = "1.0";
    record.pattern = "**.{md,txt}";
    record.errexit = false;
    record.fields = {"ok", "size"};
    record.excludes = {"*.log", ".git,build", "", "- dash", "null", "~"};
    record.sizeGe = "1K";
    record.sizeLe = "12";
    record.timeGe = "20240101";
    record.timeLe = "2024-02-01 10:00:00";
    record.search = {"a: b", "0x10", false, true, true, true, true};
    record.mirror = {"", false, 3};
    record.unarchive = {"${OUT}\\un", true, 2, false};
    record.archive = {"[x]", false, 2, "zip", "007"};
    record.job = {"run", "expression", "*/5 * * * *", true, "logs"};
    record.define = {{"1", "yes"}, {"b", ""}, {"é", "ü ✓"}};
    record.commands = {"qz list . --pattern='**.md'", "qz search . --regexp=a,b"};
    record.scripts = {"export A=1; export B=2", "echo %A%"};
    record.sources = {"C:\\data"};

    const std::string yaml = record.toYaml();
    ConfigRecord back = ConfigRecord::fromYaml(yaml);
    EXPECT_TRUE(back.sources.empty());
    EXPECT_EQ(back.version, "");
    back.sources = record.sources;  // written for the reader of the file, never read back
    back.version = record.version;
    EXPECT_EQ(back, record) << yaml;
}

// Fields left out of the designated initializer are copied from the source. An explicitly given
// empty vector still replaces the old list.
TEST(ConfigRecordTest, CopyWithReplacesOnlyTheGivenFields) {
    ConfigRecord record;
    record.errexit = false;
    record.ver = "2.0";
    record.version = "1.0.0";
    record.excludes = {"*.tmp"};
    const ConfigRecord copy = record.copyWith({.name = "copy"});
    EXPECT_EQ(copy.name, "copy");
    EXPECT_EQ(copy.excludes, record.excludes);
    EXPECT_FALSE(copy.errexit);
    EXPECT_EQ(copy.ver, "2.0");

    const ConfigRecord changed =
        record.copyWith({.mirror = MirrorSection{"/m", false, 2}, .excludes = std::vector<std::string>{}});
    EXPECT_EQ(changed.mirror, (MirrorSection{"/m", false, 2}));
    EXPECT_TRUE(changed.excludes.empty());
    EXPECT_EQ(changed.archive, record.archive);
}

// Whether a field is given, not whether it is empty, decides the replacement. The versions are
// kept because they are not given.
TEST(ConfigRecordTest, UpdateFieldsChangesTheRecordInPlaceAndKeepsItsVersions) {
    ConfigRecord record;
    record.errexit = false;
    record.ver = "2.0";
    record.version = "1.0.0";
    record.pattern = "*.txt";
    record.updateFields({.excludes = std::vector<std::string>{"*.bak"}, .pattern = std::string()});
    EXPECT_EQ(record.excludes, std::vector<std::string>{"*.bak"});
    EXPECT_EQ(record.pattern, "");  // a cleared text replaces the old one
    EXPECT_FALSE(record.errexit);
    EXPECT_EQ(record.ver, "2.0");
    EXPECT_EQ(record.version, "1.0.0");
}

// The all-capital forms are refused by both checks, while "Windows 11" and a distribution name
// containing Linux match. isCurrentOs answers according to the active profile.
TEST(ConfigRecordTest, OsChecks) {
    struct Case {
        const char* os;
        bool windows;
        bool linux;
    };
    const Case kCases[] = {
        {"windows", true, false}, {"Windows 11", true, false},          {"WINDOWS", false, false}, {"", false, false},
        {"linux", false, true},   {"Debian GNU/Linux 12", false, true}, {"LINUX", false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.os);
        EXPECT_EQ(isWindowsOs(c.os), c.windows);
        {
            ScopedProfile windows(PlatformProfile::forWindows());
            EXPECT_EQ(isCurrentOs(c.os), c.windows);
        }
        {
            ScopedProfile linux(PlatformProfile::forLinux());
            EXPECT_EQ(isCurrentOs(c.os), c.linux);
        }
    }
}

// Unlike the YAML path, fromMap does not split a text into a list, so a text for commands gives an
// empty list. An empty pattern and a null errexit take their defaults, and a partial mirror keeps
// its default target.
TEST(ConfigRecordTest, FromMapTakesValuesMadeInCode) {
    const ConfigMap map = {
        {"pattern", ""},
        {"errexit", ConfigValue()},
        {"mirror", ConfigMap{{"tail", 2}, {"relative", false}}},
        {"define", ConfigMap{{"HOME", "/h"}}},
        {"commands", "not a list"},
    };
    const ConfigRecord record = ConfigRecord::fromMap(map);
    EXPECT_EQ(record.pattern, "**");
    EXPECT_TRUE(record.errexit);
    EXPECT_EQ(record.mirror, (MirrorSection{"~/Documents/Quarvello/mirror", false, 2}));
    EXPECT_EQ(record.define, (DefineMap{{"HOME", "/h"}}));
    EXPECT_TRUE(record.commands.empty());
    EXPECT_EQ(defaultJobSection("/logs"), (JobSection{"stop", "daily", "0 0 * * *", false, "/logs"}));
}

}  // namespace
}  // namespace qz
