// The small visual effects: the aim line's walls, the joystick's reach, the colour switch, the colour
// list, the burst and the pool of bursts by number.
#include <cmath>

#include "data/NodePoolManager.h"
#include "engine/assets/Resources.h"
#include "engine/tween/TweenColor.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/UiTestScene.h"
#include "ui/widgets/BownEffect.h"
#include "ui/widgets/BownManager.h"
#include "ui/widgets/ColorList.h"
#include "ui/widgets/LightComponent.h"
#include "ui/widgets/ShootLine.h"
#include "ui/widgets/SimpleBownEffect.h"
#include "ui/widgets/ZelJoy.h"

using engine::Node;
using engine::Vec3;

namespace {

// Runs the base scene at 50 frames a second, so that a Frame() is 0.02 s and the tests can turn
// durations into frame counts: 0.2 s is 10 frames, 0.5 s is 25.
class EffectsTest : public uitest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // Set after the base SetUp, which resets the clock.
        engine::Time::SetTargetFrame(50);
        Frame();  // the clock's first frame has no elapsed time
    }
    void TearDown() override {
        // The manager is one shared instance, so it is dropped here, before the next test builds a
        // new scene and calls Init on its own layer.
        BownManager::ResetInstanceForTests();
        engine::Time::SetTargetFrame(60);
        UiTestScene::TearDown();
    }
};

TEST_F(EffectsTest, AimLineDotsBounceOffTheWallsAndMirrorTheirTurn) {
    ShootLine line;
    line.width = 500;
    line.halfWidth = 250;
    Vec3 p;
    float z = 0;
    // Turned by 30°, a dot 600 along the line sits at x = -300: past the left wall, mirrored to -200.
    line.Place({0, 600, 0}, 30, p, z);
    EXPECT_NEAR(p.x, -200, 1e-3);
    // The turn is mirrored along with the place: 180 - 30 = 150. The place itself is -500 + 300 =
    // -200.
    EXPECT_NEAR(z, 150, 1e-3);
    line.Place({0, 400, 0}, 30, p, z);  // x = -200: inside, no bounce
    EXPECT_NEAR(p.x, -200, 1e-3);
    EXPECT_NEAR(z, 30, 1e-3);
    line.Place({0, 600, 0}, -30, p, z);  // x = 300 → 200 at the right wall
    EXPECT_NEAR(p.x, 200, 1e-3);
    // The same rule with a negative turn: 180 - (-30) = 210, while x becomes 500 - 300 = 200.
    EXPECT_NEAR(z, 210, 1e-3);
}

TEST_F(EffectsTest, AimLineMakesItsDotsAndRunsThemAlongTheLine) {
    Node* root = Build(R"({ "name": "aim", "children": [
        { "name": "dots", "children": [ { "name": "dot", "active": false } ] },
        { "name": "line", "components": [ { "type": "ShootLine", "sources": "/dots/dot", "ballParent": "/dots",
            "MaxL": 100, "StartY": 10, "maxBall": 4, "speed": 5, "minScale": 0.5, "BallRadius": 10 } ] } ] })");
    auto* line = root->Find("line")->GetComponent<ShootLine>();
    // maxBall is 4, so four copies are made; the hidden source dot stays beside them, which gives
    // "dots" five children.
    ASSERT_EQ(line->tfs.size(), 4u);
    EXPECT_EQ(line->MaxL, 110);
    EXPECT_EQ(line->halfWidth, 260);
    EXPECT_EQ(root->Find("dots")->ChildCount(), 5u);
    Frame();
    Node* last = line->tfs[3].Get();
    // Four dots over a length of 100 stand 25 apart, so the last starts at 3 * 25 = 75; StartY
    // adds 10 and one frame of speed adds 5.
    EXPECT_FLOAT_EQ(last->localPosition().y, 90);  // 75 + 10 + 5
    // The scale shrinks with distance, from 1 towards minScale at MaxL: 90 of 110 gives about
    // 0.59.
    EXPECT_NEAR(last->localScale().x, 1 - 90.0f / 110 * 0.5f, 1e-5);
    for (int i = 0; i < 5; ++i) Frame();  // past the far end it starts again near the node
    // Five more frames of 5 bring 90 to 115, beyond 110. The dot goes back by the 100 of the
    // template, not by the enlarged 110, so the even spacing is kept.
    EXPECT_FLOAT_EQ(last->localPosition().y, 115 - 100);
    testsupport::LogCapture log;
    Build(R"({ "name": "bare", "components": [ { "type": "ShootLine" } ] })");
    EXPECT_EQ(log.Count(engine::LogType::Error, "ShootLine"), 1);
}

TEST_F(EffectsTest, TheJoystickKnobNeverGoesPastItsReachAndReportsADirection) {
    Build(R"({ "name": "ui", "components": [ { "type": "Canvas" } ],
        "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
        "children": [ { "name": "joy", "rect": { "size": [300, 300] },
            "components": [ { "type": "Image" }, { "type": "ZelJoy", "content": "knob",
                              "movementType": "Unrestricted", "inertia": false, "overSize": 20 } ],
            "children": [ { "name": "knob", "rect": { "size": [100, 100] }, "components": [ { "type": "Image" } ] } ] } ] })");
    Frame();
    auto* joy = scene.Find("ui/joy")->GetComponent<ZelJoy>();
    // 70 is half the knob's 100 plus the overSize of 20.
    EXPECT_FLOAT_EQ(joy->_mRadius, 70);
    std::vector<engine::Vec2> dirs;
    joy->onDrag = [&](engine::Vec2 d) { dirs.push_back(d); };
    Press({960, 540});
    // The last move is 300 right and 300 up from the centre, about 424 away, far past the reach of
    // 70. Screen y falls as the pointer goes up, hence the subtraction.
    for (float x : {980.0f, 1040.0f, 1160.0f, 1260.0f}) Move({x, 540 - (x - 960)});  // up and right
    engine::Vec2 off = joy->KnobOffset();
    EXPECT_NEAR(std::sqrt(off.x * off.x + off.y * off.y), 70, 1e-3);
    ASSERT_FALSE(dirs.empty());
    // The direction has length 1, so an even diagonal is the root of one half on both axes,
    // however far the pointer went.
    EXPECT_NEAR(dirs.back().x, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(dirs.back().y, std::sqrt(0.5f), 1e-4);  // y up
    Release({1260, 240});
    // The knob is back at the centre within the frame of the release, with no glide.
    EXPECT_EQ(joy->KnobOffset(), (engine::Vec2{0, 0}));
}

TEST_F(EffectsTest, TheColourSwitchSwitchesOrFadesAndTellsWhenItArrives) {
    Node* root = Build(R"({ "name": "light", "components": [ { "type": "LightComponent" } ],
        "children": [ { "name": "off", "active": false, "children": [ { "name": "img", "components": [ { "type": "Image" } ] } ] } ] })");
    auto* light = root->GetComponent<LightComponent>();
    auto* img = root->Find("off/img")->GetComponent<engine::Image>();
    ASSERT_EQ(light->graphic.Get(), img);  // found below, hidden nodes too
    std::vector<std::string> told;
    light->OnOpen = [&] { told.push_back("open"); };
    light->OnClose = [&] { told.push_back("close"); };
    // Without isTween the colour is set and the callback made inside the call itself, so no
    // Frame() is needed before the checks.
    light->Close();
    EXPECT_EQ(img->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    light->Open(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(img->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(told, (std::vector<std::string>{"close", "open"}));

    root->Find("off")->SetActive(true);
    light->isTween = true;
    light->tweenDuration = 0.2f;
    // The fade goes from the red set above to half grey in 10 frames. After three frames r lies
    // between 1 and 0.5; the 12 that follow carry it past the end.
    light->Close();
    Frame();
    Frame();
    Frame();
    EXPECT_GT(img->color.r, 0.5f);  // on the way
    EXPECT_LT(img->color.r, 1.0f);
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(img->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // The last entry was "open" until now, so this shows that the callback of a faded close was
    // made as well.
    EXPECT_EQ(told.back(), "close");
    light->Open();
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(told.back(), "open");
    EXPECT_TRUE(light->isOpen);

    auto* none = Build(R"({ "name": "dark", "components": [ { "type": "LightComponent" } ] })")
                     ->GetComponent<LightComponent>();
    none->Open();  // no graphic: nothing happens
    none->Close();
    EXPECT_FALSE(none->isOpen);
}

TEST_F(EffectsTest, AColourListGivesTransparentBlackOutsideItself) {
    ColorList list;
    list.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    EXPECT_EQ(list.GetColor(1), (engine::Color{0, 1, 0, 1}));
    // -1 is before the first entry, 2 is the first index past the end and 100 is far out.
    for (int i : {-1, 2, 100}) EXPECT_EQ(list.GetColor(i), (engine::Color{0, 0, 0, 0})) << i;
}

// Shared by two tests: one builds it directly, the other writes it to disk for the pool to load.
// It carries no id and no active flag, so both of those come from the code under test.
const char* kBurst = R"({ "name": "bown1", "components": [
    { "type": "SimpleBownEffect", "eff": "p", "effCount": 5, "radius": 10, "moveDistance": [50, 60], "bownTime": 0.5 },
    { "type": "BownEffect" } ],
  "children": [ { "name": "p", "rect": { "size": [10, 10] }, "components": [ { "type": "Image" } ] } ] })";

TEST_F(EffectsTest, ABurstWaitsHiddenThenFliesOutFromWhereItIsPlayed) {
    Node* layer = scene.CreateNode("layer");
    Node* n = Build(kBurst, layer);
    auto* burst = n->GetComponent<SimpleBownEffect>();
    // The template does not hide the node; the burst does so itself when it is built.
    EXPECT_FALSE(n->activeSelf());
    // The five copies of effCount and the original "p" make six children.
    EXPECT_EQ(n->ChildCount(), 6u);
    EXPECT_EQ(burst->effs.size(), 18u);
    int ends = 0;
    burst->OnPlayEnd = [&] { ++ends; };
    burst->PlayEff({200, 100, 0});
    EXPECT_TRUE(n->activeSelf());
    EXPECT_EQ(n->position(), (Vec3{200, 100, 0}));
    Frame();
    Frame();
    auto* copy = n->GetChild(3)->GetComponent<engine::Image>();
    EXPECT_GE(copy->color.a, 1);  // alpha runs from 6: opaque for most of the way
    // With the two frames above this makes 32, more than the 25 that bownTime of 0.5 s takes, so
    // the end has been reported, and only once.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_LE(copy->color.a, 0);
    Vec3 out = n->GetChild(3)->localPosition();
    float dist = std::sqrt(out.x * out.x + out.y * out.y);
    // moveDistance is the range for how far a piece ends from the centre; the radius of 10 is not
    // added on top.
    EXPECT_GE(dist, 50 - 1e-3);
    EXPECT_LE(dist, 60 + 1e-3);
    burst->PlayEff({0, 0, 0});  // again from the start
    Frame();
    EXPECT_TRUE(burst->IsPlaying());
}

TEST_F(EffectsTest, BurstsComeFromTheirPoolByNumberAndAnUnknownNumberIsSaidOnce) {
    testsupport::TempDir dir;
    // The packaged root is shared state, so the old one is kept and put back at the end of the
    // test.
    auto saved = engine::Resources::PackagedRoot();
    engine::Resources::SetPackagedRoot(dir.Path());
    std::filesystem::create_directories(dir / "Bowns");
    // Number 1 is looked up as Bowns/bown1.json, and the pool uses the same name "bown1" as its
    // key.
    testsupport::TempDir::Write(dir / "Bowns/bown1.json", kBurst);
    Node* layer = scene.CreateNode("effects");
    BownManager& bm = BownManager::inst();
    bm.Init(layer, 5);
    Node* first = bm.GetBown(1, {30, 40, 0}, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), layer);
    EXPECT_EQ(first->localPosition(), (Vec3{30, 40, 0}));
    // The manager writes the number into the component; the template has none.
    EXPECT_EQ(first->GetComponent<BownEffect>()->id, 1);
    Node* second = bm.GetBown(1, {0, 0, 0}, true);
    // The first burst is still in use, so the pool has to hand out another node.
    EXPECT_NE(second, first);
    bm.ReturnPool(first->GetComponent<BownEffect>());
    EXPECT_FALSE(first->activeSelf());
    // A returned node is used again before a new one is made.
    EXPECT_EQ(bm.GetBown(1, {0, 0, 0}, true), first);
    bm.ReturnEffectsToPool();
    // Both nodes were out, the first for the second time, and one call brings them both back.
    EXPECT_EQ(NodePoolManager::inst()->FreeCount("bown1"), 2u);
    EXPECT_EQ(NodePoolManager::inst()->UsedCount("bown1"), 0u);

    testsupport::LogCapture log;
    // No file exists for 7, so both requests give null, but only the first may log.
    EXPECT_EQ(bm.GetBown(7, {0, 0, 0}, true), nullptr);
    EXPECT_EQ(bm.GetBown(7, {0, 0, 0}, true), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "没有对应ID的爆炸效果"), 1);
    // Counting errors of any text shows that the missing file adds no second message of its own.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // The unknown 7 is listed too, and listed once, although nothing could be built for it.
    EXPECT_EQ(bm.ids, (std::vector<int32_t>{1, 7}));
    // Cleared so that no template read from the temporary folder outlives it in the cache.
    engine::Templates::ClearCache();
    engine::Resources::SetPackagedRoot(saved);
}

}  // namespace
