// The money store: balances through stored preferences, and the change events.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/EventBroader.h"
#include "core/EventDispatcher.h"
#include "core/EventKey.h"
#include "data/AppInfo.h"
#include "data/MoneyManager.h"
#include "engine/prefs/Prefs.h"
#include "support/TempDir.h"

namespace {

using Money = MoneyManager::MoneyType;

// Records money changes from both routes: the dispatcher event fills `events` and the
// OnMoneyChange callback fills `callbacks`. Tests compare the two lists to show that both routes
// tell the same thing in the same order.
class MoneyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are emptied before a fresh instance starts, so Init cannot load a balance
        // left by an earlier test.
        engine::Prefs::Instance().DeleteAll();
        MoneyManager::ResetInstanceForTests();
        EventDispatcher::inst().AddEvent(EventKey::OnMoneyChange,
                                         EventListener(this, 1, [this](const auto& p) {
                                             // The cast throws std::bad_any_cast if the payload is
                                             // of another type, so a changed event payload fails
                                             // the test loudly.
                                             events.push_back(std::any_cast<MoneyManager::ChangeParam>(p));
                                         }));
        // Assigned after the reset so that it lands on the instance the test will use.
        money().OnMoneyChange = [this](Money t, int32_t change) {
            callbacks.push_back({static_cast<int>(t), change});
        };
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed;
        // otherwise a later money change would call into a dead object.
        EventDispatcher::inst().ClearEvent(EventKey::OnMoneyChange);
        engine::Prefs::Instance().DeleteAll();
        MoneyManager::ResetInstanceForTests();
    }

    // Read after SetUp has started a fresh instance.
    MoneyManager& money() { return MoneyManager::inst(); }
    std::vector<MoneyManager::ChangeParam> events;
    std::vector<MoneyManager::ChangeParam> callbacks;
};

TEST_F(MoneyManagerTest, StoredUnderTheProductName) {
    EXPECT_EQ(money().CacheName, AppInfo::ProductName() + "_Moneys");
    // Pins the literal key as well: a changed product name would leave balances already saved
    // under the old key unread.
    EXPECT_EQ(money().CacheName, "Tinsu_Moneys");
}

TEST_F(MoneyManagerTest, AddThenSaveStoresTheMapText) {
    money().Init();
    EXPECT_EQ(money().GetMoney(Money::Money1), 0);
    money().AddMoney(8, Money::Money1);
    EXPECT_FALSE(engine::Prefs::Instance().HasKey("Tinsu_Moneys"));  // nothing written until Save
    money().Save();
    // The text holds the type number, a comma, the amount and a closing bar, so 8 of type 0
    // becomes "0,8|".
    EXPECT_EQ(engine::Prefs::Instance().GetString("Tinsu_Moneys"), "0,8|");
    EXPECT_EQ(events, (std::vector<MoneyManager::ChangeParam>{{0, 8}}));
    EXPECT_EQ(callbacks, events);
}

TEST_F(MoneyManagerTest, BalancesSurviveARestartThroughThePrefsFile) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::Prefs::Open(dir / "prefs.json"));
    money().Init();
    money().AddMoney(150, Money::Money1);
    ASSERT_TRUE(money().UseMoney(40, Money::Money1));
    money().Save();
    // Two saves are needed: the one above puts the map text into the preferences, this one puts
    // the preferences into the file.
    ASSERT_TRUE(engine::Prefs::Instance().Save());

    // A new process: the store is read again from the file.
    engine::Prefs::Instance().DeleteAll();
    // The in-memory values were just deleted, so the balance can come only from the file: 150 - 40
    // = 110.
    ASSERT_TRUE(engine::Prefs::Open(dir / "prefs.json"));
    MoneyManager::ResetInstanceForTests();
    MoneyManager& again = MoneyManager::inst();
    again.Init();
    EXPECT_EQ(again.GetMoney(Money::Money1), 110);
    EXPECT_TRUE(again.IsEnoughMoney(110, Money::Money1));
    EXPECT_FALSE(again.IsEnoughMoney(111, Money::Money1));
    // Emptied here because `dir` goes out of scope before TearDown runs.
    engine::Prefs::Instance().DeleteAll();
}

TEST_F(MoneyManagerTest, UseMoneyNeedsEnoughAndTellsTheSignedChange) {
    // Seeded before Init, which is what reads the stored text.
    engine::Prefs::Instance().SetString("Tinsu_Moneys", "0,3|");
    money().Init();
    // 3 does not cover 5, so the call is refused whole: the balance stays and neither route hears
    // of it.
    EXPECT_FALSE(money().UseMoney(5, Money::Money1));
    EXPECT_EQ(money().GetMoney(Money::Money1), 3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(callbacks.empty());

    // A balance equal to the price is enough, and the change is reported as -3, not as the amount
    // spent.
    EXPECT_TRUE(money().UseMoney(3, Money::Money1));
    EXPECT_EQ(money().GetMoney(Money::Money1), 0);
    EXPECT_EQ(events, (std::vector<MoneyManager::ChangeParam>{{0, -3}}));
    EXPECT_EQ(callbacks, events);
}

TEST_F(MoneyManagerTest, SpendingNothingWithNoBalanceIsAllowed) {
    money().Init();
    // 0 covers 0, so this counts as a success and still sends a change of 0.
    EXPECT_TRUE(money().UseMoney(0, Money::Money1));
    EXPECT_EQ(events, (std::vector<MoneyManager::ChangeParam>{{0, 0}}));
}

TEST_F(MoneyManagerTest, ChangesGoOnlyToTheDispatcherBus) {
    int heardOnBroader = 0;
    int tag = 0;
    EventBroader::inst().AddEvent(EventKey::OnMoneyChange,
                                  EventListener(&tag, 2, [&](const auto&) { ++heardOnBroader; }));
    money().Init();
    money().AddMoney(1, Money::Money1);
    EXPECT_EQ(heardOnBroader, 0);
    EXPECT_EQ(events.size(), 1u);
    // The listener refers to locals of this test, so it must be removed before they go out of
    // scope.
    EventBroader::inst().ClearEvent(EventKey::OnMoneyChange);
}

TEST_F(MoneyManagerTest, UnreadableStoredTextAndOverflowStaySane) {
    // One entry has an amount that is no number and the other has no comma; neither may break Init
    // or leave a balance.
    engine::Prefs::Instance().SetString("Tinsu_Moneys", "0,abc|garbage");
    money().Init();
    EXPECT_EQ(money().GetMoney(Money::Money1), 0);

    money().AddMoney(std::numeric_limits<int32_t>::max(), Money::Money1);
    money().AddMoney(10, Money::Money1);  // stops at the top instead of wrapping negative
    EXPECT_EQ(money().GetMoney(Money::Money1), std::numeric_limits<int32_t>::max());
}

}  // namespace
