/*
 * Tests getCliTools, which decides from the app configuration whether the qz tool may be
 * installed, then downloads it into the home bin directory and reports back through a page's snack
 * bar and busy flag. The fixture points the server origin at a local fake server. It configures a
 * desktop x64 system with no qz found and the temporary bin directory. It also swaps in an
 * uncaught-error sink that the destructor puts back. Each test calls getCliTools on a FakePage and
 * waits on the event loop until busy clears.
 */
#include "online/tool_install/get_cli_tools.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "online/endpoints/server_origin.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "online/http/http_client.h"
#include "online/http/http_timeouts.h"
#include "online/http/testing/silent_server.h"
#include "online/tool_install/cli_tool_address.h"
#include "online/tool_install/tests/tool_release.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::kToolPath;

// Records every busy change and every snack-bar text so tests can assert the exact sequence.
// busy() returns the last value set, which is how a second call sees that a run is already going.
class FakePage final : public CliToolsPage {
public:
    bool busy() const override { return m_busy; }
    void setBusy(bool busy) override
    {
        m_busy = busy;
        // Every call is kept, repeats included, so {true, false} proves busy was set once and
        // cleared once.
        busyChanges.push_back(busy);
    }
    void showSnackBar(const QString& text) override { snackBars << text; }
    QObject* context() override { return &m_context; }

    std::vector<bool> busyChanges;
    QStringList snackBars;

private:
    bool m_busy = false;
    QObject m_context;
};

class GetCliToolsTest : public ::testing::Test {
protected:
    GetCliToolsTest()
    {
        // With one request per keep-alive connection, each request the client makes opens its own
        // connection.
        m_server.server().set_keep_alive_max_count(1);
        m_config.isDesktop = true;
        m_config.arch = QStringLiteral("x64");
        // An empty path for qz means no installed tool. The refusal test's "present" case gives a
        // path and expects a refusal.
        m_config.toolPaths = QMap<QString, QString>{{QStringLiteral("qz"), QString()}};
        m_config.homeBinDir = m_bin.path();
        // The old sink is kept so the destructor can restore it. Errors are collected as "where:
        // description" for the timeout test to check.
        m_previousSink = setUncaughtSink([this](const QString& where, std::exception_ptr error) {
            m_uncaught << where + QStringLiteral(": ") + describeException(error);
        });
    }
    ~GetCliToolsTest() override { setUncaughtSink(m_previousSink); }

    CliToolServices services()
    {
        return {m_config, m_logger, createHttpClient({}, {}, [this] { return m_timeouts; })};
    }

    // Counts only requests for the program itself and not its ".sha256" digest, so a single
    // download counts as one.
    int toolRequests() const
    {
        int count = 0;
        for (const auto& request : m_server.received())
            count += request.target == kToolPath ? 1 : 0;
        return count;
    }

    void runToEnd(FakePage& page)
    {
        getCliTools(page, services());
        // EXPECT rather than ASSERT: on a timeout the failure is recorded and the caller's own
        // checks still run.
        EXPECT_TRUE(testing::waitUntil([&] { return !page.busy(); }));
    }

    testing::FakeServer m_server;
    // Must be declared after m_server, because it is built from the server's base address.
    ScopedServerOrigin m_origin{m_server.base()};
    QTemporaryDir m_bin;
    // Read at each request, as the application reads its setting.
    HttpTimeouts m_timeouts;
    AppConfig m_config;
    testing::FakeClock m_clock;
    AppLogger m_logger{{true, true, false, 100}, m_clock};
    UncaughtSink m_previousSink;
    QStringList m_uncaught;
};

TEST_F(GetCliToolsTest, RefusesWhereTheToolCannotOrNeedNotBeInstalled)
{
    struct Case {
        const char* name;
        bool isDesktop;
        QString arch;
        QString toolPath;
        QString binDir;
        QString text;
    };
    const QString bin = m_bin.path();
    // The "x86" case has both an unsupported arch and an existing path, and expects the arch
    // message, so arch is checked before existence. No case sets busy.
    const Case kCases[] = {
        {"not desktop", false, "x64", {}, bin, "cli tool is currently limited to desktop environments."},
        {"x86", true, "x86", "/usr/bin/qz", bin, "cli tool unsupport arch:x86.."},
        {"no arch", true, {}, {}, bin, "cli tool unsupport arch:.."},
        {"present", true, "arm64", "/usr/bin/qz", bin, "cli tool exist /usr/bin/qz."},
        {"no bin directory", true, "x64", {}, {}, "cli tool unsupport home bin directory."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_config.isDesktop = c.isDesktop;
        m_config.arch = c.arch;
        m_config.toolPaths = QMap<QString, QString>{{QStringLiteral("qz"), c.toolPath}};
        m_config.homeBinDir = c.binDir;
        FakePage page;
        getCliTools(page, services());
        EXPECT_EQ(page.snackBars, QStringList{c.text});
        EXPECT_TRUE(page.busyChanges.empty());
    }
    // Checked once after all cases: none of the refusals reached the server.
    EXPECT_TRUE(m_server.received().empty());
}

TEST_F(GetCliToolsTest, ADownloadShowsItsPathAndClearsBusy)
{
    testing::serveTool(m_server);
    FakePage page;
    // serveTool publishes the program and its digest. The expected result is the full destination
    // path in the message, busy set then cleared, and an executable file.
    runToEnd(page);
    const QString text = QStringLiteral(
                             "success urlsaveto %1\nPlease logout and logback in for the changes to take "
                             "effect.")
                             .arg(QDir(m_bin.path()).filePath(QStringLiteral("qz")));
    EXPECT_EQ(page.snackBars, QStringList{text});
    EXPECT_EQ(page.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(QFileInfo(QDir(m_bin.path()).filePath(QStringLiteral("qz"))).isExecutable());
}

TEST_F(GetCliToolsTest, AFailedDownloadShowsTheAddress)
{
    FakePage page;
    runToEnd(page);  // nothing is served: 404
    // The failure text is the server origin followed by the tool path, the address that was tried.
    EXPECT_EQ(
        page.snackBars,
        QStringList{
            QStringLiteral("failure urlsave %1%2").arg(m_server.base().toString(), QString::fromStdString(kToolPath))});
    // A failed download leaves no file behind in the bin directory.
    EXPECT_TRUE(QDir(m_bin.path()).isEmpty());
}

TEST_F(GetCliToolsTest, ADownloadWithoutAnswerShowsTheFailureAndClearsBusy)
{
    // Both limits are 200 ms, so both cases end quickly. The client reads them when it makes the
    // request, after this assignment.
    m_timeouts = {.stall = std::chrono::milliseconds(200), .total = std::chrono::milliseconds(200)};
    testing::SilentServer silent;
    struct Case {
        const char* name;
        ServerOrigin origin;
    };
    const Case kCases[] = {
        {"nothing listens", {QStringLiteral("http"), QStringLiteral("127.0.0.1"), 1}},
        {"never answers", originOf(silent.base())},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ScopedServerOrigin origin(c.origin);
        // Builds the expected address with the same helpers, for the running OS and x64, under the
        // origin set by this case.
        const QString address = cliToolDownloadUri(cliToolReleasePath(runningOsName(), QStringLiteral("x64")));
        FakePage page;
        runToEnd(page);
        EXPECT_EQ(page.snackBars, QStringList{QStringLiteral("failure urlsave ") + address});
        EXPECT_EQ(page.busyChanges, (std::vector<bool>{true, false}));
        ASSERT_FALSE(m_logger.history().empty());
        const LogEntry last = m_logger.history().back();
        EXPECT_EQ(last.level, LogLevel::warning);
        // The warning starts with the snack-bar text and a comma. The error detail after it is not
        // fixed by the test.
        EXPECT_TRUE(last.message.startsWith(QStringLiteral("failure urlsave ") + address + QStringLiteral(", ")))
            << last.message.toStdString();
    }
    // Neither unreachable case may escape as an uncaught exception.
    EXPECT_TRUE(m_uncaught.isEmpty());
}

TEST_F(GetCliToolsTest, ASecondRequestWhileOneRunsIsIgnored)
{
    testing::serveTool(m_server);
    FakePage page;
    getCliTools(page, services());
    // The second call comes while the first run's busy flag is set. The expected outcome is one
    // snack bar and one tool request.
    getCliTools(page, services());
    ASSERT_TRUE(testing::waitUntil([&] { return !page.busy(); }));
    EXPECT_EQ(page.snackBars.size(), 1);
    EXPECT_EQ(toolRequests(), 1);
}

}  // namespace
}  // namespace qv
