/*
 * Tests document addresses under a fixed test origin, and the lifetimes of the two page caches in
 * a service locator. The address cases cover the language rule, both routes and the default
 * arguments. The cache tests show that the run's cache survives between requests, while the
 * secondary one is made anew once released.
 */
#include "core/locator/service_locator.h"
#include "online/documents/document_address.h"
#include "online/documents/page_cache.h"
#include "online/endpoints/server_origin.h"
#include "online/endpoints/testing/qstring_printer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ServerDocumentUri, LanguageAndRoute)
{
    // Port 443 is the https default, so none of the expected addresses carries a port.
    ScopedServerOrigin origin(ServerOrigin{"https", "www.quarvello.com", 443});
    struct Case {
        LinkFile file;
        bool direct;
        const char* lang;
        const char* want;
    };
    const Case kCases[] = {
        {LinkFile::qvoDocIndex, true, "zh", "https://www.quarvello.com/qvodoc/zh/index.html"},
        {LinkFile::qvoDocIndex, true, "de", "https://www.quarvello.com/qvodoc/en/index.html"},
        // Membership, not a substring of "en,zh".
        {LinkFile::qvoDocCrontab, true, "n,z", "https://www.quarvello.com/qvodoc/en/crontab"},
        {LinkFile::qvoDocCrontab, true, "", "https://www.quarvello.com/qvodoc/en/crontab"},
        {LinkFile::qvoAppMateData, true, "en", "https://www.quarvello.com/app/quarvello/matedata.json"},
        {LinkFile::qvoUserAgreement, false, "zh",
         "https://www.quarvello.com/ulo/v1/textfile?file=app%2Fquarvello%2Fuser_agreement_zh.md"},
        {LinkFile::qvoAppFontFamily, false, "en",
         "https://www.quarvello.com/ulo/v1/textfile?file=app%2Fquarvello%2Ffontfamily.json"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(serverDocumentUri(c.file, c.direct, QString::fromUtf8(c.lang)).toString(QUrl::FullyEncoded),
                  QString::fromUtf8(c.want));
    }
    // The default arguments give the text-file route and English.
    EXPECT_EQ(serverDocumentUri(LinkFile::qvoPrivacyPolicy).toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.quarvello.com/ulo/v1/textfile?file=app%2Fquarvello%2Fprivacy_policy_en.md"));
}

TEST(PageCache, TheRunsCacheKeepsItsEntriesWhenNobodyHoldsIt)
{
    ServiceLocator locator;
    registerPageCaches(locator);
    // The pointer from this get is a temporary released at the end of the statement.
    locator.get<PageCache>()->put(QStringLiteral("fontfamily"), QStringLiteral("[\"Roboto\"]"));
    // Nothing holds the cache between the two requests.
    const auto cache = locator.get<PageCache>();
    ASSERT_TRUE(cache->contains(QStringLiteral("fontfamily")));
    EXPECT_EQ(cache->get(QStringLiteral("fontfamily"))->toString(), QStringLiteral("[\"Roboto\"]"));
    EXPECT_FALSE(cache->get(QStringLiteral("other")));
    // A put on an existing key replaces the string value with an int.
    cache->put(QStringLiteral("fontfamily"), 2);
    EXPECT_EQ(cache->get(QStringLiteral("fontfamily"))->toInt(), 2);
    // The named cache is a separate object from the run's own.
    EXPECT_NE(locator.get<PageCache>("secondary"), cache);
    EXPECT_FALSE(locator.get<PageCache>("secondary")->contains(QStringLiteral("fontfamily")));
}

TEST(PageCache, TheSecondaryCacheLastsWhileItIsHeld)
{
    ServiceLocator locator;
    registerPageCaches(locator);
    {
        const auto held = locator.get<PageCache>("secondary");
        held->put(QStringLiteral("fontfamily"), 1);
        // While the first pointer is held, a second request returns the same object.
        EXPECT_EQ(locator.get<PageCache>("secondary"), held);
    }
    // Released: the next request makes a new, empty one.
    EXPECT_FALSE(locator.get<PageCache>("secondary")->contains(QStringLiteral("fontfamily")));
}

}  // namespace
}  // namespace qv
