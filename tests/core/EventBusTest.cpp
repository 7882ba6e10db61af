// EventBroader and EventDispatcher: listener equality, order, re-entrancy and the separation of the buses.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/EventBroader.h"
#include "core/EventDispatcher.h"
#include "core/EventKey.h"
#include "core/UtilsEvent.h"

namespace {

// Tests the two event buses and the helper that calls optional callbacks. Listener writes its
// name, and the payload if there is one, into a log owned by the test, so one vector shows who was
// called, with what and in which order. A payload sent to OnEvent has to be an int, since any_cast
// throws on another type. Both buses are singletons, so the fixture empties them after each test.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnEvent(const std::any& p) {
        log->push_back(name + (p.has_value() ? ":" + std::to_string(std::any_cast<int>(p)) : ""));
    }
    void Other(const std::any&) { log->push_back(name + ".other"); }
};

class EventBusTest : public ::testing::Test {
protected:
    // Listeners refer to objects on a test's stack, so they have to be gone before another test
    // sends an event.
    void TearDown() override {
        EventBroader::inst().CleanEvent();
        EventDispatcher::inst().CleanEvent();
    }
    std::vector<std::string> log;
};

TEST_F(EventBusTest, EqualListenersAreAddedOnceAndRemovedByAFreshCopy) {
    Listener a{&log, "a"}, b{&log, "b"};
    auto& bus = EventBroader::inst();
    bus.AddEvent("k", EventListener(&a, &Listener::OnEvent));
    bus.AddEvent("k", EventListener(&a, &Listener::OnEvent));  // same object and method
    bus.AddEvent("k", EventListener(&a, &Listener::Other));    // same object, other method
    bus.AddEvent("k", EventListener(&b, &Listener::OnEvent));  // other object
    bus.BroadEvent("k", 5);
    // Four additions leave three listeners, because a listener is identified by object and method
    // together, and they are called in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"a:5", "a.other", "b:5"}));

    log.clear();
    bus.RemoveEvent("k", EventListener(&a, &Listener::OnEvent));
    // Without a payload the any is empty, so the log shows the bare names.
    bus.BroadEvent("k");
    EXPECT_EQ(log, (std::vector<std::string>{"a.other", "b"}));
}

TEST_F(EventBusTest, UnknownOrEmptyKeysDoNothingAndClearForgets) {
    Listener a{&log, "a"};
    auto& bus = EventDispatcher::inst();
    bus.DispatchEvent("nobody");
    bus.DispatchEvent("");
    // An empty key and a listener without a callback are both ignored, which the two zero counts
    // below confirm.
    bus.AddEvent("", EventListener(&a, &Listener::OnEvent));
    bus.AddEvent("x", EventListener());
    EXPECT_EQ(bus.ListenerCount(""), 0u);
    EXPECT_EQ(bus.ListenerCount("x"), 0u);

    bus.AddEvent("k1", EventListener(&a, &Listener::OnEvent));
    bus.AddEvent("k2", EventListener(&a, &Listener::Other));
    // ClearEvent forgets one key and leaves k2 in place; CleanEvent below forgets them all, so the
    // log stays at one line.
    bus.ClearEvent("k1");
    bus.DispatchEvent("k1");
    bus.DispatchEvent("k2");
    EXPECT_EQ(log, (std::vector<std::string>{"a.other"}));
    bus.CleanEvent();
    bus.DispatchEvent("k2");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventBusTest, TheTwoBusesAreSeparate) {
    Listener a{&log, "broader"}, b{&log, "dispatcher"};
    // The same key is used on both buses, so a shared listener table would show up as extra lines
    // in the log.
    EventBroader::inst().AddEvent(EventKey::OnMoneyChange, EventListener(&a, &Listener::OnEvent));
    EventDispatcher::inst().AddEvent(EventKey::OnMoneyChange, EventListener(&b, &Listener::OnEvent));
    EventDispatcher::inst().DispatchEvent(EventKey::OnMoneyChange, 1);
    EventBroader::inst().BroadEvent(EventKey::OnMoneyChange, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"dispatcher:1", "broader:2"}));
}

TEST_F(EventBusTest, ListenersMayChangeTheBusDuringABroadcast) {
    auto& bus = EventBroader::inst();
    std::vector<std::string> calls;
    int owner = 0;
    auto nothing = [](const std::any&) {};
    // Here identity is the owner's address plus a number. The callable takes no part, as a
    // std::function cannot be compared, which is why a copy holding an empty lambda can remove the
    // real listener.
    EventListener second(&owner, 2, [&](const std::any&) { calls.push_back("second"); });
    EventListener late(&owner, 9, [&](const std::any&) { calls.push_back("late"); });
    // Changes the list while it is being walked. The first broadcast still reaches second and
    // third, and leaves second, third and late for the next one.
    EventListener first(&owner, 1, [&](const std::any&) {
        calls.push_back("first");
        bus.RemoveEvent("k", EventListener(&owner, 1, nothing));  // itself, by a fresh equal copy
        bus.AddEvent("k", late);                                  // waits for the next broadcast
        bus.BroadEvent("inner");                                  // re-entrant: must not block
    });
    EventListener third(&owner, 3, [&](const std::any&) { calls.push_back("third"); });
    bus.AddEvent("k", first);
    bus.AddEvent("k", second);
    bus.AddEvent("k", third);
    bus.BroadEvent("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));  // none skipped
    calls.clear();
    bus.BroadEvent("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third", "late"}));  // first is gone, late joined

    calls.clear();
    // Removal, unlike addition, acts on the broadcast already under way: third is still in line
    // when it is taken out.
    EventListener removesNext(&owner, 4, [&](const std::any&) { bus.RemoveEvent("k", third); });
    bus.CleanEvent();
    bus.AddEvent("k", removesNext);
    bus.AddEvent("k", third);
    bus.BroadEvent("k");
    EXPECT_TRUE(calls.empty());  // removed before its turn: not called
}

// While a listener runs, another thread that uses the bus waits for the broadcast to end. The listener
// gives the other thread ample time to get through were it not held: without the lock it would.
TEST_F(EventBusTest, AnotherThreadWaitsForTheBroadcastToFinish) {
    auto& bus = EventDispatcher::inst();
    std::mutex m;
    std::condition_variable cv;
    bool started = false, added = false, addedWhileListening = false;
    int owner = 0;
    std::thread other;
    bus.AddEvent("k", EventListener(&owner, 1, [&](const std::any&) {
                     other = std::thread([&] {
                         {
                             // The lock ends with this block, before AddEvent. Held across that
                             // call it would deadlock: this thread would wait for the broadcast to
                             // end, while the listener waited for the mutex.
                             std::lock_guard lock(m);
                             started = true;
                         }
                         cv.notify_all();
                         bus.AddEvent("k", EventListener(&owner, 2, [](const std::any&) {}));
                         std::lock_guard lock(m);
                         added = true;
                         cv.notify_all();
                     });
                     std::unique_lock lock(m);
                     // Makes sure the other thread is running before the time is measured; the
                     // predicate covers a notification sent before this wait began.
                     cv.wait(lock, [&] { return started; });
                     // Waiting releases the mutex, so only the bus can keep the other thread from
                     // setting added. The result is false if 200 ms pass without it.
                     addedWhileListening =
                         cv.wait_for(lock, std::chrono::milliseconds(200), [&] { return added; });
                 }));
    bus.DispatchEvent("k");
    // The join has to come after the dispatch: inside the listener it would wait for a thread that
    // is itself waiting for the broadcast. It also lets added be read without the mutex.
    other.join();
    EXPECT_FALSE(addedWhileListening);
    EXPECT_TRUE(added);
    EXPECT_EQ(bus.ListenerCount("k"), 2u);
}

TEST(UtilsEventTest, ExcuteCallsOnlySetCallbacks) {
    int total = 0;
    std::function<void()> none;
    std::function<void(int, int, int, int)> four = [&](int a, int b, int c, int d) { total = a + b + c + d; };
    // Calling an empty std::function throws bad_function_call, so returning normally shows that
    // the helper tests the callback first.
    UtilsEvent::Excute(none);
    UtilsEvent::Excute(four, 1, 2, 3, 4);
    EXPECT_EQ(total, 10);
    std::function<void(const std::string&)> unset;
    UtilsEvent::Excute(unset, std::string("x"));
}

}  // namespace
