/*
 * Checks the router's location helpers. launchLocation builds a /shortcut query from an action and
 * source paths, and matchLocation must parse it back exactly. Parameters a location leaves out
 * fall back to the route's own values. The route table keeps groups first and names each child by
 * its full path, and each settings menu item leads back to its own row.
 */
#include "core/router/location.h"
#include "core/router/route_match.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The parameter's value, or "<none>" when the page gets none.
QString param(const RouteMatch& match, const char* name)
{
    // A key missing from params gives an empty optional, and a key present with no value is also
    // empty, so both print as the marker.
    return match.params.value(QString::fromLatin1(name)).value_or(QStringLiteral("<none>"));
}

struct LaunchCase {
    const char* label;
    const char* action;
    QStringList sources;
};

TEST(LaunchLocationTest, ActionAndSourcesArriveExactly)
{
    // The cases carry characters a query treats specially (&, +, #, %, ?, =) and non-ASCII text,
    // all of which must come back untouched.
    const LaunchCase kCases[] = {
        {"two sources", "list", {QStringLiteral("C:\\a"), QStringLiteral("C:\\b")}},
        {"windows path with markers", "wipe", {QStringLiteral("C:\\R&D\\a+b #1.txt")}},
        {"posix path with markers", "clean", {QStringLiteral("/tmp/R&D/a+b #1.txt")}},
        {"encoded-looking text", "rmdir", {QStringLiteral("/tmp/%41%20x"), QStringLiteral("/tmp/q?x=1&y")}},
        {"spaces and unicode", "list", {QStringLiteral("/home/u/目录 one/b=c")}},
    };
    for (const LaunchCase& c : kCases) {
        SCOPED_TRACE(c.label);
        const QString location = launchLocation(QString::fromUtf8(c.action), c.sources);
        // Only the prefix is fixed, so launchLocation may encode the sources in any way that
        // matchLocation reverses.
        ASSERT_TRUE(location.startsWith(QStringLiteral("/shortcut?action=")));
        const auto match = matchLocation(location);
        ASSERT_TRUE(match);
        EXPECT_EQ(match->route->name, QStringLiteral("shortcut"));
        EXPECT_EQ(param(*match, "action"), QString::fromUtf8(c.action));
        // Several sources arrive as one source parameter joined by newlines: C:\a and C:\b come
        // back as "C:\a\nC:\b".
        EXPECT_EQ(param(*match, "source"), c.sources.join('\n'));
    }
}

TEST(LaunchLocationTest, NoActionOrNoSourcesStartsAtTheSplash)
{
    // An empty action or an empty source list is each enough on its own to start at the splash
    // page.
    EXPECT_EQ(launchLocation(QString(), {QStringLiteral("/a")}), QStringLiteral("/splash"));
    EXPECT_EQ(launchLocation(QStringLiteral("list"), {}), QStringLiteral("/splash"));
}

TEST(RouteMatchTest, AbsentParametersTakeTheRoutesValues)
{
    const auto mdview = matchLocation(QStringLiteral("/mdview"));
    ASSERT_TRUE(mdview);
    // The bare /mdview carries no query, so the empty url and the rtn of home come from the route,
    // not from the location.
    EXPECT_EQ(param(*mdview, "url"), QString());
    EXPECT_EQ(param(*mdview, "rtn"), QStringLiteral("home"));

    const auto signin = matchLocation(QStringLiteral("/register/signin?email=a%40b.c"));
    ASSERT_TRUE(signin);
    EXPECT_EQ(param(*signin, "email"), QStringLiteral("a@b.c"));
    // The route gives redirecto no value, so it stays absent rather than empty.
    EXPECT_EQ(param(*signin, "redirecto"), QStringLiteral("<none>"));

    // Matching goes by whole path: /settings is no route although /setting is, while /setting with
    // a trailing slash still matches.
    EXPECT_FALSE(matchLocation(QStringLiteral("/nowhere")));
    EXPECT_FALSE(matchLocation(QStringLiteral("/settings")));
    ASSERT_TRUE(matchLocation(QStringLiteral("/setting/")));
}

TEST(RouteTableTest, GroupsComeFirstAndChildrenAreNamedByTheirFullPath)
{
    const auto& table = routeTable();
    // Fixed positions pin the order: /setting first, /register at index 7, /account at 12 and
    // mdview last, out of 23 rows.
    ASSERT_EQ(table.size(), 23u);
    EXPECT_EQ(table.front().path, QStringLiteral("/setting"));
    EXPECT_EQ(table[7].path, QStringLiteral("/register"));
    EXPECT_EQ(table[12].path, QStringLiteral("/account"));
    EXPECT_EQ(table.back().name, QStringLiteral("mdview"));
    for (const RouteSpec& route : table) {
        SCOPED_TRACE(route.path.toStdString());
        // A row with a parent is a child, and its name is its full path, which the name lookup
        // below relies on.
        if (!route.parent.isEmpty()) {
            EXPECT_EQ(route.name, route.path);
        }
    }
    EXPECT_EQ(findRouteByName(QStringLiteral("/setting/demomonitor"))->path, QStringLiteral("/setting/demomonitor"));
    // An empty name finds no row.
    EXPECT_EQ(findRouteByName(QString()), nullptr);
}

TEST(RouteTableTest, EachSettingsMenuItemLeadsToItsOwnRowAndNoOtherGroupHasOne)
{
    int items = 0;
    for (const RouteSpec& route : routeTable()) {
        SCOPED_TRACE(route.path.toStdString());
        // A row without a menu item must also have no Chinese label, so a label never appears
        // without its item.
        if (!route.menuItem) {
            EXPECT_TRUE(route.menuLabelZh.isEmpty());
            continue;
        }
        ++items;
        EXPECT_EQ(route.parent, QStringLiteral("/setting"));
        EXPECT_FALSE(route.menuLabelZh.isEmpty());
        // The lookup by group and item must return this very row, so no two rows of a group share
        // an item.
        EXPECT_EQ(findRouteByMenuItem(route.parent, *route.menuItem), &route);
    }
    // Six settings rows carry an item. help is an item with no row, and any group other than
    // /setting finds nothing, even for monitor.
    EXPECT_EQ(items, 6);
    EXPECT_EQ(findRouteByMenuItem(QStringLiteral("/setting"), MenuTool::monitor)->path,
              QStringLiteral("/setting/demomonitor"));
    EXPECT_EQ(findRouteByMenuItem(QStringLiteral("/setting"), MenuTool::help), nullptr);
    EXPECT_EQ(findRouteByMenuItem(QStringLiteral("/account"), MenuTool::monitor), nullptr);
}

}  // namespace
}  // namespace qv
