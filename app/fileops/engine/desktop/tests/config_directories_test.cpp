/*
 * Tests checkConfigDirectories and configDirectoryProblems on a temporary tree under a Linux
 * platform profile. The fixture makes four existing directories and a regular file plain.txt, and
 * points the record's four directories at them, so each test changes only the entries it is about.
 * Each test compares the whole joined problem text, whose parts come in the fixed order mirror,
 * archive, unarchive, job. The tests also check afterwards whether directories were made, which is
 * the one difference between the two functions.
 */
#include "engine/desktop/config_directories.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/profile.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

class ConfigDirectoriesTest : public ::testing::Test {
protected:
    ConfigDirectoriesTest() {
        // plain.txt is a regular file, so a target at it or below it can never be made a
        // directory.
        m_tree.dir("m").dir("a").dir("u").dir("j").file("plain.txt", "x");
        m_config.mirror.target = m_tree.pathText("m");
        m_config.archive.target = m_tree.pathText("a");
        m_config.unarchive.target = m_tree.pathText("u");
        m_config.job.logpath = m_tree.pathText("j");
    }

    // Declared first, so the profile is in place before the tree and the record are built.
    ScopedProfile m_linux{PlatformProfile::forLinux()};
    testing::TreeBuilder m_tree;
    ConfigRecord m_config;
};

TEST_F(ConfigDirectoriesTest, ExistingDirectoriesPass) {
    EXPECT_EQ(checkConfigDirectories(m_config, processEnvironment()), "");
}

TEST_F(ConfigDirectoriesTest, DefinesExpandAndMissingDirectoriesAreCreated) {
    m_config.define = {{"OUT", m_tree.pathText("o")}};
    m_config.mirror.target = "${OUT}/mirror";
    m_config.job.logpath = m_tree.pathText("logs/deep/er");
    EXPECT_EQ(checkConfigDirectories(m_config, processEnvironment()), "");
    EXPECT_TRUE(std::filesystem::is_directory(m_tree.path("o/mirror")));
    EXPECT_TRUE(std::filesystem::is_directory(m_tree.path("logs/deep/er")));
}

TEST_F(ConfigDirectoriesTest, ProblemsAreJoinedInOrder) {
    // The environment does not count: only the record's defines expand these paths.
    m_config.mirror.target = "${PATH}/mirror";
    // NOPE is not among the record's defines, so it stays unexpanded and is reported as undef.var
    // with the text as written.
    m_config.unarchive.target = "$NOPE";
    // The nearest existing part of this path is the file plain.txt, so it cannot be created and is
    // reported as a failure.
    m_config.job.logpath = m_tree.pathText("plain.txt/logs");
    m_config.archive.target = m_tree.pathText("plain.txt");
    EXPECT_EQ(checkConfigDirectories(m_config, processEnvironment()),
              "mirror.target: undef.var, ${PATH}/mirror;archive.target: not exist, create failure.;"
              "unarchive.target: undef.var, $NOPE;job.logpath: not exist, create failure.");
}

// The check alone tells the same problems and makes nothing.
TEST_F(ConfigDirectoriesTest, CheckingAloneMakesNoDirectory) {
    m_config.define = {{"OUT", m_tree.pathText("o")}};
    m_config.mirror.target = "${OUT}/mirror";
    m_config.job.logpath = m_tree.pathText("logs/deep/er");
    EXPECT_EQ(configDirectoryProblems(m_config, processEnvironment()), "");
    EXPECT_FALSE(std::filesystem::exists(m_tree.path("o")));
    EXPECT_FALSE(std::filesystem::exists(m_tree.path("logs")));

    m_config.mirror.target = "${PATH}/mirror";
    m_config.unarchive.target = "$NOPE";
    m_config.job.logpath = m_tree.pathText("plain.txt/logs");
    m_config.archive.target = m_tree.pathText("plain.txt");
    EXPECT_EQ(configDirectoryProblems(m_config, processEnvironment()),
              "mirror.target: undef.var, ${PATH}/mirror;archive.target: not exist, create failure.;"
              "unarchive.target: undef.var, $NOPE;job.logpath: not exist, create failure.");
    // Nothing of "relative" exists, so the nearest existing ancestor is the current directory and
    // the check counts it as makeable. The empty mirror target reads as the current directory, so
    // both entries drop out of the text.
    m_config.archive.target = "relative/below/the/current/directory";
    m_config.mirror.target = "";
    EXPECT_EQ(configDirectoryProblems(m_config, processEnvironment()),
              "unarchive.target: undef.var, $NOPE;job.logpath: not exist, create failure.");
    // The relative target was only judged makeable and was never created.
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

TEST_F(ConfigDirectoriesTest, AnEmptyPathIsTheCurrentDirectory) {
    // An empty target normalises to the current directory, which always exists, so nothing is
    // reported.
    m_config.mirror.target = "";
    EXPECT_EQ(checkConfigDirectories(m_config, processEnvironment()), "");
}

}  // namespace
}  // namespace qz
