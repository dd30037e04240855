/*
 * Tests the service locator's ways of serving a type: a registered instance, a lazy singleton made
 * on first request, a cached factory that holds only a weak reference, and named entries kept
 * beside the unnamed one. It also checks the error texts for unregistered types and names, a
 * repeated or empty registration, and a factory that returns nothing. Further tests check that a
 * factory may ask the locator for its own dependencies and that concurrent first requests make a
 * lazy singleton once. Each test builds its own locator, so the tests share no state.
 */
#include "core/locator/service_locator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace qv {
namespace {

struct PageCache {
    int id;
};
struct CronTab {
    std::shared_ptr<PageCache> cache;
};

TEST(ServiceLocator, SingletonIsTheRegisteredInstance)
{
    ServiceLocator locator;
    auto cache = std::make_shared<PageCache>(PageCache{7});
    locator.registerSingleton(cache);
    EXPECT_EQ(locator.get<PageCache>(), cache);
    EXPECT_EQ(locator.get<PageCache>(), cache);
}

TEST(ServiceLocator, LazySingletonIsMadeOnFirstRequestOnly)
{
    ServiceLocator locator;
    int made = 0;
    locator.registerLazySingleton<PageCache>([&] { return std::make_shared<PageCache>(PageCache{++made}); });
    EXPECT_EQ(made, 0);
    auto first = locator.get<PageCache>();
    // Dropping the caller's handle shows the locator itself keeps the lazy singleton: the next
    // request still returns id 1 and the factory has run only once.
    first.reset();
    EXPECT_EQ(locator.get<PageCache>()->id, 1);
    EXPECT_EQ(made, 1);
}

TEST(ServiceLocator, CachedFactoryKeepsOnlyAWeakHold)
{
    ServiceLocator locator;
    int made = 0;
    locator.registerCachedFactory<PageCache>([&] { return std::make_shared<PageCache>(PageCache{++made}); });
    auto held = locator.get<PageCache>();
    EXPECT_EQ(locator.get<PageCache>(), held) << "while held elsewhere the same instance comes back";
    std::weak_ptr<PageCache> watch = held;
    // After this reset no strong reference is left outside the locator, so the expired weak
    // pointer shows the locator holds the instance only weakly.
    held.reset();
    EXPECT_TRUE(watch.expired()) << "the locator must not keep the instance alive";
    // The expired hold makes the next request run the factory again, so the count goes from 1 to
    // 2.
    EXPECT_EQ(locator.get<PageCache>()->id, 2);
}

TEST(ServiceLocator, NamedEntriesAreSeparateFromTheUnnamedOne)
{
    ServiceLocator locator;
    locator.registerCachedFactory<PageCache>([] { return std::make_shared<PageCache>(PageCache{1}); });
    locator.registerCachedFactory<PageCache>([] { return std::make_shared<PageCache>(PageCache{2}); }, "secondary");
    auto primary = locator.get<PageCache>();
    auto secondary = locator.get<PageCache>("secondary");
    EXPECT_EQ(primary->id, 1);
    EXPECT_EQ(secondary->id, 2);
    EXPECT_TRUE(locator.isRegistered<PageCache>("secondary"));
    // "strbuflog" was never registered, and CronTab was never registered under any name.
    EXPECT_FALSE(locator.isRegistered<PageCache>("strbuflog"));
    EXPECT_FALSE(locator.isRegistered<CronTab>());
}

TEST(ServiceLocator, ReportsWhatItCannotServe)
{
    struct Case {
        const char* what;
        std::function<void(ServiceLocator&)> call;
        const char* textPart;
    };
    // Each case runs on a fresh locator that already holds a PageCache singleton, so "twice" fails
    // by registering a second one and "unregistered" asks for the absent CronTab.
    const Case kCases[] = {
        {"unregistered", [](ServiceLocator& l) { l.get<CronTab>(); }, "is not registered"},
        {"unregistered name", [](ServiceLocator& l) { l.get<PageCache>("other"); },
         "named \"other\" is not registered"},
        {"twice", [](ServiceLocator& l) { l.registerSingleton(std::make_shared<PageCache>()); }, "already registered"},
        {"no instance", [](ServiceLocator& l) { l.registerSingleton(std::shared_ptr<CronTab>()); },
         "no instance given"},
        {"factory made nothing",
         [](ServiceLocator& l) {
             l.registerLazySingleton<CronTab>([] { return std::shared_ptr<CronTab>(); });
             l.get<CronTab>();
         },
         "made no instance"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ServiceLocator locator;
        locator.registerSingleton(std::make_shared<PageCache>());
        try {
            c.call(locator);
            // Reached only when the call returned instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const ServiceLocatorError& e) {
            // A substring match, so the message may carry type names or other words around the
            // expected text.
            EXPECT_NE(std::string(e.what()).find(c.textPart), std::string::npos) << e.what();
        }
    }
}

TEST(ServiceLocator, AFactoryMayAskForWhatItNeeds)
{
    ServiceLocator locator;
    locator.registerLazySingleton<PageCache>([] { return std::make_shared<PageCache>(PageCache{3}); });
    locator.registerLazySingleton<CronTab>(
        [&] { return std::make_shared<CronTab>(CronTab{locator.get<PageCache>()}); });
    // Both sides are the one lazy PageCache, so the CronTab's cache and a later direct request
    // give the same pointer.
    EXPECT_EQ(locator.get<CronTab>()->cache, locator.get<PageCache>());
}

TEST(ServiceLocator, ALazySingletonIsMadeOnceUnderConcurrentRequests)
{
    ServiceLocator locator;
    // Atomic so the count stays exact even if the factory were entered from several threads at
    // once; the test expects exactly one call.
    std::atomic<int> made = 0;
    locator.registerLazySingleton<PageCache>([&] { return std::make_shared<PageCache>(PageCache{++made}); });
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { locator.get<PageCache>(); });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(made.load(), 1);
}

}  // namespace
}  // namespace qv
