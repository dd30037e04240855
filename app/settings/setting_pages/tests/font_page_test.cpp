/*
 * Tests the font page against a fake HTTP server that serves the font-family document, and tests
 * the document reader on its own. The fixture points the server origin at that fake, can hold
 * every answer until released turns true, and sets the status and body each answer carries. Page
 * tests open the route and wait for the progress bar to go. They then read the radio rows, the
 * error label and the logger, and check what a save leaves in the font holder, the preference
 * file, the key store and the page cache.
 */
#include "core/appearance/font_bloc.h"
#include "core/preferences/pref_keys.h"
#include "online/endpoints/server_origin.h"
#include "online/http/testing/fake_server.h"
#include "settings/setting_pages/tests/setting_pages_world.h"
#include "testing/qt/screenshots.h"

#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <thread>

namespace qv {
namespace {

using testing::SettingPagesTest;
using testing::drainEvents;

// Two locales with their families, and a fallback list under "windows", which the saves below
// expect to be used.
const char kDocument[] =
    R"({"locale": {"en_US": ["Roboto", "Lato"], "zh_CN": ["Noto Sans SC"]}, "windows": ["Segoe UI"]})";

class FontPageTest : public SettingPagesTest {
protected:
    FontPageTest()
    {
        // The handler runs on the server's thread, hence the atomic released and status. It polls
        // released every 5 ms so a test can see the page while its request is still waiting.
        server.server().Get("/ulo/v1/textfile", [this](const httplib::Request& request, httplib::Response& response) {
            while (!released)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Any file other than the font-family document gets 404, so a wrong request shows up
            // as the no-document case.
            if (request.get_param_value("file") != "app/quarvello/fontfamily.json") {
                response.status = 404;
                return;
            }
            response.status = status;
            response.set_content(document, "application/json");
        });
    }
    // The page and its requests go before the server.
    ~FontPageTest() override { root.reset(); }

    // Opens the font page and waits until the document's answer shows.
    FontPage* openLoaded()
    {
        auto* page = open<FontPage>(QStringLiteral("/setting/font"));
        // Waiting for the bar to vanish covers both outcomes, a list or an error.
        EXPECT_TRUE(testing::waitUntil([page] { return !page->findChild<QProgressBar*>(); }));
        return page;
    }

    static QStringList rows(QWidget& page)
    {
        QStringList names;
        for (QRadioButton* row : page.findChildren<QRadioButton*>())
            names << row->text() + (row->isChecked() ? QStringLiteral(" *") : QString());
        return names;
    }

    static void save(QWidget& page)
    {
        page.findChild<QToolButton*>(QStringLiteral("saveButton"))->click();
        drainEvents();
    }

    QString errorShown(QWidget& page) const
    {
        auto* label = page.findChild<QLabel*>(QStringLiteral("fontError"));
        // Empty when the page shows no error label.
        return label ? label->text() : QString();
    }

    bool saveFailureLogged() const
    {
        for (const LogEntry& entry : logger.history())
            if (entry.message == QLatin1String("FontPage.saveFontChoice, failure."))
                return true;
        return false;
    }

    testing::FakeServer server;
    // Requests go to the fake server for the fixture's lifetime; a test can override this with its
    // own scoped origin.
    ScopedServerOrigin origin{server.base()};
    // True by default, so only a test that sets it to false holds the answers.
    std::atomic<bool> released{true};
    std::atomic<int> status{200};
    std::string document = kDocument;
};

TEST_F(FontPageTest, TheLocalesFamiliesAndSystemFontReachTheHolderWithTheOsFallback)
{
    // Held so the page is caught with its progress bar before the answer arrives.
    released = false;
    auto* page = open<FontPage>(QStringLiteral("/setting/font"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->findChild<QProgressBar*>(), nullptr);
    testing::saveScreens(*root, QStringLiteral("settings-font-loading"));
    released = true;
    ASSERT_TRUE(testing::waitUntil([page] { return !page->findChild<QProgressBar*>(); }));
    // The en_US families in document order, then System Font, which is preselected when nothing is
    // stored.
    EXPECT_EQ(rows(*page), (QStringList{"Roboto", "Lato", "System Font *"}));
    testing::saveScreens(*root, QStringLiteral("settings-font"));

    // The holder stores the font with its fallback and, the family being empty, shows the platform's.
    save(*page);
    // System Font saves the default AppFont, but the preference keeps the windows fallback beside
    // the empty family.
    EXPECT_EQ(context().blocs.font.state().font, AppFont{});
    EXPECT_EQ(prefs.readText(prefkeys::fonts).value_or(QString()),
              QStringLiteral(R"({"fontFamily":"","fallback":["Segoe UI"]})"));
    EXPECT_EQ(stored(HashKey::prefsFont), QJsonValue(QStringLiteral("System Font")));

    page->findChild<QRadioButton*>(QStringLiteral("choice_Roboto"))->click();
    save(*page);
    // A named family keeps the same fallback list in front of it.
    EXPECT_EQ(context().blocs.font.state().font, (AppFont{{QStringLiteral("Segoe UI")}, QStringLiteral("Roboto")}));
    EXPECT_EQ(stored(HashKey::prefsFont), QJsonValue(QStringLiteral("Roboto")));
    EXPECT_EQ(location(), QStringLiteral("/setting/font"));

    // Opened again, the page preselects the applied family and the document comes from the cache.
    page = open<FontPage>(QStringLiteral("/setting/font"));
    // No progress bar on the second opening: the document came from the page cache, and the server
    // saw one request in all.
    EXPECT_EQ(page->findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(rows(*page), (QStringList{"Roboto *", "Lato", "System Font"}));
    EXPECT_EQ(server.received().size(), 1u);
}

TEST_F(FontPageTest, TheFamiliesFollowTheLocale)
{
    // The locale stored before opening decides which list of the document is offered.
    prefs.writeText(prefkeys::localeName, QStringLiteral("zh_CN"));
    auto* page = openLoaded();
    EXPECT_EQ(rows(*page), (QStringList{"Noto Sans SC", "System Font *"}));
    testing::saveScreens(*root, QStringLiteral("settings-font-zh-document"));
}

TEST_F(FontPageTest, AnotherStatusOffersOnlySystemFontAndTheSaveFailsWithoutTheFallback)
{
    // A non-200 status counts as no document: only System Font is offered and nothing is cached.
    status = 404;
    auto* page = openLoaded();
    EXPECT_EQ(rows(*page), (QStringList{"System Font *"}));
    EXPECT_FALSE(pageCache.contains(kFontFamilyCacheKey));
    // Without a document there is no fallback list, so even System Font cannot be saved, and the
    // holder, preference and key store stay untouched.
    save(*page);
    EXPECT_TRUE(saveFailureLogged());
    EXPECT_EQ(context().blocs.font.state().font, AppFont{});
    EXPECT_FALSE(prefs.contains(prefkeys::fonts));
    EXPECT_FALSE(stored(HashKey::prefsFont).isString());
}

TEST_F(FontPageTest, ADocumentWithoutTheOsFallbackCannotBeSaved)
{
    // This document has a linux fallback only, so the lookup under windows finds none.
    document = R"({"locale": {"en_US": ["Roboto"]}, "linux": ["DejaVu Sans"]})";
    auto* page = openLoaded();
    EXPECT_EQ(rows(*page), (QStringList{"Roboto", "System Font *"}));
    save(*page);
    EXPECT_TRUE(saveFailureLogged());
    EXPECT_FALSE(prefs.contains(prefkeys::fonts));
}

TEST_F(FontPageTest, AnUnreachableServerShowsTheError)
{
    // The test takes it that nothing listens on port 1 of the local host, so the request fails
    // instead of answering.
    const ScopedServerOrigin closed(ServerOrigin{QStringLiteral("http"), QStringLiteral("127.0.0.1"), 1});
    auto* page = openLoaded();
    EXPECT_TRUE(errorShown(*page).startsWith(QStringLiteral("Error: ")));
    // Longer than the seven characters of "Error: ", so some reason follows the prefix.
    EXPECT_GT(errorShown(*page).size(), 7);
    EXPECT_TRUE(rows(*page).isEmpty());
    testing::saveScreens(*root, QStringLiteral("settings-font-unreachable"));
    save(*page);
    EXPECT_TRUE(saveFailureLogged());
    EXPECT_EQ(context().blocs.font.state().font, AppFont{});
}

TEST_F(FontPageTest, AnUnreadableDocumentShowsWhyInsteadOfTheList)
{
    // en_US maps to a text instead of a list, so the reader rejects it and the page shows the
    // message in place of rows.
    document = R"({"locale": {"en_US": "Roboto"}})";
    auto* page = openLoaded();
    EXPECT_EQ(errorShown(*page), QStringLiteral("Error: the font list of en_US is not a list of texts"));
    testing::saveScreens(*root, QStringLiteral("settings-font-unreadable"));
}

TEST(FontFamilyDocument, ReadsTheLocaleListAndTheOsFallbackOrSaysWhyNot)
{
    struct Case {
        const char* text;
        const char* names;     // joined by "|"
        const char* fallback;  // joined by "|", "-" for none
        const char* error;     // "" when the text reads
    };
    // Only the en_US list and the windows fallback are read. The zh_CN case shows that another
    // locale's list is ignored, and "windows": [] gives an empty fallback rather than a missing
    // one.
    const Case kCases[] = {
        {"", "System Font", "-", ""},
        {R"({"locale": {"en_US": ["Roboto", "Lato"]}, "windows": ["Segoe UI"]})", "Roboto|Lato|System Font", "Segoe UI",
         ""},
        {R"({"locale": {"zh_CN": ["Noto"]}})", "System Font", "-", ""},
        {R"({"locale": {}, "windows": []})", "System Font", "", ""},
        {"not json", "", "", "the font-family document is not a JSON object"},
        {"[1]", "", "", "the font-family document is not a JSON object"},
        {R"({"windows": ["Segoe UI"]})", "", "", "the font-family document has no \"locale\" object"},
        {R"({"locale": ["en_US"]})", "", "", "the font-family document has no \"locale\" object"},
        {R"({"locale": {"en_US": ["Roboto", 3]}})", "", "", "the font list of en_US is not a list of texts"},
        {R"({"locale": {}, "windows": "Segoe UI"})", "", "", "the fallback list of windows is not a list of texts"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // If a case meant to fail reads without throwing, the check of its error against "" fails.
        // A throw skips to the catch, which compares the message instead.
        try {
            const FontFamilyDocument document =
                readFontFamilyDocument(QString::fromUtf8(c.text), QStringLiteral("en_US"), QStringLiteral("windows"));
            EXPECT_STREQ(c.error, "");
            EXPECT_EQ(document.names.join(QLatin1Char('|')), QString::fromUtf8(c.names));
            EXPECT_EQ(document.fallback ? document.fallback->join(QLatin1Char('|')) : QStringLiteral("-"),
                      QString::fromUtf8(c.fallback));
        } catch (const FontDocumentError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace qv
