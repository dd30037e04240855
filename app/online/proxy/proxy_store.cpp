#include "online/proxy/proxy_store.h"

#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"
#include "online/http/json_value.h"

#include <QJsonObject>

namespace qv {

ProxySettings ProxyStore::read() const
{
    const std::optional<QString> text = m_store.readText(prefkeys::proxy);
    if (!text)
        return disabledProxySettings();
    const QJsonValue value = parseJsonValue(text->toUtf8());
    if (!value.isObject())
        return disabledProxySettings();
    const QJsonObject object = value.toObject();
    const QJsonValue enable = object.value(QStringLiteral("enableProxy"));
    const QJsonValue http = object.value(QStringLiteral("httpProxy"));
    const QJsonValue https = object.value(QStringLiteral("httpsProxy"));
    const QJsonValue noProxy = object.value(QStringLiteral("noProxy"));
    if (!enable.isBool() || !http.isString() || !https.isString() || !noProxy.isString())
        return disabledProxySettings();
    return {enable.toBool(), http.toString(), https.toString(), noProxy.toString()};
}

}  // namespace qv
