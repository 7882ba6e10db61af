// EventBroader and EventDispatcher: listener equality, order, re-entrancy and the separation of the buses.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "core/EventBroader.h"
#include "core/EventDispatcher.h"
#include "core/EventKey.h"
#include "core/UtilsEvent.h"

namespace {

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
    EXPECT_EQ(log, (std::vector<std::string>{"a:5", "a.other", "b:5"}));

    log.clear();
    bus.RemoveEvent("k", EventListener(&a, &Listener::OnEvent));
    bus.BroadEvent("k");
    EXPECT_EQ(log, (std::vector<std::string>{"a.other", "b"}));
}

TEST_F(EventBusTest, UnknownOrEmptyKeysDoNothingAndClearForgets) {
    Listener a{&log, "a"};
    auto& bus = EventDispatcher::inst();
    bus.DispatchEvent("nobody");
    bus.DispatchEvent("");
    bus.AddEvent("", EventListener(&a, &Listener::OnEvent));
    bus.AddEvent("x", EventListener());
    EXPECT_EQ(bus.ListenerCount(""), 0u);
    EXPECT_EQ(bus.ListenerCount("x"), 0u);

    bus.AddEvent("k1", EventListener(&a, &Listener::OnEvent));
    bus.AddEvent("k2", EventListener(&a, &Listener::Other));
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
    EventListener second(&owner, 2, [&](const std::any&) { calls.push_back("second"); });
    EventListener late(&owner, 9, [&](const std::any&) { calls.push_back("late"); });
    EventListener first(&owner, 1, [&](const std::any&) {
        calls.push_back("first");
        bus.RemoveEvent("k", EventListener(&owner, 1, nullptr));  // itself, by a fresh equal copy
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
    EventListener removesNext(&owner, 4, [&](const std::any&) { bus.RemoveEvent("k", third); });
    bus.CleanEvent();
    bus.AddEvent("k", removesNext);
    bus.AddEvent("k", third);
    bus.BroadEvent("k");
    EXPECT_TRUE(calls.empty());  // removed before its turn: not called
}

TEST_F(EventBusTest, AnotherThreadWaitsForTheBroadcastToFinish) {
    auto& bus = EventDispatcher::inst();
    std::atomic<bool> inListener{false}, added{false};
    int owner = 0;
    std::thread other;
    bus.AddEvent("k", EventListener(&owner, 1, [&](const std::any&) {
                     inListener = true;
                     other = std::thread([&] {
                         bus.AddEvent("k", EventListener(&owner, 2, [](const std::any&) {}));
                         added = true;
                     });
                     std::this_thread::yield();
                     EXPECT_FALSE(added.load());  // blocked on the bus lock while we run
                 }));
    bus.DispatchEvent("k");
    other.join();
    EXPECT_TRUE(added);
    EXPECT_EQ(bus.ListenerCount("k"), 2u);
}

TEST(UtilsEventTest, ExcuteCallsOnlySetCallbacks) {
    int total = 0;
    std::function<void()> none;
    std::function<void(int, int, int, int)> four = [&](int a, int b, int c, int d) { total = a + b + c + d; };
    UtilsEvent::Excute(none);
    UtilsEvent::Excute(four, 1, 2, 3, 4);
    EXPECT_EQ(total, 10);
    std::function<void(const std::string&)> unset;
    UtilsEvent::Excute(unset, std::string("x"));
}

}  // namespace
