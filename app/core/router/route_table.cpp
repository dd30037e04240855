/*
 * Builds the route table once from four row builders and looks routes up in it. group rows have no
 * name or parent, child rows take their path as name, setting rows add a menu item and Chinese
 * label, and page rows carry an explicit name. All lookups scan the table in order and return the
 * first match, as a pointer into the static table.
 */
#include "core/router/route_table.h"

#include "core/router/route_paths.h"

namespace qv {

namespace {

// A group row has an empty name, so findRouteByName never returns it; it has no parameters and no
// menu item.
RouteSpec group(QLatin1String path, const char* en, const char* zh)
{
    return {path, {}, {}, QString::fromUtf8(en), QString::fromUtf8(zh), {}, {}, {}};
}

// A child's name is its full path, for example "/register/signin".
RouteSpec child(QLatin1String path, QLatin1String parent, const char* en, const char* zh,
                std::vector<QueryParam> params = {})
{
    return {path, path, parent, QString::fromUtf8(en), QString::fromUtf8(zh), std::move(params), {}, {}};
}

// A child of "/setting" that the settings menu leads to through `item`, labelled `labelZh` in Chinese.
RouteSpec setting(QLatin1String path, const char* en, const char* zh, MenuTool item, const char* labelZh)
{
    RouteSpec row = child(path, routes::kSetting, en, zh);
    row.menuItem = item;
    row.menuLabelZh = QString::fromUtf8(labelZh);
    return row;
}

// The start and splash rows pass "" as name, which findRouteByName treats as no name.
RouteSpec page(QLatin1String path, const char* name, const char* en, const char* zh,
               std::vector<QueryParam> params = {})
{
    return {path, QString::fromUtf8(name), {}, QString::fromUtf8(en), QString::fromUtf8(zh), std::move(params), {}, {}};
}

std::vector<RouteSpec> makeTable()
{
    using namespace routes;
    // Sign-in's email and redirecto have no absent value, so a location lacking them gives the
    // page none.
    const QueryParam email{QStringLiteral("email"), std::nullopt};
    const QueryParam redirecto{QStringLiteral("redirecto"), std::nullopt};
    // Row order is lookup order: a path or name listed twice would resolve to its first row.
    return {
        group(kSetting, "Settings", "设置"),
        setting(kSettingSysinfo, "System information", "系统信息", MenuTool::sysinfo, "系统"),
        setting(kSettingMonitor, "Monitor", "监控", MenuTool::monitor, "监控"),
        setting(kSettingLocale, "Language", "语言", MenuTool::language, "语言"),
        setting(kSettingFont, "Font", "字体", MenuTool::fontfamily, "字体"),
        setting(kSettingNightLight, "Night light", "夜间模式", MenuTool::nightlight, "深浅"),
        setting(kSettingPlugin, "Plugins", "插件", MenuTool::plugin, "插件"),
        group(kRegister, "Registration", "注册"),
        child(kRegisterSignIn, kRegister, "Sign in", "登录", {email, redirecto}),
        child(kRegisterSignUp, kRegister, "Sign up", "注册账号"),
        child(kRegisterForgot, kRegister, "Forgot password", "忘记密码"),
        child(kRegisterActivation, kRegister, "Activation", "激活"),
        group(kAccount, "Personal centre", "个人中心"),
        child(kAccountPasswd, kAccount, "Change password", "修改密码"),
        child(kAccountProfile, kAccount, "Profile", "个人资料"),
        child(kAccountSupport, kAccount, "Support", "支持"),
        page(kStart, "", "Quarvello", "Quarvello"),
        page(kSplash, "", "Quarvello", "Quarvello"),
        page(kEula, "eula", "User agreement", "用户协议"),
        page(kHome, "home", "Home", "首页"),
        page(kShortcut, "shortcut", "Quick actions", "快捷操作",
             {{QStringLiteral("action"), std::nullopt}, {QStringLiteral("source"), std::nullopt}}),
        page(kPlan, "plan", "Scheduler", "计划任务"),
        page(kMdview, "mdview", "Document", "文档",
             {{QStringLiteral("url"), QString()}, {QStringLiteral("rtn"), QStringLiteral("home")}}),
    };
}

}  // namespace

const std::vector<RouteSpec>& routeTable()
{
    // A function-local static is built on the first call, and C++ makes that initialisation run
    // once even across threads; pointers into it stay valid until exit.
    static const std::vector<RouteSpec> table = makeTable();
    return table;
}

const RouteSpec* findRouteByPath(const QString& path)
{
    for (const RouteSpec& route : routeTable())
        if (route.path == path)
            return &route;
    return nullptr;
}

const RouteSpec* findRouteByName(const QString& name)
{
    // Needed because group, start and splash rows all have an empty name, so an empty query would
    // otherwise match the first group.
    if (name.isEmpty())
        return nullptr;
    for (const RouteSpec& route : routeTable())
        if (route.name == name)
            return &route;
    return nullptr;
}

// Only setting rows carry a menu item, and groups have an empty parent, so ("/setting",
// MenuTool::fontfamily) finds the font row and any other parent finds nothing.
const RouteSpec* findRouteByMenuItem(const QString& parent, MenuTool item)
{
    for (const RouteSpec& route : routeTable())
        if (route.parent == parent && route.menuItem == item)
            return &route;
    return nullptr;
}

}  // namespace qv
