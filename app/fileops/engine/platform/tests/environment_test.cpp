/*
 * Tests reading of the process environment: how the block parser treats malformed, empty,
 * duplicate and Windows drive entries, and that processEnvironment takes its snapshot once and
 * returns that same map afterwards.
 */
#include "engine/platform/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qz {
namespace {

void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    ::_putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

void unsetVariable(const char* name) {
#ifdef _WIN32
    ::_putenv_s(name, "");  // an empty value removes the variable
#else
    ::unsetenv(name);
#endif
}

TEST(EnvironmentTest, ParsesNameValueEntries) {
    // Expected: an entry with no "=" is dropped, the value starts after the first "=" that follows
    // the name, the first of two HOME entries wins, a name may itself begin with "=", and nullptr
    // ends the list.
    const char* const entries[] = {"HOME=/home/ana", "EMPTY=",      "EQ=a=b", "NOVALUE",
                                   "=C:=C:\\x",      "HOME=/other", nullptr};
    const VariableMap expected = {{"EMPTY", ""}, {"EQ", "a=b"}, {"HOME", "/home/ana"}, {"=C:", "C:\\x"}};
    EXPECT_EQ(parseEnvironmentBlock(entries), expected);
    EXPECT_TRUE(parseEnvironmentBlock(nullptr).empty());
}

TEST(EnvironmentTest, SnapshotIsTakenOnceAndKept) {
    const VariableMap& first = processEnvironment();
    // Set after the snapshot exists, so the second call must neither rebuild the map nor see the
    // new variable.
    setVariable("QZ_ENV_TEST_LATE", "1");
    const VariableMap& second = processEnvironment();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.count("QZ_ENV_TEST_LATE"), 0U);
    unsetVariable("QZ_ENV_TEST_LATE");
}

}  // namespace
}  // namespace qz
