/*
 * Builds the registration page's markdown in English or Chinese. Signed-out users get a fixed
 * invitation whose links are registration route paths. Signed-in users get a template whose
 * placeholders are filled from the account record and a day count. followRegistrationLink maps the
 * invitation's links back to a route name and its query.
 */
#include "online/register/welcome_text.h"

#include "core/l10n/app_localizations.h"
#include "core/router/route_paths.h"
#include "online/auth/user_auth_state.h"

#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace qv {

namespace {

// <email>, <ctime> and <N> stand for the signed-in user's address, creation time and days.
const char16_t kSignedInEn[] =
    u"Welcome <email>, \n"
    u" We met on <ctime>, \n"
    u" Together for <N> days, \n"
    u" Thank you for being with me all the way.";
const char16_t kSignedInZh[] =
    u"欢迎你：<email>, \n"
    u" 你我相识于<ctime>， \n"
    u" <N>天的相伴，\n"
    u" 感谢一路上有你。";
// The link targets here are the paths that followRegistrationLink recognises; the activation link
// carries a "redirect" query that comes back decoded in RouteLink::query.
const char16_t kWelcomeEn[] =
    u"#### **Welcome**! \n"
    u"\n"
    u" When you register or log in using your email address, our communication begins. \n"
    u"\n"
    u"💡No need to register again. One account, easy login to [Ulo] and [Quarvello]. \n"
    u"\n"
    u" Please choose one of the following options to start using our services: \n"
    u"\n"
    u"- **Register:** \n"
    u" Join our community in just a few steps. Enter your email address, [Sign Up Now](/register/signup)! After registering, please check your email for the activation code to complete your [Account Activation](/register/activation?redirect=/register/signin). \n"
    u"\n"
    u"- **Log In:** \n"
    u" Already a member? Enter your account credentials to [Log In Directly](/register/signin). \n"
    u"\n"
    u"- **Forgot Password:** \n"
    u" Forgot your password? No worries. Enter your registered email, and we''ll send you a [Password Reset](/register/forgot) instructions.";
const char16_t kWelcomeZh[] =
    u"#### **欢迎您的到来**！\n"
    u"*当您使用您的电子邮件地址进行注册或登录时，我们的交流就开始了。* \n"
    u"💡无需重复注册，一个帐户，轻松登录[Ulo]和[Quarvello]。\n"
    u"\n"
    u"请您选择以下操作之一，开始使用我们的服务： \n"
    u"- **注册**： \n"
    u"只需几步即可加入我们的社区。填写您的电子邮件地址，[立即注册](/register/signup)！注册后请查收您的邮箱，输入邮箱激活码完成[帐户激活](/register/activation?redirect=/register/signin)。 \n"
    u"- **登录**： \n"
    u"已经是我们的会员？请输入您的账号和密码[直接登录](/register/signin)。 \n"
    u"- **找回密码**： \n"
    u"忘记了密码？别担心，输入您的注册邮箱，我们将发送[重置密码](/register/forgot)给您更换。";

// 86,400 seconds times 1,000,000.
constexpr qint64 kMicrosecondsPerDay = 86'400'000'000;

}  // namespace

std::optional<qint64> daysSinceAccountCreated(const QString& ctime, const QDateTime& now)
{
    // Three parses are tried in order: ISO with milliseconds, plain ISO, then ISO with spaces
    // turned into "T", so "2025-12-06 09:00:00"-style text is read too.
    QDateTime created = QDateTime::fromString(ctime, Qt::ISODateWithMs);
    if (!created.isValid())
        created = QDateTime::fromString(ctime, Qt::ISODate);
    if (!created.isValid())
        created = QDateTime::fromString(QString(ctime).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!created.isValid())
        return std::nullopt;
    // msecsTo is signed, and the integer division truncates toward zero. A span of 23 hours is
    // 82,800,000,000 µs, which gives 0 days; a creation time one day after `now` gives -1.
    const qint64 microseconds = created.msecsTo(now) * 1000;
    return microseconds / kMicrosecondsPerDay;
}

QString registrationWelcomeText(const UserAuthState& state, const AppLocalizations* texts, const QDateTime& now)
{
    if (!texts)
        return {};
    // Any kind other than zh gets the English text.
    const bool chinese = texts->kind() == AppLocalizations::Kind::zh;
    if (!state.isSignedIn())
        return QString::fromUtf16(chinese ? kWelcomeZh : kWelcomeEn);
    // Missing data or a missing "dat" gives an empty object. Email and creation time then become
    // empty strings, and the day count becomes "?".
    const QJsonObject dat = state.data.value_or(QJsonObject()).value(QStringLiteral("dat")).toObject();
    const QString email = dat.value(QStringLiteral("email")).toString();
    const QString ctime = dat.value(QStringLiteral("ctime")).toString();
    const std::optional<qint64> days = daysSinceAccountCreated(ctime, now);
    // An unreadable creation time leaves the day count open.
    return QString::fromUtf16(chinese ? kSignedInZh : kSignedInEn)
        .replace(QStringLiteral("<email>"), email)
        .replace(QStringLiteral("<ctime>"), ctime)
        .replace(QStringLiteral("<N>"), days ? QString::number(*days) : QStringLiteral("?"));
}

std::optional<RouteLink> followRegistrationLink(const QString& link)
{
    if (link.isEmpty())
        return std::nullopt;
    // In StrictMode a malformed link is reported invalid instead of being repaired.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    // Built once. Only these four route paths lead anywhere; every other path falls through to
    // none.
    static const QString kPaths[] = {routes::kRegisterSignUp, routes::kRegisterSignIn, routes::kRegisterForgot,
                                     routes::kRegisterActivation};
    for (const QString& path : kPaths) {
        if (url.path() != path)
            continue;
        RouteLink route{path, {}};
        // Values are fully decoded. If a name repeats, QMap::insert keeps the last value.
        for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            route.query.insert(name, value);
        return route;
    }
    return std::nullopt;
}

}  // namespace qv
