/*
 * Tests the logical width and breakpoint mapping, AppFrame's placement of its content, and how
 * resolveTextTheme picks a family or throws.
 */
#include "core/router/app_frame.h"
#include "core/router/text_theme.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AppFrameTest, LogicalWidthFollowsTheBreakpoints)
{
    struct Case {
        int real;
        bool desktop;
        int logical;
        const char* breakpoint;
    };
    // A desktop below 768 is raised to 768 and a mobile keeps 700; 769 to 1024 become 1024 either
    // way, 1025 becomes 1280, and widths above 1280 stay as they are (1600 is HD).
    constexpr Case kCases[] = {
        {700, true, 768, "MOBILE"},    {700, false, 700, "MOBILE"},   {768, true, 768, "MOBILE"},
        {769, true, 1024, "TABLET"},   {900, true, 1024, "TABLET"},   {900, false, 1024, "TABLET"},
        {1025, true, 1280, "DESKTOP"}, {1280, true, 1280, "DESKTOP"}, {1600, true, 1600, "HD"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.real);
        EXPECT_EQ(logicalWidthFor(c.real, c.desktop), c.logical);
        // The breakpoint is taken from the logical width, not the real one.
        EXPECT_EQ(breakpointFor(logicalWidthFor(c.real, c.desktop)), QString::fromLatin1(c.breakpoint));
    }
}

TEST(AppFrameTest, ContentIsLimitedAndCentredAtTheTop)
{
    AppFrame desktop(new QLabel(QStringLiteral("page")), true);
    desktop.resize(1600, 600);
    desktop.show();
    // 1600 wide gives content 1280 wide, centred: (1600 − 1280) / 2 = 160.
    EXPECT_EQ(desktop.content()->geometry(), QRect(160, 0, 1280, 600));
    EXPECT_EQ(desktop.breakpoint(), QStringLiteral("HD"));

    AppFrame mobile(new QLabel(QStringLiteral("page")), false);
    mobile.resize(1000, 600);
    mobile.show();
    // A 1000-wide mobile frame gives content 768 wide: (1000 − 768) / 2 = 116.
    EXPECT_EQ(mobile.content()->geometry(), QRect(116, 0, 768, 600));
}

TEST(TextThemeTest, RobotoForItsLanguagesAndTheStoredFamilyOtherwise)
{
    const QStringList installed{QStringLiteral("Roboto"), QStringLiteral("Noto Serif")};
    const TextTheme roboto{QStringLiteral("Roboto"), {QStringLiteral("Droid Sans Fallback")}};
    struct Case {
        const char* label;
        QString family;
        QStringList fallback;
        std::optional<QString> language;
        std::optional<TextTheme> expected;
    };
    // Without a stored family, en, zh and no locale get the default theme and fr gets none; a
    // fallback alone gives none, and an installed stored family is kept with its stored fallback.
    const Case kCases[] = {
        {"en without font", {}, {}, QStringLiteral("en"), roboto},
        {"zh without font", {}, {}, QStringLiteral("zh"), roboto},
        {"fr without font", {}, {}, QStringLiteral("fr"), std::nullopt},
        {"no locale, no font", {}, {}, std::nullopt, roboto},
        {"no locale, only a fallback", {}, {QStringLiteral("Noto Serif")}, std::nullopt, std::nullopt},
        {"stored family",
         QStringLiteral("Noto Serif"),
         {QStringLiteral("Roboto")},
         QStringLiteral("en"),
         TextTheme{QStringLiteral("Noto Serif"), {QStringLiteral("Roboto")}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(resolveTextTheme(c.family, c.fallback, c.language, installed), c.expected);
    }
}

TEST(TextThemeTest, UnknownFamilyIsAnError)
{
    // FAIL runs only if no exception is thrown; the message must quote the unknown family.
    try {
        resolveTextTheme(QStringLiteral("Nosuch Sans"), {}, QStringLiteral("en"), {QStringLiteral("Roboto")});
        FAIL() << "no error";
    } catch (const UnknownFontFamilyError& error) {
        EXPECT_STREQ(error.what(), "No font family by name 'Nosuch Sans' was found.");
    }
}

}  // namespace
}  // namespace qv
