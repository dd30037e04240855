#include "guarded_application.h"

#include "core/base/uncaught.h"

namespace qv {

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const char* type = receiver ? receiver->metaObject()->className() : "no receiver";
        reportUncaught(QStringLiteral("event %1 to %2").arg(event ? int(event->type()) : 0).arg(QLatin1String(type)),
                       std::current_exception());
        return false;
    }
}

}  // namespace qv
