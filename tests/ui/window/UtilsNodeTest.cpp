// Node helpers: null safety, re-parenting that keeps the local placement, clones, get-or-add.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "ui/window/UtilsNode.h"
#include "ui/window/ZelPanel.h"

using engine::Node;
using engine::Vec3;

namespace {

// Checks the static node helpers on small hierarchies built by hand in a fresh scene. The cases
// cover null arguments, moving a node between parents, cloning, fetching or adding a component,
// and the difference between a node's own state and what it inherits. Parents are given offsets,
// scales or an inactive flag so that local and inherited values differ and a mix-up shows in the
// result.
class UtilsNodeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(true); }
    engine::Scene scene;
};

TEST_F(UtilsNodeTest, MissingNodesAndComponentsAreIgnored) {
    // The casts choose between the node and component overloads, as a bare nullptr would be
    // ambiguous. The calls without a result pass by simply returning.
    UtilsNode::SetActive(static_cast<Node*>(nullptr), true);
    UtilsNode::SetActive(static_cast<engine::Component*>(nullptr), true);
    UtilsNode::SetEnabled(nullptr, true);
    UtilsNode::SetParent(nullptr, scene.Root(), true, true);
    UtilsNode::SetPosition(nullptr, {1, 2, 3}, true);
    EXPECT_FALSE(UtilsNode::IsActive(nullptr));
    EXPECT_EQ(UtilsNode::Clone(nullptr, true), nullptr);
    EXPECT_EQ(UtilsNode::GetScenePath(nullptr), "");
    EXPECT_EQ(UtilsNode::MayComponent<ZelPanel>(nullptr), nullptr);
}

TEST_F(UtilsNodeTest, SetParentKeepsLocalPlacementWhateverTheParents) {
    Node* from = scene.CreateNode("from");
    from->SetLocalPosition({300, 0, 0});
    Node* to = scene.CreateNode("to");
    to->SetLocalPosition({-50, 70, 0});
    to->SetLocalScale({2, 2, 1});
    to->layer = 3;
    Node* go = scene.CreateNode("go", from);
    go->SetLocalPosition({10, 0, 0});
    go->SetLocalScale({0.5f, 0.5f, 1});
    go->SetLocalEulerAngles({0, 0, 30});

    // With both flags false, the local values stay as they are and the node moves in the world:
    // its x goes from 300 + 10 = 310 to -50 + 2 * 10 = -30. It also keeps its own layer 0 although
    // the new parent is on layer 3.
    UtilsNode::SetParent(go, to, false, false);
    EXPECT_EQ(go->parent(), to);
    EXPECT_EQ(go->localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(go->localScale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(go->layer, 0);

    UtilsNode::SetParent(go, from, true, true);
    EXPECT_EQ(go->layer, from->layer);
    // With both flags true, the placement is reset to zero position, unit scale and no rotation
    // instead of being kept.
    EXPECT_EQ(go->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(go->localScale(), Vec3::One());
    EXPECT_EQ(go->localEulerAngles(), (Vec3{0, 0, 0}));
}

TEST_F(UtilsNodeTest, CloneGoesUnderTheSameParentOrTheSceneRoot) {
    Node* parent = scene.CreateNode("parent");
    Node* go = scene.CreateNode("go", parent);
    go->AddComponent<ZelPanel>();
    Node* sibling = UtilsNode::Clone(go, true);
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(sibling->parent(), parent);
    EXPECT_NE(sibling->GetComponent<ZelPanel>(), nullptr);
    Node* top = UtilsNode::Clone(go, false);
    EXPECT_EQ(top->parent(), scene.Root());
    // The path leaves out the scene root, and the clone has the original's name without any
    // suffix, so both siblings share this path.
    EXPECT_EQ(UtilsNode::GetScenePath(sibling), "parent/go");
}

TEST_F(UtilsNodeTest, MayComponentAddsOnlyWhenMissing) {
    Node* go = scene.CreateNode("go");
    ZelPanel* added = UtilsNode::MayComponent<ZelPanel>(go);
    EXPECT_EQ(UtilsNode::MayComponent<ZelPanel>(go), added);
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(UtilsNodeTest, IsActiveReadsTheOwnFlagOnly) {
    Node* parent = scene.CreateNode("parent");
    Node* child = scene.CreateNode("child", parent);
    UtilsNode::SetActive(parent, false);
    // The child's own flag is still set although its inactive parent keeps it from being active in
    // the hierarchy.
    EXPECT_TRUE(UtilsNode::IsActive(child));
    EXPECT_FALSE(child->activeInHierarchy());
    UtilsNode::SetPosition(child, {4, 5, 0}, true);
    EXPECT_EQ(child->localPosition(), (Vec3{4, 5, 0}));
    parent->SetLocalPosition({100, 0, 0});
    // The last argument selects local space when true and world space when false. World x 110
    // under a parent at 100 is stored as local x 10.
    UtilsNode::SetPosition(child, {110, 0, 0}, false);
    EXPECT_EQ(child->localPosition(), (Vec3{10, 0, 0}));
}

}  // namespace
