#include "core/base/redact.h"
#include "core/base/state_holder.h"
#include "core/base/uncaught.h"
#include "testing/qt/event_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace qv {
namespace {

struct CountState {
    int value = 0;
    QString secret;
    bool operator==(const CountState&) const = default;
};
QString describeState(const CountState& s)
{
    return QStringLiteral("CountState(value: %1, token=%2)").arg(s.value).arg(s.secret);
}

struct CountEvent {
    enum Kind { set, setTwice, fail } kind = set;
    int value = 0;
    QString secret;
};
QString describeEvent(const CountEvent& e)
{
    return QStringLiteral("CountEvent(%1, password: %2)").arg(e.value).arg(e.secret);
}

class Counter final : public StateHolder<CountState, CountEvent> {
public:
    using StateHolder::StateHolder;
    std::vector<int> handled;
    int depth = 0;
    int maxDepth = 0;

    // Publishes outside any handler, as an answer that arrives later does.
    void publishLater(int value) { emitState({value, {}}); }

protected:
    void handle(const CountEvent& e) override
    {
        maxDepth = std::max(maxDepth, ++depth);
        handled.push_back(e.value);
        if (e.kind == CountEvent::fail) {
            --depth;
            throw std::runtime_error("handler failed");
        }
        emitState({e.value, e.secret});
        if (e.kind == CountEvent::setTwice)
            emitState({e.value, e.secret});
        --depth;
    }
};

struct RecordingObserver final : StateObserver {
    std::vector<StateChange> changes;
    void onChange(const StateChange& change) override { changes.push_back(change); }
};

struct SinkGuard {
    std::vector<QString> reports;
    UncaughtSink previous;
    SinkGuard()
    {
        previous = setUncaughtSink([this](const QString& where, std::exception_ptr e) {
            reports.push_back(where + QStringLiteral(": ") + describeException(e));
        });
    }
    ~SinkGuard() { setUncaughtSink(previous); }
};

TEST(StateHolder, HandlesQueuedEventsInOrderOneAtATime)
{
    Counter counter(QStringLiteral("Counter"), {});
    std::vector<int> seen;
    QObject context;
    // A listener that adds an event: it must wait until the current one is done.
    counter.listen(&context, [&](const CountState& s) {
        seen.push_back(s.value);
        if (s.value == 1)
            counter.add({CountEvent::set, 10, {}});
    });
    counter.add({CountEvent::set, 1, {}});
    counter.add({CountEvent::set, 2, {}});
    EXPECT_TRUE(counter.handled.empty()) << "add() must only queue";
    testing::drainEvents();
    EXPECT_EQ(counter.handled, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(counter.maxDepth, 1);
    EXPECT_EQ(counter.state().value, 10);
}

TEST(StateHolder, DropsAStateEqualToTheCurrentOne)
{
    RecordingObserver observer;
    Counter counter(QStringLiteral("Counter"), {}, &observer);
    int deliveries = 0;
    QObject context;
    counter.listen(&context, [&](const CountState&) { ++deliveries; });
    counter.add({CountEvent::setTwice, 3, {}});
    counter.add({CountEvent::set, 3, {}});
    testing::drainEvents();
    EXPECT_EQ(deliveries, 1);
    ASSERT_EQ(observer.changes.size(), 1u);
    EXPECT_EQ(observer.changes[0].holder, QStringLiteral("Counter"));
}

TEST(StateHolder, AnExceptionInAHandlerIsReportedOnceAndTheNextEventRuns)
{
    SinkGuard sink;
    Counter counter(QStringLiteral("Counter"), {});
    counter.add({CountEvent::fail, 1, {}});
    counter.add({CountEvent::set, 2, {}});
    testing::drainEvents();
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0], QStringLiteral("Counter: handler failed"));
    EXPECT_EQ(counter.state().value, 2);
}

TEST(StateHolder, AThrowingHandlerLeavesNoEventBehindAndTheHolderGoesOn)
{
    SinkGuard sink;
    RecordingObserver observer;
    Counter counter(QStringLiteral("Counter"), {}, &observer);
    counter.add({CountEvent::fail, 1, QStringLiteral("a text long enough to live on the heap")});
    testing::drainEvents();
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0], QStringLiteral("Counter: handler failed"));

    // The failed event is gone: a state published afterwards names no event.
    counter.publishLater(5);
    ASSERT_EQ(observer.changes.size(), 1u);
    EXPECT_EQ(observer.changes[0].event, QString());
    EXPECT_EQ(counter.state().value, 5);

    counter.add({CountEvent::set, 6, {}});
    testing::drainEvents();
    ASSERT_EQ(observer.changes.size(), 2u);
    EXPECT_TRUE(observer.changes[1].event.startsWith(QStringLiteral("CountEvent(6")))
        << observer.changes[1].event.toStdString();
    EXPECT_EQ(counter.state().value, 6);
}

TEST(StateHolder, SecretsNeverReachTheObserver)
{
    RecordingObserver observer;
    Counter counter(QStringLiteral("Counter"), {}, &observer);
    counter.add({CountEvent::set, 1, QStringLiteral("eyJhbGciOi.payload.sig")});
    testing::drainEvents();
    ASSERT_EQ(observer.changes.size(), 1u);
    const StateChange& c = observer.changes[0];
    for (const QString& text : {c.event, c.from, c.to}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(QStringLiteral("eyJhbGciOi")));
    }
    EXPECT_EQ(c.to, QStringLiteral("CountState(value: 1, token=*****)"));
}

TEST(RedactSecrets, MasksKeyedValuesBearerAndAddressCredentials)
{
    struct Case {
        const char* in;
        const char* out;
    };
    constexpr Case kCases[] = {
        {"token=abc.def", "token=*****"},
        {R"({"authToken":"abc","name":"ana"})", R"({"authToken":"*****","name":"ana"})"},
        {"password: hunter2, user: ana", "password: *****, user: ana"},
        {"Authorization: Bearer abc.def", "Authorization: *****"},
        {"header Bearer abc.def end", "header Bearer ***** end"},
        {"http://ana:pw@proxy:8080", "http://ana:*****@proxy:8080"},
        {"nothing secret here", "nothing secret here"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(redactSecrets(QString::fromUtf8(c.in)).toStdString(), c.out);
    }
}

}  // namespace
}  // namespace qv
