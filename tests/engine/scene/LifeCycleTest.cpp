// The component life cycle, activation, deferred destruction and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

std::vector<std::string> gEvents;

class Probe : public Component {
public:
    std::string tag = "p";
    int fixedSteps = 0;
    int updates = 0;

protected:
    void Awake() override { gEvents.push_back(tag + ".Awake"); }
    void OnEnable() override { gEvents.push_back(tag + ".OnEnable"); }
    void Start() override { gEvents.push_back(tag + ".Start"); }
    void FixedUpdate() override {
        if (fixedSteps++ == 0) gEvents.push_back(tag + ".FixedUpdate");
    }
    void Update() override {
        if (updates++ == 0) gEvents.push_back(tag + ".Update");
    }
    void OnApplicationPause(bool paused) override {
        gEvents.push_back(tag + (paused ? ".Pause" : ".Resume"));
    }
    void OnDisable() override { gEvents.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gEvents.push_back(tag + ".OnDestroy"); }
};

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        Time::SetTargetFrame(60);  // the rate survives a reset: another suite may leave its own
        Time::Reset(true);
    }
    Scene scene;
};

TEST_F(LifeCycleTest, CallbacksRunInTheDocumentedOrder) {
    Node* n = scene.CreateNode("n");
    n->AddComponent<Probe>();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));  // at once on an active node

    scene.StepFrames(3);  // frame 1 has no elapsed time; the first 0.02 s step falls due in frame 3
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    Node::Destroy(n);
    EXPECT_EQ(gEvents.back(), "p.Resume");  // destruction waits for the end of the frame
    scene.StepFrame();
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.FixedUpdate",
                                        "p.Pause", "p.Resume", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifeCycleTest, InactiveNodeDefersAwakeUntilFirstActivation) {
    Node* parent = scene.CreateNode("parent");
    parent->SetActive(false);
    Node* child = parent->CreateChild("child");
    auto* probe = child->AddComponent<Probe>();
    EXPECT_TRUE(gEvents.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable"}));

    probe->SetEnabled(false);
    EXPECT_EQ(gEvents.back(), "p.OnDisable");
    scene.StepFrames(3);
    EXPECT_EQ(probe->updates, 0);  // a disabled component gets no frame calls
}

TEST_F(LifeCycleTest, FixedStepRunsOnAccumulatedTime) {
    Time::SetTargetFrame(60);  // 1/60 s per frame, fixed step 0.02 s
    Node* n = scene.CreateNode("n");
    auto* p = n->AddComponent<Probe>();
    scene.StepFrames(61);  // 60 frames of elapsed time = 1 s = 50 fixed steps
    EXPECT_EQ(p->fixedSteps, 50);
    EXPECT_EQ(p->updates, 61);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
}

TEST_F(LifeCycleTest, HandlesReadAsNoneOnceTheTargetIsDestroyed) {
    Node* n = scene.CreateNode("n");
    Node* child = n->CreateChild("child");
    Ref<Node> nodeRef = child;
    Ref<Probe> compRef = child->AddComponent<Probe>();

    Node::Destroy(n);
    EXPECT_TRUE(nodeRef);  // still there until the end of the frame
    EXPECT_TRUE(n->IsDestroyPending());
    scene.StepFrame();
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    EXPECT_EQ(scene.Find("n"), nullptr);
}

TEST_F(LifeCycleTest, DestroyingAComponentLeavesItsNode) {
    Node* n = scene.CreateNode("n");
    auto* p = n->AddComponent<Probe>();
    Ref<Probe> ref = p;
    Node::Destroy(p);
    EXPECT_EQ(n->GetComponent<Probe>(), nullptr);  // hidden from lookups at once
    scene.StepFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.Find("n"), n);
}

TEST_F(LifeCycleTest, ComponentsAddedOrDestroyedDuringUpdateAreSafe) {
    struct Spawner : Component {
        int frames = 0;
        void Update() override {
            if (++frames == 1) {
                node()->CreateChild("spawned")->AddComponent<Probe>()->tag = "s";
                Node::Destroy(node()->scene()->Find("victim"));
            }
        }
    };
    scene.CreateNode("spawner")->AddComponent<Spawner>();
    scene.CreateNode("victim")->AddComponent<Probe>()->tag = "v";
    scene.StepFrame();
    scene.StepFrame();
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "s.Update"), gEvents.end());
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "v.OnDestroy"), gEvents.end());
}

// The scene stops calling the per-frame hooks a component does not have; the ones it has must keep
// coming, in the order the components became live, through holes, re-enabling and a late Start.
TEST_F(LifeCycleTest, PerFrameCallsKeepReachingTheComponentsThatHaveThem) {
    struct Idle : Component {};
    struct Ticker : Component {
        std::string tag;
        void Update() override { gEvents.push_back(tag + ".U"); }
        void LateUpdate() override { gEvents.push_back(tag + ".L"); }
    };
    auto ticker = [](Node* n, std::string tag) {
        auto* t = n->AddComponent<Ticker>();
        t->tag = std::move(tag);
        return t;
    };
    Node* n = scene.CreateNode("n");
    // Runs of idle ones longer than the scene passes over at once, with the tickers inside such a run.
    auto idle = [&](int count) {
        for (int i = 0; i < count; ++i) n->AddComponent<Idle>();
    };
    Component* idleA = n->AddComponent<Idle>();
    idle(9);
    Ticker* b = ticker(n, "b");
    idle(9);
    ticker(n, "d");
    idle(3);
    auto frame = [&] {
        gEvents.clear();
        scene.StepFrame();
        return gEvents;
    };
    using Calls = std::vector<std::string>;
    EXPECT_EQ(frame(), (Calls{"b.U", "d.U", "b.L", "d.L"}));
    EXPECT_EQ(frame(), (Calls{"b.U", "d.U", "b.L", "d.L"}));  // the idle ones are skipped from now on
    idleA->SetEnabled(false);  // a hole in front, closed at the end of the frame
    EXPECT_EQ(frame(), (Calls{"b.U", "d.U", "b.L", "d.L"}));
    EXPECT_EQ(frame(), (Calls{"b.U", "d.U", "b.L", "d.L"}));
    b->SetEnabled(false);
    b->SetEnabled(true);  // live again, behind d
    idleA->SetEnabled(true);
    EXPECT_EQ(frame(), (Calls{"d.U", "b.U", "d.L", "b.L"}));
    // Added while inactive: it starts, and is called, once its node comes up.
    Node* later = scene.CreateNode("later");
    later->SetActive(false);
    ticker(later, "e");
    EXPECT_EQ(frame(), (Calls{"d.U", "b.U", "d.L", "b.L"}));
    later->SetActive(true);
    EXPECT_EQ(frame(), (Calls{"d.U", "b.U", "e.U", "d.L", "b.L", "e.L"}));
}

TEST(NodeTreeTest, FindBySiblingOrderAndPath) {
    Scene scene;
    Node* root = scene.CreateNode("kidmainwindow");
    Node* games = root->CreateChild("games");
    Node* a = games->CreateChild("btnAnimal");
    a->CreateChild("btnAnimal");
    Node* s = games->CreateChild("btnShape");
    Node* inner = s->CreateChild("btnShape");

    EXPECT_EQ(root->Find("games/btnShape/btnShape"), inner);
    EXPECT_EQ(root->Find("games/missing"), nullptr);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(inner->GetPath(), "kidmainwindow/games/btnShape/btnShape");

    EXPECT_EQ(a->GetSiblingIndex(), 0);
    a->SetAsLastSibling();
    EXPECT_EQ(games->GetChild(0), s);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    s->SetSiblingIndex(1);
    EXPECT_EQ(games->GetChild(1), s);

    inner->SetParent(root);
    EXPECT_EQ(root->Find("btnShape"), inner);
    EXPECT_EQ(s->ChildCount(), 0u);
}

}  // namespace
