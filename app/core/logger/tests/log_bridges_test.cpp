/*
 * Tests the two bridges into the log. UncaughtToLog turns exceptions escaping guarded() into
 * entries and restores the earlier sink when it ends; StateChangeLog logs each state change. A
 * small sign-in holder, whose events and states carry a password and a token, checks that neither
 * reaches the history or the console, and that a throwing handler is logged as an uncaught
 * exception.
 */
#include "core/base/state_holder.h"
#include "core/logger/app_logger.h"
#include "core/logger/state_change_log.h"
#include "core/logger/uncaught_to_log.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv {
namespace {

struct SignInState {
    QString user;
    QString token;
    bool operator==(const SignInState&) const = default;
};
QString describeState(const SignInState& s)
{
    return QStringLiteral("SignInState(user: %1, token: %2)").arg(s.user, s.token);
}

struct SignIn {
    QString user;
    QString password;
    bool fail = false;
};
QString describeEvent(const SignIn& e)
{
    return QStringLiteral("SignIn(%1, password=%2)").arg(e.user, e.password);
}

class SignInHolder final : public StateHolder<SignInState, SignIn> {
public:
    using StateHolder::StateHolder;

protected:
    void handle(const SignIn& e) override
    {
        if (e.fail)
            throw std::runtime_error("server unreachable");
        // The token is built from the password, so the secret also reaches the new state's
        // description.
        emitState({e.user, QStringLiteral("tok-") + e.password});
    }
};

struct Bridges : ::testing::Test {
    testing::FakeClock clock;
    QStringList printed;
    // Default settings: enabled, with history and console on; printed collects each console line.
    AppLogger logger{{}, clock, [this](const QString& line) { printed << line; }};
};

TEST_F(Bridges, AnExceptionInASlotBecomesOneEntryAndTheLoopGoesOn)
{
    UncaughtToLog sink(logger);
    bool laterRan = false;
    QTimer::singleShot(0,
                       [] { guarded(QStringLiteral("refresh button"), [] { throw std::runtime_error("no disk"); }); });
    QTimer::singleShot(0, [&] { laterRan = true; });
    testing::drainEvents();
    EXPECT_TRUE(laterRan);
    const std::vector<LogEntry> history = logger.history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].message, QStringLiteral("Uncaught app exception"));
    EXPECT_EQ(history[0].kind, LogKind::exception);
    EXPECT_EQ(history[0].error, QStringLiteral("no disk"));
    // The place name given to guarded() becomes the entry's stack trace.
    EXPECT_EQ(history[0].stackTrace, QStringLiteral("refresh button"));
}

TEST_F(Bridges, TheEarlierSinkComesBackWhenTheBridgeEnds)
{
    QStringList earlier;
    // setUncaughtSink returns the sink it replaces; restoring it at the end leaves the process
    // sink as it was.
    UncaughtSink before = setUncaughtSink([&](const QString& where, std::exception_ptr) { earlier << where; });
    {
        UncaughtToLog sink(logger);
        // While the bridge lives the throw goes to the log; after it ends it goes to the earlier
        // sink, giving one entry and one "after".
        guarded(QStringLiteral("inside"), [] { throw 1; });
    }
    guarded(QStringLiteral("after"), [] { throw 2; });
    setUncaughtSink(before);
    EXPECT_EQ(earlier, QStringList{"after"});
    EXPECT_EQ(logger.history().size(), 1u);
}

TEST_F(Bridges, StateChangesAreLoggedWithoutTheirSecrets)
{
    StateChangeLog observer(logger);
    UncaughtToLog sink(logger);
    // The name given here is the holder name that begins the logged line.
    SignInHolder holder(QStringLiteral("UserAuthBloc"), {}, &observer);
    holder.add({QStringLiteral("ana"), QStringLiteral("hunter2")});
    // This event makes handle() throw, so it is logged as an uncaught exception and no state
    // change is logged for it.
    holder.add({QStringLiteral("ana"), QStringLiteral("x"), true});
    // The holder's events are only acted on once the event loop runs, so the history is read after
    // draining it.
    testing::drainEvents();
    const std::vector<LogEntry> history = logger.history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].kind, LogKind::stateChange);
    // Both the password and the derived token show as five asterisks.
    EXPECT_EQ(history[0].message, QStringLiteral("UserAuthBloc event: SignIn(ana, password=*****), "
                                                 "from: SignInState(user: , token: ), "
                                                 "to: SignInState(user: ana, token: *****)"));
    EXPECT_EQ(history[1].message, QStringLiteral("Uncaught app exception"));
    // The console lines are checked too, since they are formatted from the same entries.
    for (const QString& line : printed) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.contains(QStringLiteral("hunter2")));
    }
}

}  // namespace
}  // namespace qv
