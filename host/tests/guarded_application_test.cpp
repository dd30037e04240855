/*
 * Checks that deliverGuarded stops an exception thrown from an event handler. The guarded delivery
 * returns false, a later delivery to the same receiver goes through, and the logger holds exactly
 * one entry. That entry carries a fixed message, the exception's what() text, and the event type
 * with the receiver's class name.
 */
#include "guarded_application.h"

#include "core/base/clock.h"
#include "core/logger/app_logger.h"
#include "core/logger/uncaught_to_log.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv {
namespace {

class Thrower final : public QObject {
    Q_OBJECT
public:
    // Throws only for QEvent::User; every other type goes to QObject::event, so the second
    // delivery returns normally.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("handler broke");
        return QObject::event(e);
    }
};

TEST(DeliverGuarded, AnEscapedExceptionBecomesOneLogEntryAndDeliveryGoesOn)
{
    SystemClock clock;
    AppLogger logger({.useConsoleLogs = false}, clock);
    UncaughtToLog sink(logger);
    Thrower receiver;
    QEvent user(QEvent::User);
    EXPECT_FALSE(deliverGuarded(&receiver, &user, [&] { return QApplication::instance()->notify(&receiver, &user); }));
    QEvent other(QEvent::DynamicPropertyChange);
    EXPECT_NO_THROW(
        deliverGuarded(&receiver, &other, [&] { return QApplication::instance()->notify(&receiver, &other); }));
    const std::vector<LogEntry> history = logger.history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].message, QStringLiteral("Uncaught app exception"));
    EXPECT_EQ(history[0].error, QStringLiteral("handler broke"));
    EXPECT_EQ(history[0].stackTrace, QStringLiteral("event %1 to qv::Thrower").arg(int(QEvent::User)));
}

}  // namespace
}  // namespace qv

#include "guarded_application_test.moc"
