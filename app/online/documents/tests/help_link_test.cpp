/*
 * Tests that help documents open at their web-root address in the requested language, that a
 * language other than "zh" reads English, and that a failing launcher makes openHelpDocument
 * return false.
 */
#include "online/documents/help_link.h"
#include "online/endpoints/server_origin.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(HelpLink, OpensTheDocumentUnderTheWebRootInTheUiLanguage)
{
    ScopedServerOrigin origin(ServerOrigin{"https", "www.quarvello.com", 443});
    FakeUrlLauncher launcher;
    EXPECT_TRUE(openHelpDocument(launcher, LinkFile::qvoDocCrontab, QStringLiteral("zh")));
    // "fr" is not a document language and falls back to "en".
    EXPECT_TRUE(openHelpDocument(launcher, LinkFile::qvoDocSuites, QStringLiteral("fr")));
    ASSERT_EQ(launcher.launched.size(), 2);
    EXPECT_EQ(launcher.launched[0].toString(), QStringLiteral("https://www.quarvello.com/qvodoc/zh/crontab"));
    EXPECT_EQ(launcher.launched[1].toString(), QStringLiteral("https://www.quarvello.com/qvodoc/en/suites"));
    // From here on, the fake launcher reports that the system could not open the address.
    launcher.systemFails = true;
    EXPECT_FALSE(openHelpDocument(launcher, LinkFile::qvoDocIndex, QStringLiteral("en")));
}

}  // namespace
}  // namespace qv
