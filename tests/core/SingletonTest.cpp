// The two singleton bases and the routine host.
#include <gtest/gtest.h>

#include "core/SingerMonoObject.h"
#include "core/SingerObject.h"
#include "core/ThreadAsynManager.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

// Checks a singleton made on first use, a component singleton that makes its own scene node, and
// the manager that runs routines for classes without a node. The small types record what the bases
// do to them, such as how often Awake or the constructor ran. The component tests create a Scene
// before calling inst(), since the new node goes under that scene's root.
struct Counter : SingerObject<Counter> {
    int value = 0;
};

namespace Zel {
struct PoolHost : SingerMonoObject<PoolHost> {
    int awakes = 0;
    void Awake() override { ++awakes; }
};
}  // namespace Zel

TEST(SingletonTest, PlainSingletonIsCreatedOnceOnFirstUse) {
    Counter::inst().value = 3;
    EXPECT_EQ(&Counter::inst(), &Counter::inst());
    EXPECT_EQ(Counter::inst().value, 3);
}

TEST(SingletonTest, ComponentSingletonLivesOnANodeNamedAfterItsClassAndComesBack) {
    engine::Time::Reset(true);
    engine::Scene scene;
    auto* first = Zel::PoolHost::inst();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Zel::PoolHost::inst(), first);
    EXPECT_EQ(first->awakes, 1);  // its creation handler ran at once
    EXPECT_EQ(first->node()->parent(), scene.Root());
    // An anonymous namespace prints as such; a named one gives "Zel.PoolHost".
    EXPECT_NE(first->node()->name().find("Zel.PoolHost"), std::string::npos);

    engine::Node::Destroy(first->node());
    auto* second = Zel::PoolHost::inst();  // the old one is going: a new node at once
    EXPECT_NE(second, first);
    // Lets the first node finish going away. The end of the old component must not clear the
    // pointer to the new one.
    scene.StepFrame();
    EXPECT_EQ(Zel::PoolHost::inst(), second);
}

struct SelfReader : SingerMonoObject<SelfReader> {
    static inline int made = 0;
    SelfReader* seenInAwake = nullptr;
    SelfReader() { ++made; }
    // Runs while the outer inst() is still creating the object. If the pointer were stored only
    // after Awake, this call would find none and make another, and `made` would exceed 1.
    void Awake() override { seenInAwake = inst(); }
};

TEST(SingletonTest, ComponentSingletonWhoseAwakeReadsInstMakesNoSecondCopy) {
    engine::Time::Reset(true);
    engine::Scene scene;
    SelfReader::made = 0;
    SelfReader* one = SelfReader::inst();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->seenInAwake, one);
    EXPECT_EQ(SelfReader::made, 1);
    EXPECT_EQ(SelfReader::inst(), one);
}

engine::Routine Tick(int* ticks) {
    for (;;) {
        // Waits before counting, so three frames give exactly 3.
        co_await engine::Wait::NextFrame();
        ++*ticks;
    }
}

TEST(SingletonTest, ThreadAsynManagerHostsRoutinesOfPlainClasses) {
    engine::Time::Reset(true);
    // Declared outside the block so that it outlives the scene and the routine that writes through
    // its address.
    int ticks = 0;
    {
        engine::Scene scene;
        ThreadAsynManager::inst()->Init();
        EXPECT_EQ(ThreadAsynManager::inst()->node()->name(), "ThreadAsynManager");
        ThreadAsynManager::inst()->StartRoutine(Tick(&ticks));
        scene.StepFrames(3);
    }
    EXPECT_EQ(ticks, 3);
}

}  // namespace
