/*
 * Tests five things: locales resolve to texts by language alone; an unsupported locale raises the
 * load error naming its tag; each object's kind picks both texts and navigation labels; widgets
 * follow their parent's locale and fall back to English; and Qt's own translations load only for
 * Chinese.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/toolkit_translations.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AppLocalizationsTest, LocalesResolveByLanguageWhateverTheCountry)
{
    struct Case {
        const char* locale;
        bool supported;
        const char* localeName;  // of the texts, when supported
    };
    // Country variants of both languages must land on the same object. "fr" checks only the false
    // side, because looking it up would throw.
    constexpr Case kCases[] = {
        {"zh_TW", true, "zh"}, {"zh_CN", true, "zh"}, {"zh", true, "zh"},
        {"en_US", true, "en"}, {"en_GB", true, "en"}, {"fr", false, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(isSupported(locale), c.supported);
        if (c.supported) {
            EXPECT_EQ(lookupAppLocalizations(locale).localeName(), QString::fromLatin1(c.localeName));
        }
    }
}

TEST(AppLocalizationsTest, UnsupportedLocaleRaisesTheLoadError)
{
    try {
        lookupAppLocalizations(QLocale(QStringLiteral("fr")));
        FAIL() << "no error";
    } catch (const UnsupportedLocaleError& error) {
        const std::string text = error.what();
        const std::string start =
            "AppLocalizations.delegate failed to load unsupported locale \"fr\". This is likely an issue with the "
            "localizations generation tool.";
        // Only the first two sentences are compared, so the closing request for a report can
        // change without breaking the test.
        EXPECT_EQ(text.substr(0, start.size()), start);
        EXPECT_GT(text.size(), start.size() + 1);  // the sentence asking for a report follows
    }
}

TEST(AppLocalizationsTest, KindPicksTheTextAndTheNavigationLabels)
{
    const AppLocalizations& en = lookupAppLocalizations(QLocale(QStringLiteral("en_US")));
    const AppLocalizations& zh = lookupAppLocalizations(QLocale(QStringLiteral("zh_TW")));
    EXPECT_EQ(en.pick(QStringLiteral("Monitor"), QStringLiteral("监控")), QStringLiteral("Monitor"));
    EXPECT_EQ(zh.pick(QStringLiteral("Monitor"), QStringLiteral("监控")), QStringLiteral("监控"));
    EXPECT_EQ(en.navMenuLabel(QStringLiteral("config")), QStringLiteral("setting"));
    EXPECT_EQ(zh.navMenuLabel(QStringLiteral("config")), QStringLiteral("设置"));
}

TEST(AppLocalizationsTest, WidgetsTakeTheTextsOfTheNearestLocale)
{
    QWidget root;
    root.setLocale(QLocale(QStringLiteral("zh_TW")));
    // The page sets no locale of its own, so Qt gives it the parent's. A later change to the
    // root's locale reaches it as well.
    QWidget page(&root);
    EXPECT_EQ(appLocalizationsOf(page).kind(), AppLocalizations::Kind::zh);

    root.setLocale(QLocale(QStringLiteral("de_DE")));  // no texts: English
    EXPECT_EQ(appLocalizationsOf(page).kind(), AppLocalizations::Kind::en);
}

TEST(AppLocalizationsTest, QtTextsAreTranslatedOnlyForChinese)
{
    EXPECT_EQ(loadToolkitTranslations(QLocale(QStringLiteral("en_US"))), nullptr);
    const auto zh = loadToolkitTranslations(QLocale(QStringLiteral("zh_CN")));
    // Skipped rather than failed where the Qt install has no Chinese qtbase catalog, because
    // loadToolkitTranslations then returns none.
    if (!zh)
        GTEST_SKIP() << "Qt's Chinese translations are not installed";
    EXPECT_FALSE(zh->isEmpty());
}

}  // namespace
}  // namespace qv
