#include "online/http/http_timeouts.h"

#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace qv {
namespace {

using Member = std::chrono::milliseconds HttpTimeouts::*;

struct Field {
    const char* name;
    Member member;
};

constexpr Field kFields[] = {
    {"stall", &HttpTimeouts::stall},
    {"total", &HttpTimeouts::total},
    {"download", &HttpTimeouts::download},
};

// A day: longer waits are no time-out at all, and larger numbers would overflow the timers.
constexpr double kLongestSeconds = 86400;

}  // namespace

HttpTimeouts readHttpTimeouts(const PreferenceStore& prefs)
{
    HttpTimeouts timeouts;
    const QJsonObject stored =
        QJsonDocument::fromJson(prefs.readText(prefkeys::httpTimeouts).value_or(QString()).toUtf8()).object();
    for (const Field& field : kFields) {
        const QJsonValue value = stored.value(QLatin1String(field.name));
        const double seconds = value.toDouble(0);
        if (value.isDouble() && seconds > 0 && seconds <= kLongestSeconds)
            timeouts.*field.member = std::chrono::milliseconds(static_cast<qint64>(seconds * 1000));
    }
    return timeouts;
}

}  // namespace qv
