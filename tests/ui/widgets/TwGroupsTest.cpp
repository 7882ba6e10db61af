// Pop-in runs of a tween group, and the countdown bar's display.
#include <set>

#include "engine/tween/TweenScale.h"
#include "game/GameSceneFixture.h"
#include "ui/widgets/CutDownBar.h"
#include "ui/widgets/TwGroups.h"

namespace {

// Steps the scene clock by set amounts and checks how far tween groups and countdown bars have
// come. Group writes the JSON for a group of count tweens named b0, b1 and so on, disabled at
// first and 0.1 s long; tests call Excute on it and follow ci, the number started, and nums, the
// order drawn for that run. The bar tests listen through OnTimeChange instead, noting a label when
// it differs from the last one, so that the sequence of labels can be compared with the time left.
std::string Group(float cd, int count) {
    std::string s = R"({ "name": "g", "components": [ { "type": "TwGroups", "cd": )" + std::to_string(cd) +
                    R"(, "tws": [)";
    for (int i = 0; i < count; ++i) s += (i ? ",\"b" : "\"b") + std::to_string(i) + "\"";
    s += R"(] } ], "children": [)";
    for (int i = 0; i < count; ++i)
        s +=
            (i ? "," : "") + std::string(R"({ "name": "b)") + std::to_string(i) +
            R"(", "components": [ { "type": "TweenScale", "enabled": false, "from": [0, 0, 1], "duration": 0.1 } ] })";
    return s + "] }";
}

class TwGroupsTest : public GameSceneFixture {
protected:
    // Takes an enabled tween component for a running one; the template creates them disabled, so
    // the count is 0 until the group starts some.
    int Playing(TwGroups* g) {
        int n = 0;
        for (auto& t : g->tws) n += t->enabled() ? 1 : 0;
        return n;
    }
};

TEST_F(TwGroupsTest, NodesPopInOneAfterAnotherAtTheGap) {
    auto* g = Build(Group(0.2f, 4))->GetComponent<TwGroups>();
    g->Excute();
    for (auto& t : g->tws) EXPECT_FLOAT_EQ(t->node()->localScale().x, 0.f);
    EXPECT_EQ(Playing(g), 0);
    std::vector<int> started;  // how many had started by 0.1, 0.3, 0.5, 0.7, 0.9 s
    std::set<int> seen;
    for (int step = 0; step < 5; ++step) {
        // The first tween starts after one full gap, so starts fall at 0.2, 0.4, 0.6 and 0.8 s.
        // Sampling halfway between them keeps a step of rounding from changing the count.
        scene->StepSeconds(step == 0 ? 0.1 : 0.2);
        started.push_back(g->ci);
    }
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 4}));
    // The order is drawn at random, so it is compared as a set: each index must occur, wherever it
    // stands.
    std::set<int> order(g->nums.begin(), g->nums.end());
    EXPECT_EQ(order, (std::set<int>{0, 1, 2, 3}));
    // The last tween starts at about 0.8 s and needs 0.1 s, so by 1.1 s all have reached full
    // size.
    scene->StepSeconds(0.2);
    for (auto& t : g->tws) EXPECT_FLOAT_EQ(t->node()->localScale().x, 1.f);
}

TEST_F(TwGroupsTest, NoGapStartsEveryTweenInTheSameFrame) {
    auto* g = Build(Group(0, 5))->GetComponent<TwGroups>();
    g->Excute();
    EXPECT_EQ(g->ci, 5);
    EXPECT_EQ(Playing(g), 5);
    std::set<std::vector<int>> orders;
    // Five tweens have 120 possible orders, so if all are equally likely, ten runs giving the same
    // one is practically ruled out.
    for (int i = 0; i < 10; ++i) {
        g->Excute();
        orders.insert(g->nums);
    }
    EXPECT_GT(orders.size(), 1u);  // a fresh order each run
}

TEST_F(TwGroupsTest, EmptyGroupsAndRestartsAreHarmless) {
    auto* empty = Build(R"({ "name": "e", "components": [ { "type": "TwGroups", "cd": 0.2 } ] })")
                      ->GetComponent<TwGroups>();
    empty->Excute();
    // With a gap the call is scheduled even for an empty group; it first fires at 0.2 s, finds
    // nothing to start and ends the schedule. With cd at 0 nothing is scheduled at all.
    EXPECT_TRUE(empty->IsInvoking("tw"));
    scene->StepSeconds(0.3);
    EXPECT_FALSE(empty->IsInvoking("tw"));
    empty->cd = 0;
    empty->Excute();
    EXPECT_FALSE(empty->IsInvoking("tw"));

    auto* g = Build(Group(0.2f, 3))->GetComponent<TwGroups>();
    g->Excute();
    // Starts at 0.2 and 0.4 s have passed, the third at 0.6 s has not, so the restart comes in the
    // middle of a run.
    scene->StepSeconds(0.45);
    ASSERT_EQ(g->ci, 2);
    g->Excute();  // restarts: everything small again, nothing started yet
    EXPECT_EQ(g->ci, 0);
    for (auto& t : g->tws) EXPECT_FLOAT_EQ(t->node()->localScale().x, 0.f);
    scene->StepSeconds(0.7);
    EXPECT_EQ(g->ci, 3);
}

class CutDownBarTest : public GameSceneFixture {
protected:
    // The type goes into the template as the enum's number, so the JSON follows the values of
    // CutDownType.
    CutDownBar* MakeBar(CutDownType type) {
        engine::Node* n = Build(std::string(R"({ "name": "bar", "rect": { "size": [600, 40] },
          "components": [ { "type": "Slider", "interactable": false }, { "type": "CutDownBar", "bar": "", "txt": "t",
                            "cutDownType": )") +
                                std::to_string(static_cast<int>(type)) + R"( } ],
          "children": [ { "name": "t", "components": [ { "type": "Text" } ] } ] })");
        return n->GetComponent<CutDownBar>();
    }
    std::string Label(CutDownBar* b) { return b->txt->text; }
};

TEST_F(CutDownBarTest, SecondsLabelShowsTheSecondsLeftRoundedUpAndZeroAtTheEnd) {
    CutDownBar* bar = MakeBar(CutDownType::Second);
    std::vector<std::string> labels;
    std::vector<double> at;  // when each label first showed
    int changes = 0;
    bar->OnTimeChange = [&] {
        ++changes;
        if (labels.empty() || labels.back() != Label(bar)) {
            labels.push_back(Label(bar));
            at.push_back(engine::Time::time());
        }
    };
    bar->StartCutDown(60, false);
    while (changes == 0) scene->StepFrame();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front(), "60");
    EXPECT_FLOAT_EQ(bar->bar->value(), 1.f);  // the display sees the time before the step
    // Times are measured from the first label, not from StartCutDown, because a frame need not
    // contain a fixed step and the first report may come some frames later.
    const double start = at.front();
    // The extra half second lets the countdown reach its end whatever frame it started on.
    scene->StepSeconds(60.5);
    ASSERT_EQ(labels.size(), 61u);  // 60, 59, ..., 1, 0
    for (int i = 0; i <= 60; ++i) {
        EXPECT_EQ(labels[i], std::to_string(60 - i));
        // "59" comes once a whole second has gone, not a step early or late
        if (i > 0) EXPECT_NEAR(at[i] - start, i, 0.05) << labels[i];
    }
    EXPECT_EQ(changes, 3001);  // one per fixed step of 0.02 s, and the end
    EXPECT_TRUE(bar->isStop);
    EXPECT_EQ(Label(bar), "0");
    EXPECT_FLOAT_EQ(bar->bar->value(), 0.f);
}

TEST_F(CutDownBarTest, MinutesAndSecondsLabels) {
    struct Case {
        CutDownType type;
        float seconds;
        const char* first;
        const char* second;
    } cases[] = {{CutDownType::MMSS, 60, "01:00", "00:59"},
                 {CutDownType::HHMMSS, 3725, "01:02:05", "01:02:04"}};
    for (const Case& c : cases) {
        CutDownBar* bar = MakeBar(c.type);
        std::vector<std::string> labels;
        bar->OnTimeChange = [&] {
            if (labels.empty() || labels.back() != Label(bar)) labels.push_back(Label(bar));
        };
        bar->StartCutDown(c.seconds, false);
        while (labels.size() < 2) scene->StepFrame();
        EXPECT_EQ(labels[0], c.first);
        EXPECT_EQ(labels[1], c.second);
        bar->Stop();
        // The callback refers to labels, which dies with this pass of the loop, while the bar
        // stays in the scene as the next case steps it.
        bar->OnTimeChange = nullptr;
    }
}

}  // namespace
