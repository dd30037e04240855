#include "online/proxy/proxy_settings.h"

namespace qv {
namespace {

// "user:password@host:port" and "http://user:password@host:port" lose everything up to the "@".
QString withoutCredentials(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return address;
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    const qsizetype start = scheme >= 0 && scheme < at ? scheme + 3 : 0;
    return address.left(start) + QStringLiteral("*****@") + address.mid(at + 1);
}

}  // namespace

std::optional<TextPairs> proxyEnvironment(const ProxySettings& settings)
{
    if (!settings.enableProxy)
        return std::nullopt;
    TextPairs environment;
    if (!settings.httpProxy.isEmpty())
        environment.append({QStringLiteral("http_proxy"), settings.httpProxy});
    if (!settings.httpsProxy.isEmpty())
        environment.append({QStringLiteral("https_proxy"), settings.httpsProxy});
    if (!settings.noProxy.isEmpty())
        environment.append({QStringLiteral("no_proxy"), settings.noProxy});
    if (environment.isEmpty())
        return std::nullopt;
    return environment;
}

QString describeProxySettings(const ProxySettings& settings)
{
    return QStringLiteral("ProxySettings(enableProxy: %1, httpProxy: %2, httpsProxy: %3, noProxy: %4)")
        .arg(settings.enableProxy ? QStringLiteral("true") : QStringLiteral("false"),
             withoutCredentials(settings.httpProxy), withoutCredentials(settings.httpsProxy), settings.noProxy);
}

}  // namespace qv
