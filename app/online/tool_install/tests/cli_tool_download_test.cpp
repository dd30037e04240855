/*
 * Tests the tool address helpers and downloadCliTool against a local fake HTTP server. The fixture
 * points the server origin at that server and gives each test a temporary bin directory. Its HTTP
 * client reads timeouts from a member at each request. download() starts one download and waits on
 * the event loop for its callback. Each case checks the outcome kind and reason and that the bin
 * directory holds only what it should, so that no failure or time-out leaves a file behind.
 */
#include "online/tool_install/cli_tool_address.h"
#include "online/tool_install/cli_tool_download.h"

#include "online/endpoints/server_origin.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "online/http/http_client.h"
#include "online/http/http_timeouts.h"
#include "online/http/testing/silent_server.h"
#include "online/tool_install/tests/tool_release.h"
#include "testing/qt/event_loop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace qv {
namespace {

using Kind = CliToolDownloadOutcome::Kind;

using testing::kProgram;
using testing::kToolPath;
using testing::sha256;

// Only paths under the release and docs folders become web-root addresses; other folders, a
// leading slash or a bare folder name come back unchanged.
TEST(CliToolAddress, ServerFoldersBecomeWebRootAddresses)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case kCases[] = {
        {"release/qz-latest-windows-x64", "https://www.quarvello.com/release/qz-latest-windows-x64"},
        {"docs/help.md", "https://www.quarvello.com/docs/help.md"},
        {"other/qz", "other/qz"},
        {"/release/qz", "/release/qz"},
        {"release", "release"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(cliToolDownloadUri(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected));
    }
    // The expected "linux" part holds only where the tests run on Linux, as mkfifo below also
    // requires.
    EXPECT_EQ(cliToolReleasePath(runningOsName(), QStringLiteral("arm64")),
              QStringLiteral("release/qz-latest-linux-arm64"));
}

class CliToolDownloadTest : public ::testing::Test {
protected:
    // One request per connection, so stopping the server does not wait for idle connections.
    CliToolDownloadTest() { m_server.server().set_keep_alive_max_count(1); }

    QString address() const { return m_server.base().toString() + QString::fromStdString(kToolPath); }
    QString target() const { return m_bin.filePath(QStringLiteral("qz")); }

    void serve(const std::string& path, int status, const std::string& body)
    {
        // Registers a fixed status and body for GET on `path`; a later registration for the same
        // path is not made in these tests.
        m_server.server().Get(path, [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/octet-stream");
        });
    }

    CliToolDownloadOutcome download(const QString& from)
    {
        std::optional<CliToolDownloadOutcome> outcome;
        downloadCliTool(m_client, m_bin.path(), from, nullptr,
                        [&](const CliToolDownloadOutcome& result) { outcome = result; });
        // On time-out the expectation fails and a default outcome is returned, so the test goes on
        // and reports its own mismatches.
        EXPECT_TRUE(testing::waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(CliToolDownloadOutcome{});
    }

    // Only the bin directory's own files: nothing half-written may stay behind.
    QStringList binFiles() const { return QDir(m_bin.path()).entryList(QDir::Files | QDir::Hidden); }

    testing::FakeServer m_server;
    // Makes the fake server the configured origin for the fixture's lifetime, so its address is
    // accepted by downloadCliTool.
    ScopedServerOrigin m_origin{m_server.base()};
    QTemporaryDir m_bin;
    // Read at each request, as the application reads its setting.
    HttpTimeouts m_timeouts;
    // The lambda reads m_timeouts through `this`, so a test that assigns it before downloading
    // changes the limits of that download.
    std::shared_ptr<HttpClient> m_client = createHttpClient({}, {}, [this] { return m_timeouts; });
};

TEST_F(CliToolDownloadTest, AMatchingDigestInstallsAnExecutable)
{
    testing::serveTool(m_server);

    const CliToolDownloadOutcome outcome = download(address());
    EXPECT_EQ(outcome.kind, Kind::stored) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.path, target());
    QFile file(target());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), kProgram);
    EXPECT_TRUE(QFileInfo(target()).isExecutable());
    // The tool sits under its final name only, with no temporary file beside it.
    EXPECT_EQ(binFiles(), QStringList{QStringLiteral("qz")});
}

TEST_F(CliToolDownloadTest, AFileAtTheToolsNameIsTheToolOnlyWhenItMatchesTheDigest)
{
    testing::serveTool(m_server);
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: a FIFO
        Kind kind;
    };
    // The same-size case shows size alone is not taken as a match, and the FIFO case shows a
    // non-regular file is refused.
    const Case kCases[] = {
        {"the published tool", kProgram, Kind::stored},
        {"another file", std::string("mine"), Kind::failed},
        {"another file of the same size", std::string(kProgram.size(), 'm'), Kind::failed},
        {"a FIFO", std::nullopt, Kind::failed},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file so each case starts from its own content.
        QFile::remove(target());
        if (c.content) {
            QFile existing(target());
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write(c.content->data(), static_cast<qint64>(c.content->size()));
        } else {
            ASSERT_EQ(::mkfifo(target().toLocal8Bit().constData(), 0600), 0);
        }
        const CliToolDownloadOutcome outcome = download(address());
        EXPECT_EQ(outcome.kind, c.kind) << outcome.reason.toStdString();
        if (c.kind == Kind::failed) {
            EXPECT_EQ(outcome.reason, QStringLiteral("a different file is already at ") + target());
        }
        // Whatever was there stays as it was, and nothing else is left.
        EXPECT_TRUE(QFileInfo::exists(target()));
        // System entries are listed so the FIFO itself counts, and any leftover file would show.
        EXPECT_EQ(QDir(m_bin.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("qz")});
        if (c.content) {
            QFile file(target());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(), *c.content);
        }
    }
}

TEST_F(CliToolDownloadTest, AToolPastItsLimitOrPastItsTimeIsNotInstalled)
{
    // Announced far past the tool's limit; the server would send it for ever.
    m_server.server().Get("/release/huge", [](const httplib::Request&, httplib::Response& response) {
        // Announces four times kToolAnswerLimit and sends 'x' blocks of at most 64 KiB for as long
        // as it is read.
        response.set_content_provider(4 * kToolAnswerLimit, "application/octet-stream",
                                      [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                          const std::string block(std::min<std::size_t>(length, 65536), 'x');
                                          return sink.write(block.data(), block.size());
                                      });
    });
    // A byte every 50 ms: never stalled, never done.
    std::atomic<bool> stop = false;
    m_server.server().Get("/release/trickle", [&stop](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream",
                                              [&stop](std::size_t, httplib::DataSink& sink) {
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                                  // The stop flag lets the handler end once the test
                                                  // is done, so the server can shut down.
                                                  return !stop && sink.write("x", 1);
                                              });
    });
    // The 400 ms stall limit outlasts the 50 ms gap between bytes, so only the 600 ms
    // whole-download limit can end the trickle, and the reason reads 0.6 s.
    m_timeouts = {.stall = std::chrono::milliseconds(400), .download = std::chrono::milliseconds(600)};
    struct Case {
        const char* path;
        QString reason;
    };
    const Case kCases[] = {
        {"/release/huge", QStringLiteral("answer refused: larger than %1 bytes").arg(kToolAnswerLimit)},
        {"/release/trickle", QStringLiteral("timed out: no whole download within 0.6 s")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const CliToolDownloadOutcome outcome = download(m_server.base().toString() + QLatin1String(c.path));
        // Both end as no answer rather than failed, since no usable body arrived.
        EXPECT_EQ(outcome.kind, Kind::noAnswer);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_TRUE(binFiles().isEmpty());
    }
    // Set after the cases so the still-open trickle stream ends before the server is destroyed.
    stop = true;
}

TEST_F(CliToolDownloadTest, FailuresLeaveNoFile)
{
    struct Case {
        const char* name;
        int status;
        std::optional<std::string> digest;  // none: the server has no digest file
    };
    // Each case spoils one part: the digest's value, its form (64 non-hex characters), its
    // presence (404), or the tool itself (404 with a correct digest).
    const Case kCases[] = {
        {"wrong digest", 200, sha256("something else")},
        {"digest not hexadecimal", 200, std::string(64, 'z')},
        {"missing digest", 200, std::nullopt},
        {"not found", 404, sha256(kProgram)},
    };
    // Both handlers read `current` at request time; it is set before each download.
    const Case* current = nullptr;
    m_server.server().Get(kToolPath, [&current](const httplib::Request&, httplib::Response& response) {
        response.status = current->status;
        response.set_content(kProgram, "application/octet-stream");
    });
    m_server.server().Get(kToolPath + ".sha256", [&current](const httplib::Request&, httplib::Response& response) {
        response.status = current->digest ? 200 : 404;
        response.set_content(current->digest.value_or(""), "text/plain");
    });
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        current = &c;
        const CliToolDownloadOutcome outcome = download(address());
        EXPECT_EQ(outcome.kind, Kind::failed);
        EXPECT_FALSE(outcome.reason.isEmpty());
        EXPECT_TRUE(binFiles().isEmpty());
    }
}

TEST_F(CliToolDownloadTest, ACutOffBodyLeavesNoFile)
{
    m_server.server().Get(kToolPath, [](const httplib::Request&, httplib::Response& response) {
        // Announces twice the program's size but sends one copy and then ends the connection. The
        // digest covers the doubled body, so the cut-off is the only reason for a mismatch.
        response.set_content_provider(kProgram.size() * 2, "application/octet-stream",
                                      [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset > 0)
                                              return false;  // the connection ends half-way
                                          sink.write(kProgram.data(), kProgram.size());
                                          return true;
                                      });
    });
    serve(kToolPath + ".sha256", 200, sha256(kProgram + kProgram));

    const CliToolDownloadOutcome outcome = download(address());
    // Any outcome but stored passes, since the cut-off may surface as either failure kind.
    EXPECT_NE(outcome.kind, Kind::stored);
    EXPECT_TRUE(binFiles().isEmpty());
}

TEST_F(CliToolDownloadTest, PlainHttpElsewhereAndBadAddressesAreRefused)
{
    const CliToolDownloadOutcome plain = download(QStringLiteral("http://127.0.0.2:1/release/qz"));
    EXPECT_EQ(plain.kind, Kind::failed);
    EXPECT_TRUE(plain.reason.contains(QStringLiteral("not https")));
    EXPECT_EQ(download(QStringLiteral("release/qz")).kind, Kind::noAnswer);
    EXPECT_TRUE(m_server.received().empty());
    EXPECT_TRUE(binFiles().isEmpty());
}

TEST_F(CliToolDownloadTest, ARedirectToAnotherOriginIsRefusedForTheToolAndItsDigest)
{
    testing::FakeServer other;
    testing::serveTool(other);
    const std::string elsewhere = other.base().toString().toStdString();
    struct Case {
        const char* name;
        bool toolMoved;
        bool digestMoved;
    };
    // Each case moves exactly one of the two requests to the other server, so both redirect paths
    // are covered.
    constexpr Case kCases[] = {
        {"the tool moved", true, false},
        {"the digest moved", false, true},
    };
    const Case* current = nullptr;
    m_server.server().Get(kToolPath, [&](const httplib::Request&, httplib::Response& response) {
        if (current->toolMoved)
            response.set_redirect(elsewhere + kToolPath);
        else
            response.set_content(kProgram, "application/octet-stream");
    });
    m_server.server().Get(kToolPath + ".sha256", [&](const httplib::Request&, httplib::Response& response) {
        if (current->digestMoved)
            response.set_redirect(elsewhere + kToolPath + ".sha256");
        else
            response.set_content(sha256(kProgram), "text/plain");
    });
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        current = &c;
        const CliToolDownloadOutcome outcome = download(address());
        EXPECT_EQ(outcome.kind, Kind::noAnswer);
        EXPECT_TRUE(outcome.reason.startsWith(QStringLiteral("redirect to another origin")))
            << outcome.reason.toStdString();
        EXPECT_TRUE(binFiles().isEmpty());
    }
    // The other server never received a request, so neither redirect was followed.
    EXPECT_TRUE(other.received().empty());
}

TEST_F(CliToolDownloadTest, AServerThatNeverAnswersEndsTheDownload)
{
    // Stall and total limits are equal, and the reason shows the stall limit is the one reported.
    m_timeouts = {.stall = std::chrono::milliseconds(200), .total = std::chrono::milliseconds(200)};
    testing::SilentServer silent;
    // Moves the origin to the silent server for this test only, so its address is accepted.
    const ScopedServerOrigin origin(silent.base());
    const CliToolDownloadOutcome outcome = download(silent.base().toString() + QString::fromStdString(kToolPath));
    EXPECT_EQ(outcome.kind, Kind::noAnswer);
    EXPECT_EQ(outcome.reason, QStringLiteral("timed out: no progress for 0.2 s"));
    EXPECT_TRUE(binFiles().isEmpty());
}

}  // namespace
}  // namespace qv
