/*
 * Tests the metadata download against a fake HTTP server: one route answers the connection check
 * with a chosen status, another serves the file text and records which file was asked for. Each
 * test starts with an earlier text stored, starts a load from a page, waits on the logger's
 * history until the load has settled, then checks the stored text, the callback count and the
 * errors caught by the uncaught sink. The last test checks how MetadataSectionMap takes one object
 * member out of a text.
 */
#include "core/base/uncaught.h"
#include "core/logger/app_logger.h"
#include "online/endpoints/server_origin.h"
#include "online/http/testing/fake_server.h"
#include "online/notices/metadata_load.h"
#include "online/notices/metadata_section_map.h"
#include "online/notices/notice_catalog.h"
#include "online/notices/notice_storage.h"
#include "online/notices/tests/notice_test_world.h"

#include <QPointer>

#include <atomic>
#include <mutex>

namespace qv {
namespace {

// The served text; its version members are not in key order, so a stored or taken text in this
// order shows the server's order was kept.
constexpr char kMetadata[] = R"({"version":{"windows_app_code":"1.2.1","linux_app_code":"1.2.1"},"notif":[]})";

class MetadataLoadTest : public testing::NoticeTestWorld {
protected:
    void SetUp() override
    {
        NoticeTestWorld::SetUp();
        // The check route sends only a status; setting checkStatus to 503 makes the load see no
        // connection.
        server.server().Get("/app/quarvello/matedata.json", [this](const httplib::Request&, httplib::Response& res) {
            res.status = checkStatus.load();
        });
        // The handlers run on the server's side while the test changes the status and body, hence
        // the atomics and the mutex around body.
        server.server().Get("/ulo/v1/textfile", [this](const httplib::Request& req, httplib::Response& res) {
            fileParameter = req.get_param_value("file");
            res.status = documentStatus.load();
            std::lock_guard lock(bodyMutex);
            res.set_content(body, "application/json");
        });
        // Errors that escape the load are collected here instead of ending the test; TearDown puts
        // the previous sink back.
        previousSink = setUncaughtSink([this](const QString& where, std::exception_ptr error) {
            uncaught << where + QStringLiteral(": ") + describeException(error);
        });
        // An earlier text, so each test can tell a kept text from a replaced one.
        context().stores.metadata.write(QStringLiteral("{\"earlier\":true}"));
    }
    void TearDown() override
    {
        setUncaughtSink(previousSink);
        NoticeTestWorld::TearDown();
    }

    // Starts a load from a page of its own and waits until the load has settled.
    void load(QWidget* page)
    {
        // The counter and the log history are reset so the waits below see only this load.
        loaded = 0;
        logger.clearHistory();
        startMetadataLoad(*page, context(), [this](QWidget&) { ++loaded; });
        ASSERT_TRUE(testing::waitUntil([&] { return logged(QStringLiteral("tryLoadMateData")); }));
        // Without a connection and outside the sandbox nothing is downloaded, so the first log
        // line is the end; otherwise the load settles in the callback or in the kept-text log
        // line.
        if (logged(QStringLiteral("tryLoadMateData, isConnected:true")) || config.linuxSandbox()) {
            ASSERT_TRUE(testing::waitUntil(
                [&] { return loaded > 0 || logged(QStringLiteral("tryLoadMateData, the stored metadata is kept")); }));
        }
        // Pending events are run so a late callback is counted before the test checks.
        testing::drainEvents();
    }
    bool logged(const QString& text)
    {
        for (const LogEntry& entry : logger.history())
            if (entry.message.startsWith(text))
                return true;
        return false;
    }
    QString stored() { return context().stores.metadata.read(); }

    testing::FakeServer server;
    // Points the server origin at the fake server for as long as the fixture lives.
    ScopedServerOrigin origin{server.base()};
    std::atomic<int> checkStatus{200};
    std::atomic<int> documentStatus{200};
    std::mutex bodyMutex;
    std::string body = kMetadata;
    std::string fileParameter;
    UncaughtSink previousSink;
    QStringList uncaught;
    int loaded = 0;
};

TEST_F(MetadataLoadTest, AReachableServerGivesTheFileTextStoredAndTheCallback)
{
    QWidget page(root.get());
    load(&page);
    EXPECT_TRUE(logged(QStringLiteral("tryLoadMateData, isConnected:true")));
    // The download asks the file route for the metadata path, after the check route said it is
    // connected.
    EXPECT_EQ(fileParameter, "app/quarvello/matedata.json");
    EXPECT_EQ(stored(), QString::fromUtf8(kMetadata));
    EXPECT_EQ(loaded, 1);
    // The section taken keeps the server's member order, so the stored text was not reordered.
    MetadataSectionMap section(stored());
    EXPECT_EQ(section.takeSection(QStringLiteral("version")),
              QStringLiteral(R"({"windows_app_code":"1.2.1","linux_app_code":"1.2.1"})"))
        << "the members keep the server's order";
}

TEST_F(MetadataLoadTest, OnlyAJsonObjectReplacesTheStoredText)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    constexpr Case kCases[] = {
        {"server error", 500, kMetadata},
        {"not found", 404, ""},
        {"a web page", 200, "<html><body>offline</body></html>"},
        {"a list", 200, "[1,2]"},
        {"empty", 200, ""},
    };
    // Each case keeps the earlier text, calls nothing back and lets no error escape: a failing
    // status, an HTML page, a JSON array and an empty body are none of them a JSON object.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        documentStatus = c.status;
        {
            std::lock_guard lock(bodyMutex);
            body = c.body;
        }
        QWidget page(root.get());
        load(&page);
        EXPECT_TRUE(logged(QStringLiteral("tryLoadMateData, the stored metadata is kept")));
        EXPECT_EQ(stored(), QStringLiteral("{\"earlier\":true}"));
        EXPECT_EQ(loaded, 0);
    }
    EXPECT_TRUE(uncaught.isEmpty());
}

TEST_F(MetadataLoadTest, AFileThatEndsWithALineBreakIsStoredAndRead)
{
    {
        std::lock_guard lock(bodyMutex);
        // A leading line break and a trailing CR LF are dropped before storing, so the stored text
        // equals kMetadata.
        body = std::string("\n") + kMetadata + "\r\n";
    }
    QWidget page(root.get());
    load(&page);
    EXPECT_EQ(stored(), QString::fromUtf8(kMetadata));
    EXPECT_EQ(loaded, 1);

    // A text stored with its line break (by an earlier version) reads the same.
    const QString withBreak = QString::fromUtf8(kMetadata) + QStringLiteral("\n");
    MetadataSectionMap section(withBreak);
    EXPECT_EQ(section.takeSection(QStringLiteral("version")),
              QStringLiteral(R"({"windows_app_code":"1.2.1","linux_app_code":"1.2.1"})"));
    // The catalog likewise reads a notice list followed by a line break.
    const QString notices =
        QStringLiteral(R"({"notif":[{"id":3,"send":true,"locale":["en"]}]})") + QStringLiteral("\n");
    EXPECT_EQ(NoticeCatalog(notices, QStringLiteral("en")).pick(QStringLiteral("notif")).id, 3);
}

TEST_F(MetadataLoadTest, NoConnectionKeepsTheEarlierTextUnlessInTheSandbox)
{
    checkStatus = 503;
    QWidget page(root.get());
    load(&page);
    EXPECT_TRUE(logged(QStringLiteral("tryLoadMateData, isConnected:false")));
    EXPECT_EQ(stored(), QStringLiteral("{\"earlier\":true}"));
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(fileParameter.empty()) << "no download without a connection";

    // In the sandbox the download goes ahead although the check failed, and its text replaces the
    // earlier one.
    config.linuxSandbox = true;
    load(&page);
    EXPECT_EQ(stored(), QString::fromUtf8(kMetadata));
}

TEST_F(MetadataLoadTest, APageGoneBeforeTheAnswerGetsNoCallbackButTheTextIsStored)
{
    // The page is deleted right after the load starts; the text is still stored, but the callback
    // for the gone page never runs.
    QPointer<QWidget> page = new QWidget(root.get());
    startMetadataLoad(*page, context(), [this](QWidget&) { ++loaded; });
    delete page.data();
    ASSERT_TRUE(testing::waitUntil([&] { return stored() == QString::fromUtf8(kMetadata); }));
    testing::drainEvents();
    EXPECT_EQ(loaded, 0);
}

TEST_F(MetadataLoadTest, ARequestWithoutAnswerIsLoggedAndStoresNothing)
{
    int port = 0;
    {
        // This server is destroyed at the end of the block, so its port no longer answers and the
        // download gets no answer.
        testing::FakeServer closed;
        port = closed.port();
    }
    config.linuxSandbox = true;  // so the download is tried although the check fails
    const ScopedServerOrigin nowhere(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    QWidget page(root.get());
    startMetadataLoad(page, context(), [this](QWidget&) { ++loaded; });
    ASSERT_TRUE(testing::waitUntil(
        [&] { return logged(QStringLiteral("tryLoadMateData, the stored metadata is kept: no answer")); }));
    EXPECT_EQ(stored(), QStringLiteral("{\"earlier\":true}"));
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(uncaught.isEmpty());
}

TEST(MetadataSectionMapTest, TakesOneObjectMemberOnce)
{
    MetadataSectionMap absent(QStringLiteral(R"({"version":"1.2"})"));
    // A section that is a string, not an object, gives an empty text and no map.
    EXPECT_EQ(absent.takeSection(QStringLiteral("version")), QString());
    EXPECT_FALSE(absent.sectionMap());

    MetadataSectionMap mail(QStringLiteral(R"({"maildomain":{"qq":"qq.com","gmail":"gmail.com"},"version":{}})"));
    EXPECT_EQ(mail.takeSection(QStringLiteral("maildomain")), QStringLiteral(R"({"qq":"qq.com","gmail":"gmail.com"})"));
    ASSERT_TRUE(mail.sectionMap());
    EXPECT_EQ(mail.sectionMap()->front().first, QStringLiteral("qq"));
    // The map keeps the first section taken, so asking next for version gives the maildomain text
    // again.
    EXPECT_EQ(mail.takeSection(QStringLiteral("version")), QStringLiteral(R"({"qq":"qq.com","gmail":"gmail.com"})"))
        << "a second call gives the section taken first";

    MetadataSectionMap broken(QStringLiteral("{not json}"));
    // Text that is not JSON gives an empty section rather than an error.
    EXPECT_EQ(broken.takeSection(QStringLiteral("version")), QString());
}

}  // namespace
}  // namespace qv
