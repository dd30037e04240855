// The proxy of a client, chosen per address from a proxy environment (the keys http_proxy,
// https_proxy and no_proxy) by the usual rules of those environment variables.
#pragma once

#include "online/endpoints/text_pairs.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>

#include <optional>

namespace qv {

// A proxy address: "host:port", "http://host:port" or "http://user:password@host:port"; port 1080
// when none is named. None when the text names no host.
std::optional<QNetworkProxy> parseProxyAddress(const QString& text);

// True when `noProxy` (comma-separated entries: "*" for every host, a host or domain with or without
// a leading ".", each optionally followed by ":port") sends `host` on `port` direct. A domain entry
// matches the domain itself and every name below it; letter case does not count.
bool bypassesProxy(const QString& noProxy, const QString& host, int port);

class EnvironmentProxyFactory final : public QNetworkProxyFactory {
public:
    explicit EnvironmentProxyFactory(const TextPairs& environment);
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

private:
    std::optional<QNetworkProxy> m_http;
    std::optional<QNetworkProxy> m_https;
    QString m_noProxy;
};

}  // namespace qv
