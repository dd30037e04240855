#include "core/router/route_table.h"

namespace qv {

namespace {

RouteSpec group(const char* path, const char* en, const char* zh)
{
    return {QString::fromUtf8(path), {}, {}, QString::fromUtf8(en), QString::fromUtf8(zh), {}};
}

RouteSpec child(const char* parent, const char* word, const char* en, const char* zh,
                std::vector<QueryParam> params = {})
{
    const QString path = QString::fromUtf8(parent) + QLatin1Char('/') + QString::fromUtf8(word);
    return {path, path, QString::fromUtf8(parent), QString::fromUtf8(en), QString::fromUtf8(zh), std::move(params)};
}

RouteSpec page(const char* path, const char* name, const char* en, const char* zh,
               std::vector<QueryParam> params = {})
{
    return {QString::fromUtf8(path), QString::fromUtf8(name), {}, QString::fromUtf8(en), QString::fromUtf8(zh),
            std::move(params)};
}

std::vector<RouteSpec> makeTable()
{
    const QueryParam email{QStringLiteral("email"), std::nullopt};
    const QueryParam redirecto{QStringLiteral("redirecto"), std::nullopt};
    return {
        group("/setting", "Settings", "设置"),
        child("/setting", "sysinfo", "System information", "系统信息"),
        child("/setting", "nightlight", "Night light", "夜间模式"),
        child("/setting", "locale", "Language", "语言"),
        child("/setting", "font", "Font", "字体"),
        child("/setting", "demomonitor", "Monitor", "监控"),
        child("/setting", "plugin", "Plugins", "插件"),
        group("/register", "Registration", "注册"),
        child("/register", "signin", "Sign in", "登录", {email, redirecto}),
        child("/register", "signup", "Sign up", "注册账号"),
        child("/register", "forgot", "Forgot password", "忘记密码"),
        child("/register", "activation", "Activation", "激活"),
        group("/account", "Personal centre", "个人中心"),
        child("/account", "passwd", "Change password", "修改密码"),
        child("/account", "profile", "Profile", "个人资料"),
        child("/account", "support", "Support", "支持"),
        page("/", "", "Quarvello", "Quarvello"),
        page("/splash", "", "Quarvello", "Quarvello"),
        page("/eula", "eula", "User agreement", "用户协议"),
        page("/home", "home", "Home", "首页"),
        page("/shortcut", "shortcut", "Quick actions", "快捷操作",
             {{QStringLiteral("action"), std::nullopt}, {QStringLiteral("source"), std::nullopt}}),
        page("/plan", "plan", "Scheduler", "计划任务"),
        page("/mdview", "mdview", "Document", "文档",
             {{QStringLiteral("url"), QString()}, {QStringLiteral("rtn"), QStringLiteral("home")}}),
    };
}

}  // namespace

const std::vector<RouteSpec>& routeTable()
{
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
    if (name.isEmpty())
        return nullptr;
    for (const RouteSpec& route : routeTable())
        if (route.name == name)
            return &route;
    return nullptr;
}

}  // namespace qv
