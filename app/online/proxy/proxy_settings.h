// The proxy settings of the download client and the proxy environment made from them.
#pragma once

#include "online/endpoints/text_pairs.h"

#include <optional>

namespace qv {

struct ProxySettings {
    bool enableProxy = false;
    QString httpProxy;   // the proxy for http addresses, e.g. host:port
    QString httpsProxy;  // the proxy for https addresses
    QString noProxy;     // comma-separated hosts and domains that go direct

    bool operator==(const ProxySettings&) const = default;
};

// (false, "", "", "").
inline ProxySettings disabledProxySettings()
{
    return {};
}

// http_proxy, https_proxy and no_proxy from the settings' texts that are not empty; none when the
// proxy is disabled or all three are empty.
std::optional<TextPairs> proxyEnvironment(const ProxySettings& settings);

// The settings for a log line, without the user and password of a proxy address.
QString describeProxySettings(const ProxySettings& settings);

}  // namespace qv
