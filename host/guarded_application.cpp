/*
 * Wraps every event delivery of the application in a catch-all, so an exception from a handler is
 * reported with the event type and the receiver's class, and the delivery returns false.
 */
#include "guarded_application.h"

#include "core/base/uncaught.h"

namespace qv {

bool deliverGuarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver) noexcept
{
    try {
        return deliver();
    } catch (...) {
        // A null receiver or event is still reported, as "no receiver" or type 0.
        const char* type = receiver ? receiver->metaObject()->className() : "no receiver";
        reportUncaught(QStringLiteral("event %1 to %2").arg(event ? int(event->type()) : 0).arg(QLatin1String(type)),
                       std::current_exception());
        return false;
    }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

}  // namespace qv
