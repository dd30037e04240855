/*
 * Drives RouterApp through its router, using a fake logger, clipboard and clock. The tests cover
 * start locations, go, push, pop and named navigation, and the guard that sends account pages to
 * /register when no user is signed in. They also cover pages that veto a pop, pages pushed without
 * a route, and the error page for unknown locations. Appearance changes of theme, locale and font
 * must keep the current page. A test can replace the page for any location through the factories
 * it passes; the other locations show the router's built-in pages.
 */
#include "core/router/router_app.h"

#include "core/logger/app_logger.h"
#include "core/router/error_alert.h"
#include "core/router/location.h"
#include "core/router/not_built_page.h"
#include "core/router/pop_veto.h"
#include "core/router/router_error_page.h"
#include "platform/clipboard/testing/fake_clipboard.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include "core/style/palettes.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The page's "source" parameter, "" when it has none.
QString sourceOf(const RouteMatch& match)
{
    // The key may be present with no value, so both the key and its optional are checked before
    // the value is read.
    const auto it = match.params.constFind(QStringLiteral("source"));
    return it != match.params.cend() && it->has_value() ? **it : QString();
}

class RouterAppTest : public ::testing::Test {
protected:
    // The sign-in check reads signedIn each time it is called, so a test can change the flag
    // between navigations and the router sees the new value.
    RouterAppServices services(QMap<QString, AppRouter::PageFactory> pages = {})
    {
        return {logger, clipboard, clock, true, [this] { return signedIn; }, std::move(pages)};
    }

    testing::FakeClock clock;
    AppLogger logger{{.useConsoleLogs = false}, clock};
    FakeClipboard clipboard;
    bool signedIn = false;
};

TEST_F(RouterAppTest, StartsAtTheSplashAndShowsNotBuiltPagesWithTheirTitle)
{
    RouterApp app(services(), {}, QStringLiteral("/splash"));
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/splash"));
    app.router().go(QStringLiteral("/plan"));
    auto* page = qobject_cast<NotBuiltPage*>(app.router().currentPage());
    ASSERT_NE(page, nullptr);
    // /plan has no page of its own, so the not-built page shows the route's title, Scheduler.
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), QStringLiteral("Scheduler"));
    app.resize(900, 600);
    testing::saveScreens(app, QStringLiteral("router-not-built"));
    // The Chinese screens leave the page in the locale it had.
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), QStringLiteral("Scheduler"));
}

TEST_F(RouterAppTest, AccountPagesNeedASignedInUserOnEveryNavigation)
{
    struct Case {
        const char* label;
        const char* location;
        bool push;
        bool signedIn;
        const char* expected;
    };
    // The guard covers /accountX as well as /account/profile, and pages outside it pass even when
    // no user is signed in.
    constexpr Case kCases[] = {
        {"go signed out", "/account/profile", false, false, "/register"},
        {"push signed out", "/accountX", true, false, "/register"},
        {"go signed in", "/account/profile", false, true, "/account/profile"},
        {"other pages", "/home", true, false, "/home"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // Each case sets the flag before it builds its own app, so the cases share no stack.
        signedIn = c.signedIn;
        RouterApp app(services(), {}, QStringLiteral("/home"));
        if (c.push)
            app.router().push(QString::fromLatin1(c.location));
        else
            app.router().go(QString::fromLatin1(c.location));
        EXPECT_EQ(app.router().currentLocation(), QString::fromLatin1(c.expected));
    }
}

TEST_F(RouterAppTest, GoingBackToAnAccountPageAfterSignOutRedirects)
{
    signedIn = true;
    // Starting at /account passes the guard while signed in; the pop after sign-out must check it
    // again.
    RouterApp app(services(), {}, QStringLiteral("/account"));
    app.router().push(QStringLiteral("/home"));
    signedIn = false;
    // Uncovering /account runs the guard once more, so the page gives way to /register.
    app.router().pop();
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/register"));
}

TEST_F(RouterAppTest, GroupChildStacksOverItsGroupAndPopReturnsThere)
{
    // Starting at a group child builds the group under it, hence a depth of 2.
    RouterApp app(services(), {}, QStringLiteral("/setting/font"));
    EXPECT_EQ(app.router().depth(), 2);
    std::optional<QVariant> result;
    // The callback receives the value handed to pop. The second pop, with no value, ends at the
    // group, which as the last page cannot be popped.
    app.router().push(QStringLiteral("/setting/plugin"), [&](const std::optional<QVariant>& r) { result = r; });
    app.router().pop(QVariant(7));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->toInt(), 7);
    app.router().pop();
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/setting"));
    EXPECT_FALSE(app.router().canPop());
}

// A page that asks before it goes: it refuses the pop, and pops itself once the user has agreed.
class AskingPage final : public QWidget, public PopVeto {
public:
    // Counts each question, so the test can show that popConfirmed never asks.
    bool allowPop() override
    {
        ++asked;
        return allow;
    }

    bool allow = false;
    int asked = 0;
};

TEST_F(RouterAppTest, APageMayRefuseToBePoppedUntilItHasAsked)
{
    AskingPage* asking = nullptr;
    RouterApp app(services({{QStringLiteral("/plan"), [&](const RouteMatch&) { return asking = new AskingPage; }}}), {},
                  QStringLiteral("/home"));
    std::vector<std::optional<QVariant>> results;
    app.router().push(QStringLiteral("/plan"), [&](const std::optional<QVariant>& r) { results.push_back(r); });
    ASSERT_NE(asking, nullptr);

    // A refused pop returns false, leaves the page on top and does not call the push's result
    // callback.
    EXPECT_FALSE(app.router().pop(QVariant(1)));
    EXPECT_EQ(asking->asked, 1);
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/plan"));
    EXPECT_EQ(app.router().currentPage(), asking);
    EXPECT_TRUE(results.empty());

    // popConfirmed skips allowPop, as the unchanged count below shows, and delivers 2 to the
    // callback.
    app.router().popConfirmed(QVariant(2));  // the user agreed
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/home"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->toInt(), 2);
    EXPECT_EQ(asking->asked, 1);

    // This push runs the factory again, which points asking at the new page, so allow is set on
    // the page now on top.
    app.router().push(QStringLiteral("/plan"));
    asking->allow = true;
    EXPECT_TRUE(app.router().pop());
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/home"));
    // Only /home is left, so the pop is refused.
    EXPECT_FALSE(app.router().pop());  // the last page stays
}

TEST_F(RouterAppTest, APageWithoutARouteIsPushedOverItsOpenerAndPoppedWithItsResult)
{
    RouterApp app(services({}), {}, QStringLiteral("/home"));
    QWidget* opener = app.router().currentPage();
    QPointer<QWidget> editor = new QWidget;
    std::vector<std::optional<QVariant>> results;
    // pushPage takes a widget with no route. The location stays the opener's while the depth grows
    // to 2.
    app.router().pushPage(editor, [&](const std::optional<QVariant>& r) { results.push_back(r); });

    EXPECT_EQ(app.router().currentPage(), editor.data());
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/home"));
    EXPECT_EQ(app.router().depth(), 2);

    EXPECT_TRUE(app.router().pop(QVariant(QStringLiteral("edited"))));
    EXPECT_EQ(app.router().currentPage(), opener);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->toString(), QStringLiteral("edited"));
    // The editor is deleted only once events run, so its deletion is deferred past the pop.
    testing::drainEvents();
    EXPECT_TRUE(editor.isNull());  // the router owned it
}

TEST_F(RouterAppTest, UnknownLocationShowsTheErrorPage)
{
    // The query of an unknown location makes no difference. The router can still reach a named
    // route from the error page.
    RouterApp app(services(), {}, QStringLiteral("/nowhere?x=1"));
    EXPECT_NE(qobject_cast<RouterErrorPage*>(app.router().currentPage()), nullptr);
    app.router().goNamed(QStringLiteral("mdview"));
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/mdview"));
}

TEST_F(RouterAppTest, AppearanceChangesKeepThePageAndStartNoSecondRun)
{
    int runs = 0;
    QString source;
    // The factory counts its runs, so a page rebuilt by an appearance change would show as a
    // second run.
    QMap<QString, AppRouter::PageFactory> pages{{QStringLiteral("/shortcut"), [&](const RouteMatch& match) {
                                                     ++runs;
                                                     source = sourceOf(match);
                                                     return new QLabel(QStringLiteral("quick actions"));
                                                 }}};
    RouterApp app(services(pages), {}, QStringLiteral("/splash"));
    const QStringList sources{QStringLiteral("/tmp/R&D/a+b #1.txt"), QStringLiteral("/tmp/%41")};
    // The factory receives the sources joined by newlines, with their &, +, # and % intact.
    app.openLaunchRequest(QStringLiteral("wipe"), sources);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(source, sources.join('\n'));
    QWidget* page = app.router().currentPage();

    // The theme changes first, then the locale becomes zh_CN, then a font family is set; none of
    // these may rebuild the page.
    app.setAppearance({ThemeMode::dark, std::nullopt, {}});
    app.setAppearance({ThemeMode::dark, AppLocale{QStringLiteral("zh"), QStringLiteral("CN")}, {}});
    app.setAppearance(
        {ThemeMode::dark, AppLocale{QStringLiteral("zh"), QStringLiteral("CN")}, {{}, QStringLiteral("Roboto")}});
    testing::drainEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app.router().currentPage(), page);
    // Under zh_CN the window title carries the Chinese name beside the Latin one.
    EXPECT_EQ(app.windowTitle(), QStringLiteral("Quarvello-夸维洛"));
    EXPECT_TRUE(app.font().families().startsWith(QStringLiteral("Roboto")));
    // The palette is application-wide, so the light theme is put back for the tests that follow.
    app.setAppearance({ThemeMode::light, std::nullopt, {}});
}

TEST_F(RouterAppTest, TheSystemThemeFollowsThePlatformWhateverPaletteWasSetBefore)
{
    // The test platform's scheme is light; a host may have set either palette before.
    for (PaletteMode before : {PaletteMode::dark, PaletteMode::light, PaletteMode::dark}) {
        // The palette set before is dark, light and dark again, so each case starts from the
        // palette the one before it left behind.
        SCOPED_TRACE(before == PaletteMode::dark ? "dark before" : "light before");
        applyPalette(*qApp, before);
        // The system theme resolves to the platform's light scheme at construction, and again
        // after an explicit dark theme.
        RouterApp app(services(), {ThemeMode::system, std::nullopt, {}}, QStringLiteral("/splash"));
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), lightPalette().color(QPalette::Window));
        app.setAppearance({ThemeMode::dark, std::nullopt, {}});
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
        app.setAppearance({ThemeMode::system, std::nullopt, {}});
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), lightPalette().color(QPalette::Window));
    }
}

TEST_F(RouterAppTest, NotBuiltPageRetranslatesInPlace)
{
    RouterApp app(services(), {}, QStringLiteral("/home"));
    QWidget* page = app.router().currentPage();
    // The not-built page on /home swaps its title for the Chinese one in place; the same widget is
    // checked after the change.
    app.setAppearance({ThemeMode::system, AppLocale{QStringLiteral("zh"), QStringLiteral("CN")}, {}});
    testing::drainEvents();
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), QStringLiteral("首页"));
}

TEST_F(RouterAppTest, UnknownFontFamilyGoesToTheLog)
{
    // A family that is not installed goes to the error alert, with the thrown message after
    // "RouterApp, font:".
    RouterApp app(services(), {ThemeMode::light, std::nullopt, {{}, QStringLiteral("Nosuch Sans")}},
                  QStringLiteral("/home"));
    testing::drainEvents();
    EXPECT_EQ(app.errorAlert().message(),
              QStringLiteral("RouterApp, font: No font family by name 'Nosuch Sans' was found."));
}

TEST_F(RouterAppTest, ErrorsPopUpWithACopyAction)
{
    RouterApp app(services(), {}, QStringLiteral("/home"));
    app.resize(900, 600);
    app.show();
    // An info entry never reaches the alert; a handled error does, as "context: message".
    logger.info(QStringLiteral("not an error"));
    EXPECT_EQ(app.errorAlert().message(), QString());
    logger.handle(QStringLiteral("disk full"), {}, QStringLiteral("saving the job"));
    testing::drainEvents();
    EXPECT_EQ(app.errorAlert().message(), QStringLiteral("saving the job: disk full"));
    // The copy button puts the alert's text on the fake clipboard.
    app.errorAlert().findChild<QPushButton*>(QStringLiteral("errorAlertCopy"))->click();
    EXPECT_EQ(clipboard.heldText, QStringLiteral("saving the job: disk full"));
    testing::saveScreens(app, QStringLiteral("router-error-alert"));
}

}  // namespace
}  // namespace qv
