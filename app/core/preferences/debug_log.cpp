/*
 * Builds developer-log writers on the qv.developer logging category.
 */
#include "core/preferences/debug_log.h"

#include <QLoggingCategory>
#include <QTime>

#include <atomic>
#include <memory>

namespace qv {

namespace {
Q_LOGGING_CATEGORY(developerLog, "qv.developer")
}

DebugLog qtDebugLog()
{
    // Shared, so every copy of the returned function counts on one counter; atomic, so concurrent
    // lines get distinct numbers, the first being 1.
    auto sequence = std::make_shared<std::atomic<quint64>>(0);
    return [sequence](const QString& line) {
        const quint64 number = ++*sequence;
        qCDebug(developerLog).noquote() << QStringLiteral("[%1] %2 %3")
                                               .arg(number)
                                               .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")),
                                                    line);
    };
}

}  // namespace qv
