// Hostile configuration input: documents whose aliases expand past the budget, files that are not
// regular files or are too large, and documents with very many defines.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/config/bounded_yaml.h"
#include "engine/config/config_error.h"
#include "engine/config/config_file.h"
#include "engine/config/config_record.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// A scalar of `scalarBytes`, then `levels` levels of ten aliases each to the level below, the
// last level under `key`: ten to the power of `levels` copies of the scalar once expanded.
std::string aliasBomb(std::size_t scalarBytes, int levels, std::string_view key) {
    std::string yaml = "x0: &x0 \"" + std::string(scalarBytes, 'a') + "\"\n";
    for (int level = 1; level <= levels; ++level) {
        const std::string name = level == levels ? std::string(key) : "x" + std::to_string(level);
        const std::string below = "*x" + std::to_string(level - 1);
        yaml += name + (level == levels ? ": [" : ": &" + name + " [");
        for (int i = 0; i < 10; ++i) yaml += (i ? ", " : "") + below;
        yaml += "]\n";
    }
    return yaml;
}

std::string errorOf(std::string_view yaml, std::string_view source) {
    try {
        ConfigRecord::fromYaml(yaml, source);
    } catch (const ConfigError& error) {
        return error.what();
    }
    return "no error";
}

TEST(YamlBudget, AliasesThatExpandPastTheBudgetAreRefused) {
    // A text of one MiB named a hundred times in a list of texts: 100 MiB from a file of one MiB.
    std::string flat = "a: &a \"" + std::string(std::size_t{1} << 20, 'a') + "\"\nexcludes: [*a";
    for (int i = 1; i < 100; ++i) flat += ", *a";
    flat += "]\n";
    // 128 KiB, four levels of ten aliases: 1.2 GiB from a file of 128 KiB.
    const std::string nested = aliasBomb(std::size_t{128} << 10, 4, "scripts");
    std::string inDefine = aliasBomb(std::size_t{128} << 10, 4, "values");
    inDefine.replace(inDefine.rfind("values: ["), 9, "define: {v: [");
    inDefine.insert(inDefine.size() - 1, "}");
    struct Case {
        const char* name;
        const std::string& yaml;
    };
    const Case cases[] = {{"flat", flat}, {"nested", nested}, {"define", inDefine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.yaml, "bomb.yaml"),
                  "bomb.yaml: the document expands past 64 MiB (aliases count at their expanded size)");
    }
}

TEST(YamlBudget, AliasesWithinTheBudgetStillRead) {
    const ConfigRecord record = ConfigRecord::fromYaml("x: &x \"**.log\"\nexcludes: [*x, *x]\npattern: *x\n");
    EXPECT_EQ(record.excludes, (std::vector<std::string>{"**.log", "**.log"}));
    EXPECT_EQ(record.pattern, "**.log");
}

TEST(YamlBudget, AHundredThousandDefinesReadInOrder) {
    std::string yaml = "define:\n";
    constexpr int kDefines = 100'000;
    for (int i = 0; i < kDefines; ++i) yaml += "  name_" + std::to_string(i) + ": value " + std::to_string(i) + "\n";
    yaml += "  name_7: again\n";
    const ConfigRecord record = ConfigRecord::fromYaml(yaml);
    ASSERT_EQ(record.define.size(), static_cast<std::size_t>(kDefines));
    EXPECT_EQ(record.define.front(), (std::pair<std::string, std::string>{"name_0", "value 0"}));
    EXPECT_EQ(record.define[7], (std::pair<std::string, std::string>{"name_7", "again"}));
    EXPECT_EQ(record.define.back().first, "name_99999");
}

TEST(YamlBudget, ManyItemsAreRefusedBeforeTheyAreBuilt) {
    // A few bytes an item: millions of nodes from a file within the size cap. The count is checked
    // before any node is built, and the refusal names the limit passed.
    std::string flow = "excludes: [";
    for (int i = 0; i < 8'000'000; ++i) flow += "a,";
    flow += "a]\n";
    std::string block = "scripts:\n";
    for (int i = 0; i < 4'000'000; ++i) block += "- a\n";
    const std::string commas = "excludes: \"" + std::string((std::size_t{16} << 20) - 64, ',') + "\"\n";
    const std::string exact = "excludes: \"" + std::string(kMaxYamlNodes - 1, ',') + "\"\n";
    struct Case {
        const char* name;
        const std::string& yaml;
        std::string error;
    };
    const Case cases[] = {
        {"flow list", flow, "big.yaml: line 1: the document holds more than 262144 nodes (keys, items and values)"},
        {"block list", block,
         "big.yaml: line 262143: the document holds more than 262144 nodes (keys, items and values)"},
        {"commas", commas, "big.yaml: the text list splits into more than 262144 items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(c.yaml.size(), kDefaultConfigFileCap);
        EXPECT_EQ(errorOf(c.yaml, "big.yaml"), c.error);
    }
    EXPECT_EQ(ConfigRecord::fromYaml(exact).excludes.size(), kMaxYamlNodes);
}

std::string fileErrorOf(const std::string& path, std::uint64_t cap = kDefaultConfigFileCap) {
    try {
        readConfigFile(path, cap);
    } catch (const ConfigError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ConfigFile, ReadsOnlyRegularFilesUpToTheCap) {
    testing::TreeBuilder tree;
    tree.file("small.yaml", "pattern: '**'\n").sizedFile("big.yaml", 2048).dir("folder");
    ASSERT_EQ(::mkfifo(tree.pathText("fifo").c_str(), 0600), 0);
    tree.symlink("link.yaml", tree.path("small.yaml")).symlink("zero.yaml", "/dev/zero");

    EXPECT_EQ(readConfigFile(tree.pathText("small.yaml")), "pattern: '**'\n");
    EXPECT_EQ(readConfigFile(tree.pathText("link.yaml")), "pattern: '**'\n");
    EXPECT_EQ(readConfigFile(tree.pathText("big.yaml"), 2048).size(), 2048u);
    struct Case {
        std::string path;
        std::uint64_t cap;
        std::string error;
    };
    const Case cases[] = {
        {"/dev/zero", kDefaultConfigFileCap, "config file /dev/zero is not a regular file"},
        {tree.pathText("zero.yaml"), kDefaultConfigFileCap,
         "config file " + tree.pathText("zero.yaml") + " is not a regular file"},
        {tree.pathText("fifo"), kDefaultConfigFileCap,
         "config file " + tree.pathText("fifo") + " is not a regular file"},
        {tree.pathText("folder"), kDefaultConfigFileCap, "config file " + tree.pathText("folder") + " is a directory"},
        {tree.pathText("big.yaml"), 2047,
         "config file " + tree.pathText("big.yaml") + " is larger than the cap of 2047 bytes"},
        {tree.pathText("big.yaml"), 0,
         "config file " + tree.pathText("big.yaml") + " is larger than the cap of 0 bytes"},
        {tree.pathText("none.yaml"), kDefaultConfigFileCap,
         "config file " + tree.pathText("none.yaml") + " cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileErrorOf(c.path, c.cap), c.error);
    }
}

}  // namespace
}  // namespace qz
