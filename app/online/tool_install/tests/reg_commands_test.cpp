/*
 * Tests regQuery and regImport. Both run the system reg program through a ProgramRunner and report
 * a RegResult to a callback. A FakeProgramRunner records each request and returns a scripted
 * ProgramResult. waitForResult starts a call and spins the event loop until its callback fires.
 */
#include "online/tool_install/reg_commands.h"

#include "platform/program_runner/testing/fake_program_runner.h"
#include "platform/registry/testing/fake_registry_tools.h"
#include "testing/qt/event_loop.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

// Returns nullopt when the callback never fires before waitUntil gives up, because nothing was
// stored.
std::optional<RegResult> waitForResult(const std::function<void(RegDone)>& run)
{
    std::optional<RegResult> result;
    run([&](const RegResult& r) { result = r; });
    testing::waitUntil([&] { return result.has_value(); });
    return result;
}

TEST(RegCommands, ImportOfAMissingFileStartsNothing)
{
    FakeRegistryTools registry;
    FakeProgramRunner runner;
    const auto result = waitForResult(
        [&](RegDone done) { regImport(registry, runner, QStringLiteral("/nonexistent/x.reg"), std::move(done)); });
    // A missing import file fails with "notfound file" before any program is started.
    EXPECT_EQ(result, (RegResult{false, 0, {}, QStringLiteral("notfound file")}));
    EXPECT_TRUE(runner.requests().empty());
}

TEST(RegCommands, RunsTheSystemRegWithTheResultOfTheRun)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    struct Case {
        const char* name;
        ProgramResult run;
        RegResult expected;
    };
    // Expected mappings: a zero exit passes stdout through; a non-zero exit fails with its code
    // and stderr. A crash fails with code -1. A program that cannot start fails with code 0 and
    // the start error after "; ".
    const Case kCases[] = {
        {"success", {true, {}, false, 0, "found\r\n", ""}, {true, 0, QStringLiteral("found\r\n"), {}}},
        {"exit code", {true, {}, false, 1, "", "ERROR: missing"}, {false, 1, {}, QStringLiteral("ERROR: missing")}},
        {"crash", {true, {}, true, -1, "", ""}, {false, -1, {}, {}}},
        {"cannot start",
         {false, QStringLiteral("No such file"), false, 0, "", ""},
         {false, 0, {}, QStringLiteral("; No such file")}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeRegistryTools registry;
        // The same scripted run answers both the query and the import.
        FakeProgramRunner runner([&](const ProgramRequest&) { return c.run; });
        EXPECT_EQ(waitForResult([&](RegDone done) { regQuery(registry, runner, QStringLiteral("HKCU\\X"), done); }),
                  c.expected);
        EXPECT_EQ(waitForResult([&](RegDone done) { regImport(registry, runner, file.fileName(), done); }), c.expected);
        // Exactly one request per call, both for the registry's reg program: "query" with the key,
        // then "import" with the file.
        ASSERT_EQ(runner.requests().size(), 2u);
        EXPECT_EQ(runner.requests()[0].program, registry.regProgram());
        EXPECT_EQ(runner.requests()[0].arguments, (QStringList{QStringLiteral("query"), QStringLiteral("HKCU\\X")}));
        EXPECT_EQ(runner.requests()[1].arguments, (QStringList{QStringLiteral("import"), file.fileName()}));
    }
}

}  // namespace
}  // namespace qv
