/*
 * Tests the registration helpers through tables of cases: e-mail domain suggestions and
 * completion, the domain list read from stored metadata, the day count and welcome text for
 * signed-in and signed-out users, and which welcome-text links resolve to a route. Each loop uses
 * SCOPED_TRACE, so a failing expectation names the input that caused it.
 */
#include "core/l10n/app_localizations.h"
#include "core/preferences/preference_store.h"
#include "online/account_controls/email_domains.h"
#include "online/auth/user_auth_state.h"
#include "online/register/welcome_text.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(EmailDomains, SuggestionsFollowTheTextAfterTheFirstAt)
{
    // "Outlook.com" keeps its capital so that the "ana@OUT" case shows matching ignores case and
    // the suggestion comes back spelled as listed.
    const QStringList domains{QStringLiteral("gmail.com"), QStringLiteral("Outlook.com"), QStringLiteral("qq.com"),
                              QStringLiteral("163.com")};
    struct Case {
        const char* typed;
        QStringList offered;
    };
    // Without an "@" nothing is offered, a bare "@" offers the whole list in its order, and text
    // after the first "@" that fits no domain ("q@x", "zz") offers nothing.
    const Case kCases[] = {
        {"ana", {}},
        {"ana@", domains},
        {"ana@g", {QStringLiteral("gmail.com")}},
        {"ana@OUT", {QStringLiteral("Outlook.com")}},
        {"ana@q@x", {}},
        {"ana@zz", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(suggestEmailDomains(QString::fromUtf8(c.typed), domains), c.offered);
    }
    EXPECT_EQ(applyEmailDomain(QStringLiteral("ana@gm"), QStringLiteral("gmail.com")), QStringLiteral("ana@gmail.com"));
    EXPECT_EQ(applyEmailDomain(QStringLiteral("ana@b@c"), QStringLiteral("qq.com")), QStringLiteral("ana@qq.com"));
}

TEST(EmailDomains, TheMetadataListReplacesTheBuiltInOneInItsOrder)
{
    QTemporaryDir dir;
    // The store lives in a fresh temporary directory, so no preference from another run can change
    // the results, and the directory is removed with `dir`.
    PreferenceStore prefs(dir.filePath(QStringLiteral("prefs.ini")));
    struct Case {
        const char* metadata;
        QStringList domains;
    };
    // Empty text, text that is not JSON, a missing "maildomain" or an array there all fall back to
    // the built-in list. An object's keys become the list in document order ("zeta.test" before
    // "alpha.test"), and an empty object gives an empty list rather than the fallback.
    const Case kCases[] = {
        {"", builtInMailDomains()},
        {R"({"maildomain":{"zeta.test":1,"alpha.test":2}})",
         {QStringLiteral("zeta.test"), QStringLiteral("alpha.test")}},
        {R"({"maildomain":{}})", {}},
        {R"({"maildomain":["a.test"]})", builtInMailDomains()},
        {R"({"version":{}})", builtInMailDomains()},
        {"not json", builtInMailDomains()},
    };
    EXPECT_EQ(builtInMailDomains().size(), 10);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.metadata);
        // Every case overwrites the same key, so an earlier case cannot leak into a later one.
        prefs.writeText(QStringLiteral("matedata"), QString::fromUtf8(c.metadata));
        EXPECT_EQ(mailDomains(prefs), c.domains);
    }
}

TEST(WelcomeText, SignedInCountsTheDaysTogether)
{
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 0));
    struct Case {
        const char* ctime;
        std::optional<qint64> days;
    };
    // Against `now`, 23 hours earlier gives 0 and exactly 24 hours earlier gives 1. A space in
    // place of "T" still parses and gives 30. A creation time a day after `now` gives -1, and text
    // that is no date gives none.
    const Case kCases[] = {
        {"2026-01-04T10:00:00", 0},  {"2026-01-04T09:00:00", 1},  {"2025-12-06 09:00:00", 30},
        {"2026-01-06T09:00:00", -1}, {"yesterday", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.ctime);
        EXPECT_EQ(daysSinceAccountCreated(QString::fromUtf8(c.ctime), now), c.days);
    }

    // The account record sits under "dat" in the signed-in data, which is where
    // registrationWelcomeText reads the address and creation time.
    const QJsonObject dat{{"email", "ana@example.test"}, {"ctime", "2026-01-04T10:00:00"}};
    const UserAuthState signedIn = UserAuthSignedIn(QJsonObject{{"dat", dat}}, QStringLiteral("Bearer x"));
    const AppLocalizationsEn en;
    const AppLocalizationsZh zh;
    // The creation time appears exactly as stored, and 23 hours before `now` counts as 0 days.
    EXPECT_EQ(registrationWelcomeText(signedIn, &en, now),
              QStringLiteral("Welcome ana@example.test, \n We met on 2026-01-04T10:00:00, \n Together for 0 days, \n "
                             "Thank you for being with me all the way."));
    EXPECT_EQ(registrationWelcomeText(signedIn, &zh, now),
              QStringLiteral(
                  "欢迎你：ana@example.test, \n 你我相识于2026-01-04T10:00:00， \n 0天的相伴，\n 感谢一路上有你。"));
    // Signed out, the text is the invitation markdown; only its heading is checked.
    EXPECT_TRUE(
        registrationWelcomeText(UserAuthSignedOut(), &en, now).startsWith(QStringLiteral("#### **Welcome**! \n\n")));
    EXPECT_TRUE(
        registrationWelcomeText(UserAuthSignedOut(), &zh, now).startsWith(QStringLiteral("#### **欢迎您的到来**！\n")));
    // Without localizations the result is empty whatever the sign-in state.
    EXPECT_EQ(registrationWelcomeText(UserAuthSignedOut(), nullptr, now), QString());
}

TEST(WelcomeText, OnlyTheRegistrationLinksLeadAnywhere)
{
    struct Case {
        const char* link;
        const char* name;  // nullptr: ignored
        QMap<QString, QString> query;
    };
    const Case kCases[] = {
        {"/register/signup", "/register/signup", {}},
        {"/register/activation?redirect=/register/signin",
         "/register/activation",
         {{QStringLiteral("redirect"), QStringLiteral("/register/signin")}}},
        {"/register/signin?email=a%40b.test",
         "/register/signin",
         {{QStringLiteral("email"), QStringLiteral("a@b.test")}}},
        {"/account", nullptr, {}},
        {"https://elsewhere.test/", nullptr, {}},
        {"", nullptr, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.link);
        const std::optional<RouteLink> route = followRegistrationLink(QString::fromUtf8(c.link));
        ASSERT_EQ(route.has_value(), c.name != nullptr);
        if (route) {
            EXPECT_EQ(route->name, QString::fromUtf8(c.name));
            EXPECT_EQ(route->query, c.query);
        }
    }
}

}  // namespace
}  // namespace qv
