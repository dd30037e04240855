/*
 * Finds a name in a fixed table of English and Chinese navigation labels by a linear,
 * case-sensitive scan. Both functions share the lookup and read different columns.
 */
#include "core/l10n/nav_menu_label.h"

#include <QStringView>

namespace qv {

namespace {

struct NavLabel {
    const char16_t* name;
    const char16_t* en;
    const char16_t* zh;
};

constexpr NavLabel kLabels[] = {
    {u"home", u"home", u"首页"},
    {u"register", u"register", u"注册"},
    {u"account", u"account", u"帐号"},
    {u"config", u"setting", u"设置"},
    {u"help", u"help", u"帮助"},
    {u"crontab", u"crontab", u"定时任务"},
    {u"cronlog", u"cronlog", u"定时日志"},
    {u"quit", u"quit", u"退出"},
    {u"signup", u"signup", u"注册"},
    {u"signin", u"signin", u"登录"},
    {u"signout", u"signout", u"登出"},
    {u"forgot", u"forgot", u"找回帐户"},
    {u"passwd", u"passwd", u"密码更换"},
    {u"verifybyemail", u"verifyByEmail", u"邮件验证"},
    {u"closeaccount", u"closeAccount", u"关闭帐户"},
    {u"support", u"support", u"技术支持"},
    {u"profile", u"profile", u"个人资料"},
    {u"view", u"view", u"查阅"},
};

// Returned for any name that has no row, including MenuTool names such as "monitor".
constexpr NavLabel kOther = {u"other", u"other", u"其他"};

const NavLabel& labelOf(const QString& name)
{
    for (const NavLabel& label : kLabels) {
        // The comparison is exact UTF-16, so "Home" and the empty name both fall through to
        // kOther.
        if (QStringView(label.name) == name)
            return label;
    }
    return kOther;
}

}  // namespace

QString navMenuLabelEn(const QString& name)
{
    return QString::fromUtf16(labelOf(name).en);
}

QString navMenuLabelZh(const QString& name)
{
    return QString::fromUtf16(labelOf(name).zh);
}

}  // namespace qv
