// The record pool: recycling order, in-use bookkeeping, empty keys, and no allocation on reuse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/ObjectPoolManager.h"
#include "support/LogCapture.h"

// Outside any namespace, like the game's card record, so its key is its bare name.
struct PoolTestCard {
    int index = 0;
    std::string path;
};

namespace pooltest {
struct Token {
    int n = 0;
};
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 1;
};
struct Payload {
    virtual ~Payload() = default;
    double weight = 2.5;
};
// A record whose Payload part does not sit at its start.
struct Parcel : Tagged, Payload {
    int id = 3;
};
}  // namespace pooltest

namespace {

class ObjectPoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ObjectPoolManager::ResetInstanceForTests(); }
    // Read after SetUp has started a fresh instance.
    ObjectPoolManager& pool() { return ObjectPoolManager::inst(); }
};

TEST_F(ObjectPoolManagerTest, KeysAreFullTypeNames) {
    pool().GetFromPool<PoolTestCard>();
    pool().GetFromPool<pooltest::Token>();
    EXPECT_TRUE(pool().HasKey("PoolTestCard"));
    EXPECT_TRUE(pool().HasKey("pooltest.Token"));
}

TEST_F(ObjectPoolManagerTest, GivenBackRecordIsTheNextOneHandedOutWithItsOldFields) {
    auto a = pool().GetFromPool<PoolTestCard>();
    a->index = 7;
    a->path = "animal";
    pool().ReturnPool(a);
    EXPECT_EQ(pool().UsedCount("PoolTestCard"), 0u);
    EXPECT_EQ(pool().FreeCount("PoolTestCard"), 1u);

    // Giving it back twice queues it once.
    pool().ReturnPool(a);
    EXPECT_EQ(pool().FreeCount("PoolTestCard"), 1u);

    auto again = pool().GetFromPool<PoolTestCard>();
    EXPECT_EQ(again.get(), a.get());
    EXPECT_EQ(again->index, 7);
    EXPECT_EQ(again->path, "animal");
    EXPECT_EQ(pool().UsedCount("PoolTestCard"), 1u);
    EXPECT_NE(pool().GetFromPool<PoolTestCard>().get(), a.get());  // queue empty: a new one
}

TEST_F(ObjectPoolManagerTest, ReturnAllHandsRecordsBackInHandOutOrderBeforeMakingNewOnes) {
    std::vector<PoolTestCard*> dealt;
    for (int i = 0; i < 6; ++i) dealt.push_back(pool().GetFromPool<PoolTestCard>().get());
    pool().ReturnAllObjes<PoolTestCard>();
    EXPECT_EQ(pool().UsedCount("PoolTestCard"), 0u);
    EXPECT_EQ(pool().FreeCount("PoolTestCard"), 6u);

    // The next, larger board takes the six old records in order, then makes six more.
    std::vector<PoolTestCard*> next;
    for (int i = 0; i < 12; ++i) next.push_back(pool().GetFromPool<PoolTestCard>().get());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(next[i], dealt[i]) << i;
    for (int i = 6; i < 12; ++i) EXPECT_EQ(std::find(dealt.begin(), dealt.end(), next[i]), dealt.end()) << i;

    // A record given back on its own before ReturnAll is queued once, not twice.
    pool().ReturnPool(pool().GetFromPool<PoolTestCard>());
    pool().ReturnAllObjes("PoolTestCard");
    EXPECT_EQ(pool().FreeCount("PoolTestCard"), 13u);
}

TEST_F(ObjectPoolManagerTest, RecordGivenBackThroughABaseIsPooledAsWhatItIs) {
    auto parcel = pool().GetFromPool<pooltest::Parcel>();
    parcel->id = 42;
    std::shared_ptr<pooltest::Payload> asPayload = parcel;
    pool().ReturnPool(asPayload);
    EXPECT_FALSE(pool().HasKey("pooltest.Payload"));
    EXPECT_EQ(pool().FreeCount("pooltest.Parcel"), 1u);
    EXPECT_EQ(pool().UsedCount("pooltest.Parcel"), 0u);
    auto again = pool().GetFromPool<pooltest::Parcel>();
    EXPECT_EQ(again.get(), parcel.get());
    EXPECT_EQ(again->id, 42);
    EXPECT_EQ(again->weight, 2.5);
}

TEST_F(ObjectPoolManagerTest, UnknownAndEmptyKeys) {
    testsupport::LogCapture log;
    pool().ReturnAllObjes("NeverUsed");
    pool().CleanAllObjs("NeverUsed");
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_FALSE(pool().HasKey("NeverUsed"));

    pool().ReturnAllObjes("");
    pool().CleanAllObjs("");
    EXPECT_EQ(log.Count(engine::LogType::Error, "key == null"), 2);
    pool().ReturnPool(std::shared_ptr<PoolTestCard>());  // nothing to give back
    EXPECT_FALSE(pool().HasKey("PoolTestCard"));
}

TEST_F(ObjectPoolManagerTest, CleanForgetsTheKey) {
    auto a = pool().GetFromPool<PoolTestCard>();
    pool().ReturnAllObjes<PoolTestCard>();
    pool().CleanAllObjs<PoolTestCard>();
    EXPECT_FALSE(pool().HasKey("PoolTestCard"));
    EXPECT_NE(pool().GetFromPool<PoolTestCard>().get(), a.get());
}

TEST_F(ObjectPoolManagerTest, RedealingBoardsMakesNoNewRecordsAfterTheFirstDealOfEachSize) {
    static int made = 0;
    struct CountedCard {
        CountedCard() { ++made; }
        int index = 0;
    };
    made = 0;
    auto deal = [&](int cards) {
        pool().ReturnAllObjes<CountedCard>();
        for (int i = 0; i < cards; ++i) pool().GetFromPool<CountedCard>()->index = i;
    };
    for (int cards : {6, 6, 6, 12, 12, 20, 20, 20}) deal(cards);
    EXPECT_EQ(made, 20);
    EXPECT_EQ(pool().UsedCount(engine::TypeNameOf<CountedCard>()), 20u);
}

}  // namespace
