#include "online/http/environment_proxy.h"

#include <QUrl>

namespace qv {
namespace {

constexpr int kDefaultProxyPort = 1080;

// "[::1]" and "::1" name the same host.
QString bareHost(QString host)
{
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    return host.toLower();
}

// Splits "name:port" and "[v6]:port"; a bare IPv6 address (several colons) has no port.
std::pair<QString, std::optional<QString>> splitPort(const QString& entry)
{
    qsizetype colon = -1;
    if (entry.startsWith(QLatin1Char('['))) {
        const qsizetype close = entry.indexOf(QLatin1Char(']'));
        if (close > 0 && close + 1 < entry.size() && entry.at(close + 1) == QLatin1Char(':'))
            colon = close + 1;
    } else if (entry.count(QLatin1Char(':')) == 1) {
        colon = entry.indexOf(QLatin1Char(':'));
    }
    if (colon < 0)
        return {entry, std::nullopt};
    return {entry.left(colon), entry.mid(colon + 1)};
}

bool entryMatches(const QString& entry, const QString& host, int port)
{
    auto [name, entryPort] = splitPort(entry);
    if (entryPort) {
        bool ok = false;
        if (entryPort->toInt(&ok) != port || !ok)
            return false;
    }
    if (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = bareHost(name);
    if (name.isEmpty())
        return false;
    return host == name || host.endsWith(QLatin1Char('.') + name);
}

}  // namespace

std::optional<QNetworkProxy> parseProxyAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("http://") + trimmed);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, url.host(), static_cast<quint16>(url.port(kDefaultProxyPort)));
    proxy.setUser(url.userName());
    proxy.setPassword(url.password());
    return proxy;
}

bool bypassesProxy(const QString& noProxy, const QString& host, int port)
{
    const QString name = bareHost(host);
    for (const QString& raw : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        if (entry == QLatin1String("*"))
            return true;
        if (entryMatches(entry, name, port))
            return true;
    }
    return false;
}

EnvironmentProxyFactory::EnvironmentProxyFactory(const TextPairs& environment)
    : m_http(parseProxyAddress(valueOf(environment, QStringLiteral("http_proxy")).value_or(QString()))),
      m_https(parseProxyAddress(valueOf(environment, QStringLiteral("https_proxy")).value_or(QString()))),
      m_noProxy(valueOf(environment, QStringLiteral("no_proxy")).value_or(QString()))
{
}

QList<QNetworkProxy> EnvironmentProxyFactory::queryProxy(const QNetworkProxyQuery& query)
{
    const QUrl url = query.url();
    const QString scheme = url.scheme().toLower();
    const std::optional<QNetworkProxy>& proxy = scheme == QLatin1String("https")  ? m_https
                                                : scheme == QLatin1String("http") ? m_http
                                                                                  : std::optional<QNetworkProxy>();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    if (!proxy || bypassesProxy(m_noProxy, url.host(), port))
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    return {*proxy};
}

}  // namespace qv
