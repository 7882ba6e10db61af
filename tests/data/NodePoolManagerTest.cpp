// The scene-node pool: reuse in give-back order, activation, parents, vanished nodes, keys and errors.
#include <gtest/gtest.h>

#include <memory>

#include "data/NodePoolManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

// Declared outside the unnamed namespace so that its type name, which the pool uses as a key, is
// plain "PoolTestTip".
class PoolTestTip : public engine::Component {
public:
    std::string text;
};

namespace {

// The initializer registers the component during static initialization, before a test parses the
// template that names it.
const bool kRegistered = engine::RegisterComponent<PoolTestTip>(
    "PoolTestTip", [](auto& t) { t.Field("text", &PoolTestTip::text); });

// The root is inactive on purpose, which lets tests tell a pooled copy, switched on by the pool,
// from a plain copy that keeps the template's flag.
constexpr const char* kTipTemplate = R"({
  "name": "messageTip", "active": false,
  "components": [ { "type": "PoolTestTip", "text": "hello" } ],
  "children": [ { "name": "bg" }, { "name": "label" } ] })";

// Gives each test a scene with two possible parents, a parsed template to copy from, and the pool
// manager living in that scene.
class NodePoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        std::string error;
        tip = engine::Templates::Parse(kTipTemplate, "messageTip", &error);
        ASSERT_TRUE(tip) << error;
        layer = scene.CreateNode("messages");
        other = scene.CreateNode("other");
        // The manager sits on a node of the scene, so it can be fetched only once a scene exists;
        // the `scene` member is built before SetUp runs.
        pool = NodePoolManager::inst();
        ASSERT_NE(pool, nullptr);
    }

    // Declared first, so it is destroyed last, after the template. The raw node pointers below
    // point into it and are not owned here.
    engine::Scene scene;
    std::unique_ptr<engine::Node> tip;
    engine::Node* layer = nullptr;
    engine::Node* other = nullptr;
    NodePoolManager* pool = nullptr;
};

TEST_F(NodePoolManagerTest, LivesOnItsOwnNodeNamedAfterTheClass) {
    ASSERT_NE(scene.Find("NodePoolManager"), nullptr);
    EXPECT_EQ(scene.Find("NodePoolManager")->GetComponent<NodePoolManager>(), pool);
}

TEST_F(NodePoolManagerTest, GivenBackNodeComesBackActiveWhereItWas) {
    // Nothing is queued under the key yet, so the pool copies the template, puts the copy under
    // `layer` and activates it.
    engine::Node* a = pool->GetNodeFromPool(tip.get(), "messageTip", layer);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), layer);
    EXPECT_TRUE(a->activeInHierarchy());  // the template's own inactive flag does not stick
    ASSERT_NE(a->Find("label"), nullptr);
    EXPECT_EQ(a->GetComponent<PoolTestTip>()->text, "hello");

    // Parent and position are changed so the test can show that neither giving back nor handing
    // out resets them.
    a->SetParent(other);
    a->SetLocalPosition({5, 6, 0});
    pool->ReturnNodePool(a, "messageTip");
    EXPECT_FALSE(a->activeSelf());
    pool->ReturnNodePool(a, "messageTip");  // twice: queued once
    EXPECT_EQ(pool->FreeCount("messageTip"), 1u);

    engine::Node* again = pool->GetNodeFromPool(tip.get(), "messageTip", layer);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), other);  // the parent argument is not applied to a recycled node
    EXPECT_EQ(again->localPosition().x, 5);
    EXPECT_EQ(pool->UsedCount("messageTip"), 1u);
}

TEST_F(NodePoolManagerTest, ReturnAllQueuesInHandOutOrderAndCleanDestroysEverything) {
    engine::Node* n[3];
    for (auto*& p : n) p = pool->GetNodeFromPool(tip.get(), "Tab0", layer);
    // n[1] is given back first and ReturnAllObjes then appends those still in use, n[0] and n[2],
    // so the queue reads n[1], n[0], n[2].
    pool->ReturnNodePool(n[1], "Tab0");
    pool->ReturnAllObjes("Tab0");
    for (auto* p : n) EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(pool->FreeCount("Tab0"), 3u);
    EXPECT_EQ(pool->UsedCount("Tab0"), 0u);
    EXPECT_EQ(pool->GetNodeFromPool(tip.get(), "Tab0", layer), n[1]);
    EXPECT_EQ(pool->GetNodeFromPool(tip.get(), "Tab0", layer), n[0]);
    EXPECT_EQ(pool->GetNodeFromPool(tip.get(), "Tab0", layer), n[2]);

    // Leaves one node queued and two in use, so cleaning has to reach both groups.
    pool->ReturnNodePool(n[0], "Tab0");
    // Refs turn false once their node is destroyed, whereas the raw pointers in `n` would dangle
    // and could not be tested.
    engine::Ref<engine::Node> refs[3] = {n[0], n[1], n[2]};
    pool->CleanAllObjs("Tab0");
    // Destroy takes full effect at the frame step, so the refs and the child count are checked
    // after it.
    scene.StepFrame();
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_FALSE(pool->HasKey("Tab0"));
    EXPECT_EQ(layer->ChildCount(), 0u);
}

TEST_F(NodePoolManagerTest, QueuedNodesDestroyedElsewhereAreSkipped) {
    engine::Node* a = pool->GetNodeFromPool(tip.get(), "bown1", layer);
    engine::Node* b = pool->GetNodeFromPool(tip.get(), "bown1", layer);
    pool->ReturnAllObjes("bown1");
    // `a` heads the queue, so the next request has to pass over its dead entry to reach `b`.
    engine::Node::Destroy(a);
    scene.StepFrame();
    EXPECT_EQ(pool->GetNodeFromPool(tip.get(), "bown1", layer), b);

    // Every queued node gone: a fresh copy, still under the caller's parent.
    pool->ReturnNodePool(b, "bown1");
    engine::Node::Destroy(b);
    scene.StepFrame();
    engine::Node* fresh = pool->GetNodeFromPool(tip.get(), "bown1", layer);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parent(), layer);
    EXPECT_TRUE(fresh->activeSelf());
    // The dead entry for `b` is in neither count; only the fresh copy is tracked.
    EXPECT_EQ(pool->UsedCount("bown1"), 1u);
    EXPECT_EQ(pool->FreeCount("bown1"), 0u);
}

TEST_F(NodePoolManagerTest, NodesMarkedForDestructionThisFrameAreGone) {
    // Queued, then destroyed in the same frame: not handed out again.
    engine::Node* queued = pool->GetNodeFromPool(tip.get(), "bown2", layer);
    pool->ReturnNodePool(queued, "bown2");
    // No frame step follows, so the node's memory is still there and the pool must go by the
    // destruction mark alone.
    engine::Node::Destroy(queued);
    engine::Node* fresh = pool->GetNodeFromPool(tip.get(), "bown2", layer);
    EXPECT_NE(fresh, queued);

    // Handed out, then destroyed: neither give-back path queues it.
    engine::Node* going = pool->GetNodeFromPool(tip.get(), "bown2", layer);
    engine::Node::Destroy(going);
    // `fresh` and `going` are both in use here, but `going` is marked, so one node is queued
    // instead of two.
    pool->ReturnAllObjes("bown2");
    EXPECT_EQ(pool->FreeCount("bown2"), 1u);  // only `fresh`
    engine::Node* other2 = pool->GetNodeFromPool(tip.get(), "bown2", layer);
    EXPECT_EQ(other2, fresh);
    engine::Node::Destroy(other2);
    // A marked node leaves the in-use list without joining the queue, which is why both counts end
    // at 0.
    pool->ReturnNodePool(other2, "bown2");
    EXPECT_EQ(pool->FreeCount("bown2"), 0u);
    EXPECT_EQ(pool->UsedCount("bown2"), 0u);
    scene.StepFrame();
    // With the key's lists empty, the pool still makes a new copy.
    EXPECT_NE(pool->GetNodeFromPool(tip.get(), "bown2", layer), nullptr);
}

TEST_F(NodePoolManagerTest, EmptyKeysAndMissingSources) {
    testsupport::LogCapture log;
    // An empty key is reported, yet a copy is still made. It enters no list, so the caller has to
    // look after it.
    engine::Node* loose = pool->GetNodeFromPool(tip.get(), "", layer);
    ASSERT_NE(loose, nullptr);  // an untracked copy all the same
    EXPECT_EQ(loose->parent(), layer);
    EXPECT_FALSE(loose->activeSelf());  // a plain copy: the template's own flag
    EXPECT_FALSE(pool->HasKey(""));
    loose->SetActive(true);
    // Without a parent the copy goes under the scene root.
    engine::Node* atRoot = pool->GetNodeFromPool(tip.get(), "", nullptr);
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->parent(), scene.Root());
    // With an empty key and no source, just the key is reported; the "sources is null" count below
    // stays at 1 because of this.
    EXPECT_EQ(pool->GetNodeFromPool(nullptr, "", layer), nullptr);
    pool->ReturnNodePool(loose, "");
    pool->ReturnAllObjes("");
    pool->CleanAllObjs("");
    // Three requests, one give-back, one return-all and one clean, each with an empty key, make 6.
    EXPECT_EQ(log.Count(engine::LogType::Error, "key == null"), 6);
    EXPECT_TRUE(loose->activeSelf());  // an empty-key give-back does nothing

    EXPECT_EQ(pool->GetNodeFromPool(nullptr, "messageBox", layer), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "sources is null"), 1);

    // From here on the log must stay empty: unknown keys and a null node are ignored silently and
    // create no entry.
    log.Clear();
    pool->ReturnAllObjes("neverUsed");
    pool->CleanAllObjs("neverUsed");
    pool->ReturnNodePool(nullptr, "messageBox");
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_FALSE(pool->HasKey("neverUsed"));
}

// The component forms take a live component as the source, copy its whole node and use the type
// name as the key, so the string forms can look at the same lists.
TEST_F(NodePoolManagerTest, ComponentFormsKeyByTypeName) {
    engine::Node* live = engine::Templates::Instantiate(*tip, layer);
    PoolTestTip* source = live->GetComponent<PoolTestTip>();
    PoolTestTip* first = pool->GetFromPool(source);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, source);
    // The source sits under `layer`, but the copy goes to the scene root, as this form takes no
    // parent.
    EXPECT_EQ(first->node()->parent(), scene.Root());
    EXPECT_TRUE(first->node()->activeSelf());
    EXPECT_EQ(pool->UsedCount("PoolTestTip"), 1u);

    pool->ReturnPool(first);
    EXPECT_FALSE(first->node()->activeSelf());
    // The given-back component itself is handed out again, not another copy of `source`.
    EXPECT_EQ(pool->GetFromPool(source), first);
    EXPECT_EQ(pool->GetFromPool<PoolTestTip>(nullptr), nullptr);

    pool->ReturnAllObjes<PoolTestTip>();
    EXPECT_EQ(pool->FreeCount("PoolTestTip"), 1u);
    pool->CleanAllObjs<PoolTestTip>();
    EXPECT_FALSE(pool->HasKey("PoolTestTip"));
}

// The pool's lists live in the component, so they vanish with its node and the next inst() starts
// with no keys. The fixture's `pool` pointer dangles after the frame step, so the test goes on
// with `again`.
TEST_F(NodePoolManagerTest, ManagerComesBackAfterItsNodeIsDestroyed) {
    pool->GetNodeFromPool(tip.get(), "messageTip", layer);
    engine::Node::Destroy(scene.Find("NodePoolManager"));
    scene.StepFrame();
    NodePoolManager* again = NodePoolManager::inst();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->HasKey("messageTip"));
    EXPECT_EQ(NodePoolManager::inst(), again);
}

}  // namespace
