// Redrawing only what changed must leave the very pixels a whole redraw leaves: a small window of real
// pictures, a label and fills on the software compositor, changed one way after another (moved, turned,
// squeezed, faded, hidden, re-ordered, destroyed, added), each change drawn both ways and compared.
// And on a software renderer what an opaque picture hides is not drawn at all.
#include <functional>
#include <vector>

#include "SoftUiTest.h"
#include "UiTestHelpers.h"
#include "engine/render/SoftRenderer.h"
#include "engine/time/Pacing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/KeptBands.h"

using namespace engine;
using namespace uitest;
using Kind = RecordingRenderer::Kind;

namespace {

using UiPainterTest = SoftUiTest;

TEST_F(UiPainterTest, DrawingWhatChangedLeavesWhatDrawingEverythingLeaves) {
    Node* ui_ = Window(
        Box("bg", 0, 0, 320, 180, Picture("ui/bg_game")) + "," +
        Box("card", 40, 40, 80, 80, Picture("ui/card_front"),
            Box("pic", 12, 12, 56, 56, Picture("animal/1", R"(, "preserveAspect": true)"))) +
        "," + Box("label", 150, 10, 120, 30, R"({ "type": "Text", "text": "Tinsu 123", "fontSize": 20 })") +
        "," + Box("strip", 190, 90, 100, 60, Picture("ui/bg_main", R"(, "fillCrop": true)")) + "," +
        Box("box", 200, 100, 50, 30,
            R"({ "type": "Image", "color": [0.2, 0.6, 0.9, 1], "cornerRadius": 6, "outlineWidth": 2 })") +
        "," + Box("veil", 100, 120, 60, 40, R"({ "type": "Image", "color": [0, 0, 0, 0.4] })"));
    Node* card = ui_->Find("card");
    Node* pic = ui_->Find("card/pic");
    Node* label = ui_->Find("label");
    Node* box = ui_->Find("box");
    for (int i = 0; i < 3; ++i) {  // drawn, then settled
        ChangedFrame();
        scene_.EndFrame();
    }
    EXPECT_EQ(ChangedFrame(), -1.0f) << "nothing changed: nothing drawn";
    scene_.EndFrame();

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool small = true;  // drawn in part (a new drawing order draws everything)
    };
    const Change changes[] = {
        {"move",
         [&] {
             card->SetLocalPosition(card->localPosition() + Vec3{7.5f, -3, 0});
         }},
        {"turn",
         [&] {
             pic->SetLocalEulerAngles({0, 0, 8});
         }},
        {"turn more",
         [&] {
             pic->SetLocalEulerAngles({0, 0, -9});
         }},
        {"upright",
         [&] {
             pic->SetLocalEulerAngles({0, 0, 0});
         }},
        {"squeeze",
         [&] {
             card->SetLocalScale({0.45f, 1, 1});
         }},
        {"squeeze more",
         [&] {
             card->SetLocalScale({0.2f, 1, 1});
         }},
        {"unsqueeze",
         [&] {
             card->SetLocalScale({1, 1, 1});
         }},
        {"fade", [&] { box->GetComponent<Image>()->color.a = 0.5f; }},
        {"text", [&] { label->GetComponent<Text>()->SetText("A longer caption that runs on"); }},
        {"hide", [&] { label->SetActive(false); }},
        {"show", [&] { label->SetActive(true); }},
        {"on top", [&] { card->SetAsLastSibling(); }, false},
        {"under the background", [&] { box->SetAsFirstSibling(); }},
        {"picture", [&] { pic->GetComponent<Image>()->SetSprite("food/3"); }},
        {"destroy", [&] { Node::Destroy(ui_->Find("veil")); }},
        {"add", [&] { Load(Box("new", 250, 20, 40, 40, Picture("ui/star")), ui_); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        float area = ChangedFrame();
        EXPECT_GT(area, 0) << "something was drawn";
        if (c.small)
            EXPECT_LT(area, 320 * 180 * 0.6f) << "only a part of the screen";
        else
            EXPECT_EQ(area, 320 * 180);
        std::vector<Uint32> partial = Pixels();
        EXPECT_TRUE(partial == Whole()) << "a partial redraw differs from a whole one";
        scene_.EndFrame();
        // Moving pictures settle at their exact size over a few more frames: drawn partly, still the same.
        for (int i = 0; i < 3; ++i) {
            ChangedFrame();
            std::vector<Uint32> settled = Pixels();
            EXPECT_TRUE(settled == Whole()) << "settling, frame " << i;
            scene_.EndFrame();
        }
    }
}

// A window drawn in bands of a few rows shows what a whole redraw draws: a frame, then changes whose damage
// crosses band edges (and a picture under its own clip), each compared with the same frame drawn whole.
TEST_F(UiPainterTest, DrawingInBandsShowsWhatDrawingWholeShows) {
    auto kept = std::make_unique<testsupport::KeptBands>(320, 180);
    testsupport::KeptBands* screen = kept.get();
    SoftRenderer banded(std::move(kept), 7);
    ui().SetRenderer(&banded);
    Node* ui_ = Window(
        // An opaque sky over the top rows (no background drawn under it), the background colour below.
        Box("sky", 0, 0, 320, 130, R"({ "type": "Image", "color": [0.5, 0.7, 0.9, 1] })") + "," +
        Box("card", 40, 40, 80, 80, Picture("ui/card_front"),
            Box("pic", 12, 12, 56, 56, Picture("animal/1", R"(, "preserveAspect": true)"))) +
        "," + Box("label", 150, 10, 120, 30, R"({ "type": "Text", "text": "Tinsu 123", "fontSize": 20 })") +
        "," +
        Box("view", 180, 80, 100, 60, R"({ "type": "RectMask2D" })",
            Box("strip", -20, -10, 140, 90, Picture("ui/bg_main", R"(, "fillCrop": true)"))) +
        "," + Box("veil", 100, 120, 60, 40, R"({ "type": "Image", "color": [0, 0, 0, 0.4] })"));
    Node* card = ui_->Find("card");
    Node* strip = ui_->Find("view/strip");
    auto frame = [&] {
        Input::BeginFrame();
        ui().ProcessInput(scene_);
        scene_.TickFrame();
        ui().Layout(scene_);
        std::vector<Rect> shown;
        float area = 0;
        if (ui().DrawChanged(scene_, banded, kGround, shown))
            for (const Rect& r : shown) area += r.w * r.h;
        banded.PresentRects(shown);
        return area;
    };
    auto whole = [&] {
        banded.KeepWholeFrame(true);
        ui().SetDirty();
        std::vector<Rect> shown;
        ui().DrawChanged(scene_, banded, kGround, shown);
        banded.KeepWholeFrame(false);
        return screen->screen;
    };
    const std::function<void()> changes[] = {
        [&] {
            card->SetLocalPosition(card->localPosition() + Vec3{7.5f, -3, 0});
        },
        [&] {
            card->SetLocalScale({0.45f, 1, 1});
        },
        [&] {
            ui_->Find("card/pic")->SetLocalEulerAngles({0, 0, 8});
        },
        [&] {
            strip->SetLocalPosition(strip->localPosition() + Vec3{-9, 5, 0});
        },
        [&] { ui_->Find("label")->GetComponent<Text>()->SetText("A longer caption"); },
        [&] { Node::Destroy(ui_->Find("veil")); },
    };
    EXPECT_EQ(frame(), 320.0f * 180.0f);
    std::vector<uint32_t> first = screen->screen;
    EXPECT_TRUE(first == whole()) << "the first frame";
    int step = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(step++);
        scene_.EndFrame();
        change();
        float area = frame();
        EXPECT_GT(area, 0);
        EXPECT_LT(area, 320 * 180 * 0.6f) << "only a part of the screen";
        std::vector<uint32_t> shownNow = screen->screen;
        EXPECT_TRUE(shownNow == whole()) << "drawn in bands differs from drawn whole";
    }
    scene_.EndFrame();
    ui().SetRenderer(soft_.get());
}

// A countdown bar shrinks by a fraction of a pixel every step; its rounded shape is drawn on whole pixels,
// so only the steps that change those pixels are drawn, and they draw what a whole redraw does.
TEST_F(UiPainterTest, AShapeMovedByLessThanAPixelIsNoChange) {
    Node* ui_ = Window(Box("bg", 0, 0, 320, 180, Picture("ui/bg_game")) + "," +
                       Box("bar", 20, 20, 200, 20,
                           R"({ "type": "Image", "color": [0.45, 0.82, 0.35, 1], "cornerRadius": 6 })"));
    Node* bar = ui_->Find("bar");
    for (int i = 0; i < 3; ++i) {
        ChangedFrame();
        scene_.EndFrame();
    }
    int drawn = 0;
    for (int i = 1; i <= 30; ++i) {  // 3 pixels over 30 frames
        bar->rect().sizeDelta.x = 200 - 0.1f * float(i);
        if (ChangedFrame() > 0) {
            ++drawn;
            std::vector<Uint32> partial = Pixels();
            EXPECT_TRUE(partial == Whole()) << "frame " << i;
        }
        scene_.EndFrame();
    }
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 4);
}

// A frame whose drawn changes all lie under nodes a stepped animation announced (Pacing) lets the loop rest
// until the animation's next step; any other change, or a redraw of everything, keeps the full rate.
TEST_F(UiPainterTest, ChangesOnScheduleAreToldFromOtherChanges) {
    Node* ui_ = Window(Box("bg", 0, 0, 320, 180, Picture("ui/bg_game")) + "," +
                       Box("card", 40, 40, 80, 80, Picture("ui/card_front"),
                           Box("pic", 12, 12, 56, 56, Picture("animal/1", R"(, "preserveAspect": true)"),
                               Box("dot", 0, 0, 8, 8, Picture("ui/star")))) +
                       "," + Box("other", 200, 40, 60, 60, Picture("ui/star")));
    Node* card = ui_->Find("card");
    Node* pic = ui_->Find("card/pic");
    Node* other = ui_->Find("other");
    // One app frame in which `announced` is noted as changed on schedule; whether the frame's drawing
    // was all on schedule (false too when nothing was drawn).
    auto frame = [&](std::function<void()> change, std::vector<Node*> announced) {
        change();
        Input::BeginFrame();
        ui().ProcessInput(scene_);
        scene_.TickFrame();
        for (Node* n : announced) Pacing::ChangedOnSchedule(n);
        ui().Layout(scene_);
        std::vector<Rect> shown;
        bool drew = ui().DrawChanged(scene_, *soft_, kGround, shown);
        scene_.EndFrame();
        return drew && ui().DrewOnSchedule();
    };
    for (int i = 0; i < 3; ++i) frame([] {}, {});  // drawn whole, then settled
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<Node*> announced;
        bool onSchedule;
    };
    const Case cases[] = {
        {"the announced picture turns",
         [&] {
             pic->SetLocalEulerAngles({0, 0, 6});
         },
         {pic},
         true},
        {"turns again, announced from the card above it",
         [&] {
             pic->SetLocalEulerAngles({0, 0, -6});
         },
         {card},
         true},
        {"it turns and another picture moves",
         [&] {
             pic->SetLocalEulerAngles({0, 0, 3});
             other->SetLocalPosition(other->localPosition() + Vec3{5, 0, 0});
         },
         {pic},
         false},
        {"it turns unannounced",
         [&] {
             pic->SetLocalEulerAngles({0, 0, 0});
         },
         {},
         false},
        {"the card moves, only the picture announced",
         [&] {
             card->SetLocalPosition(card->localPosition() + Vec3{4, 0, 0});
         },
         {pic},
         false},
        {"a picture goes away", [&] { other->SetActive(false); }, {pic}, false},
        {"nothing changes", [] {}, {pic}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame(c.change, c.announced), c.onSchedule) << c.what;
        for (int i = 0; i < 2; ++i) frame([] {}, {});  // settled
    }
    ui().SetDirty();
    EXPECT_FALSE(frame([&] { pic->SetLocalEulerAngles({0, 0, 5}); }, {pic})) << "everything redrawn";
}

TEST_F(UiPainterTest, OnASoftwareRendererWhatAnOpaquePictureHidesIsNotDrawn) {
    // Recorded draws (no pixels): a fill under an opaque fill over all of it is left out, one that peeks
    // out is drawn; on other renderers everything is.
    ui().SetRenderer(&renderer_);
    ui().SetScreenSize({1920, 1080});
    LoadCanvas(Box("under", 10, 10, 50, 50, R"({ "type": "Image", "color": [0.1, 0, 0, 1] })") + "," +
               Box("peeks", 90, 10, 50, 50, R"({ "type": "Image", "color": [0.2, 0, 0, 1] })") + "," +
               Box("cover", 0, 0, 100, 100, R"({ "type": "Image", "color": [0.3, 0, 0, 1] })"));
    for (bool software : {true, false}) {
        SCOPED_TRACE(software ? "software" : "other");
        renderer_.SetSoftware(software);
        ui().SetDirty();
        Frame();
        std::vector<float> reds;
        for (const auto& c : renderer_.Commands())
            if (c.kind == Kind::Quad) reds.push_back(c.color.r);
        std::vector<float> want =
            software ? std::vector<float>{0.2f, 0.3f} : std::vector<float>{0.1f, 0.2f, 0.3f};
        ASSERT_EQ(reds.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(reds[i], want[i], 1e-3f);
    }
}

}  // namespace
