#include <cmath>
#include <functional>
#include <set>

#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/assets/Resources.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace uitest;
using Kind = RecordingRenderer::Kind;

namespace {

class UiDrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        saved_ = Resources::PackagedRoot();
        Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
    }
    void TearDown() override {
        UiTest::TearDown();
        Resources::SetPackagedRoot(saved_);
    }
    // Colours of the quads and fills drawn, as their red channel, in drawing order.
    std::vector<float> Reds() {
        std::vector<float> out;
        for (const auto& c : renderer_.Commands()) out.push_back(c.color.r);
        return out;
    }
    std::filesystem::path saved_;
};

std::string Fill(float red) {
    return R"({ "type": "Image", "color": [)" + std::to_string(red) + ", 0, 0, 1] }";
}

TEST_F(UiDrawTest, CanvasesDrawBySortOrderThenNodeOrder) {
    Load(R"({ "name": "high", "components": [ { "type": "Canvas", "sortOrder": 5 } ], "children": [ )" +
         Box("h", 0, 0, 10, 10, Fill(0.5f)) + " ] }");
    Load(R"({ "name": "low", "components": [ { "type": "Canvas" } ], "children": [ )" +
         Box("a", 0, 0, 10, 10, Fill(0.1f), Box("a1", 0, 0, 5, 5, Fill(0.2f))) + "," +
         Box("popup", 0, 0, 10, 10, R"({ "type": "Canvas", "overrideSorting": true, "sortOrder": 9 })",
             Box("p", 0, 0, 10, 10, Fill(0.9f))) +
         "," + Box("b", 0, 0, 10, 10, Fill(0.3f)) + " ] }");
    Frame();
    // low: a, its child, b (its later sibling on top); high; then the override layer of sort order 9.
    std::vector<float> reds = Reds();
    std::vector<float> want = {0.1f, 0.2f, 0.3f, 0.5f, 0.9f};
    ASSERT_EQ(reds.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(reds[i], want[i], 1e-3f) << i;
}

TEST_F(UiDrawTest, ImagesFillRoundOutlineAndKeepTheirPicturesAspect) {
    LoadCanvas(
        Box("plain", 0, 0, 100, 100, Fill(1)) + "," +
        Box("round", 0, 0, 100, 100,
            R"({ "type": "Image", "cornerRadius": 20, "outlineWidth": 4, "outlineColor": [0, 0, 1, 0.5] })") +
        "," +
        Box("pic", 0, 0, 400, 100, R"({ "type": "Image", "sprite": "animal/3", "preserveAspect": true })") +
        "," + Box("faded", 0, 0, 100, 100, R"({ "type": "Image", "color": [1, 1, 1, 0] })"));
    Find("ui/round")->GetComponent<Image>()->color.a = 0.5f;
    Frame();
    const auto& cmds = renderer_.Commands();
    ASSERT_EQ(cmds.size(), 4u) << "the fully transparent image draws nothing";
    EXPECT_EQ(cmds[0].kind, Kind::Quad);
    EXPECT_EQ(cmds[0].texture, nullptr);
    EXPECT_EQ(cmds[1].kind, Kind::FillRounded);
    EXPECT_EQ(cmds[2].kind, Kind::StrokeRounded);
    EXPECT_NEAR(cmds[2].color.a, 0.25f, 1e-4f) << "the outline fades with the image";
    ASSERT_NE(cmds[3].texture, nullptr);
    // A picture fitted into a 400 x 100 rect keeping its aspect stays 100 high and is centred.
    Rect p = cmds[3].pixels;
    float aspect = float(cmds[3].texture->Width()) / float(cmds[3].texture->Height());
    EXPECT_NEAR(p.h, 100, 0.5f);
    EXPECT_NEAR(p.w, 100 * aspect, 0.5f);
    EXPECT_NEAR(p.x + p.w / 2, 200, 0.5f);
    // Rasterised for the size it is drawn at, from the cache's size steps.
    EXPECT_GE(std::max(cmds[3].texture->Width(), cmds[3].texture->Height()), 128);
}

// Fill and crop: a 16:9 background covers a rect of any shape, centred, and only its overflow is lost; on
// the software renderer it is rasterised at the covering size, so the part shown is one texel a pixel.
TEST_F(UiDrawTest, AFillAndCropPictureCoversItsRectKeepingItsProportions) {
    struct Case {
        const char* what;
        Vec2 size;
        Rect uv;
        bool software;
    };
    const Case cases[] = {
        {"wide strip", {400, 100}, {0, (1 - 100 / 225.0f) / 2, 1, 100 / 225.0f}, false},
        {"tall window", {100, 400}, {(1 - 0.140625f) / 2, 0, 0.140625f, 1}, false},
        {"same shape", {320, 180}, {0, 0, 1, 1}, false},
        {"tall window, software", {100, 400}, {(1 - 0.140625f) / 2, 0, 0.140625f, 1}, true},
        {"same shape, software", {1280, 720}, {0, 0, 1, 1}, true},
    };
    for (const Case& c : cases) {
        if (Node* last = scene_.Root()->GetChild(0)) Node::Destroy(last);  // the previous case's canvas
        Frame();
        renderer_.SetSoftware(c.software);
        LoadCanvas(
            Box("bg", 10, 20, c.size.x, c.size.y,
                R"({ "type": "Image", "sprite": "ui/bg_main", "fillCrop": true, "preserveAspect": true })"));
        Frames(2);
        ASSERT_EQ(renderer_.Commands().size(), 1u) << c.what;
        const auto& cmd = renderer_.Commands()[0];
        EXPECT_EQ(cmd.pixels, (Rect{10, 20, c.size.x, c.size.y})) << c.what << ": the whole rect, no bars";
        EXPECT_NEAR(cmd.uv.x, c.uv.x, 1e-3f) << c.what;
        EXPECT_NEAR(cmd.uv.y, c.uv.y, 1e-3f) << c.what;
        EXPECT_NEAR(cmd.uv.w, c.uv.w, 1e-3f) << c.what;
        EXPECT_NEAR(cmd.uv.h, c.uv.h, 1e-3f) << c.what;
        if (c.software) {  // drawn from a raster that covers the rect, of which the rect's part shows
            EXPECT_NEAR(cmd.texture->Height() * cmd.uv.h, c.size.y, 1) << c.what;
            EXPECT_NEAR(cmd.texture->Width() * cmd.uv.w, c.size.x, 1) << c.what;
            EXPECT_GE(cmd.texture->Height(), c.size.y) << c.what;
        }
        // The picture's own shape: a raster of exactly its size, a plain copy.
        if (c.uv.w == 1 && c.uv.h == 1 && c.software) EXPECT_EQ(cmd.texture->Size(), c.size) << c.what;
    }
}

TEST_F(UiDrawTest, APictureThatCannotBeLoadedLogsOnceAndDrawsNothing) {
    testsupport::LogCapture log;
    LoadCanvas(Box("broken", 0, 0, 100, 100,
                   R"({ "type": "Image", "sprite": "animal/404", "cornerRadius": 10, "outlineWidth": 3 })") +
               "," + Box("ok", 0, 0, 100, 100, Fill(1)));
    Frames(5);
    EXPECT_EQ(log.Count(LogType::Error, "animal/404"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    ASSERT_EQ(renderer_.Commands().size(), 1u) << "neither picture, fill nor outline";
    EXPECT_EQ(renderer_.Commands()[0].color.r, 1);
}

TEST_F(UiDrawTest, AFontThatCannotBeLoadedLogsOnceAndTheLabelDrawsNothing) {
    testsupport::LogCapture log;
    LoadCanvas(
        Box("label", 0, 0, 400, 100, R"({ "type": "Text", "text": "Hello", "font": "fonts/missing" })") +
        "," + Box("fine", 0, 0, 400, 100, R"({ "type": "Text", "text": "Hello" })"));
    Frames(5);
    EXPECT_EQ(log.Count(LogType::Error, "fonts/missing"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    ASSERT_EQ(renderer_.Commands().size(), 1u);
    EXPECT_NE(renderer_.Commands()[0].texture, nullptr);
}

TEST_F(UiDrawTest, AnUnchangedLabelIsNeverRenderedAgain) {
    Node* n = LoadCanvas(Box("label", 0, 0, 600, 100, R"({ "type": "Text", "text": "Hello 你好 مرحبا" })"))
                  ->Find("label");
    Text* label = n->GetComponent<Text>();
    Frame();
    int renders = ui().Texts().RenderCount();
    int textures = renderer_.TexturesCreated();
    Frames(30);
    label->color = {1, 0, 0, 1};  // recolouring is a tint, not a new rendering
    n->SetLocalPosition(n->localPosition() + Vec3{50, 0, 0});
    Frames(30);
    EXPECT_EQ(ui().Texts().RenderCount(), renders);
    EXPECT_EQ(renderer_.TexturesCreated(), textures);
    EXPECT_EQ(label->renderCount(), 1);

    label->SetText("Bye");
    Frames(3);
    EXPECT_EQ(label->renderCount(), 2);
    label->SetText("Hello 你好 مرحبا");  // back to a text the cache still holds
    Frames(3);
    EXPECT_EQ(ui().Texts().RenderCount(), renders + 1);
}

TEST_F(UiDrawTest, AScalingLabelRendersAtAFewSizesAndEndsSharp) {
    Node* n =
        LoadCanvas(Box("label", 0, 0, 600, 100, R"({ "type": "Text", "text": "Pop!", "fontSize": 48 })"))
            ->Find("label");
    Text* label = n->GetComponent<Text>();
    Frame();
    // A pop-in: the scale grows a little every frame for half a second.
    for (int i = 1; i <= 30; ++i) {
        float s = 0.5f + 0.5f * i / 30.0f;
        n->SetLocalScale({s, s, 1});
        Frame();
    }
    EXPECT_LE(label->renderCount(), 6) << "stepped sizes while moving, not one per frame";
    FrameUntilDraw();
    EXPECT_TRUE(ui().NeedsRedraw()) << "one more frame to draw it at its exact size";
    FrameFromDraw();
    const auto& cmd = renderer_.Commands().back();
    EXPECT_NEAR(cmd.texture->Height(), cmd.pixels.h, 0.5f) << "drawn one texel a pixel once still";
    FrameUntilDraw();
    EXPECT_FALSE(ui().NeedsRedraw());
    FrameFromDraw();

    // Faded out in mid-move: an invisible label asks for no more frames.
    n->SetLocalScale({0.7f, 0.7f, 1});
    Frame();
    label->color.a = 0;
    Frame();
    FrameUntilDraw();
    EXPECT_FALSE(ui().NeedsRedraw());
    FrameFromDraw();
}

TEST_F(UiDrawTest, BestFitPicksTheLargestSizeThatFits) {
    Node* n = LoadCanvas(Box("label", 0, 0, 300, 60,
                             R"({ "type": "Text", "text": "A rather long caption", "bestFit": true,
                                  "minSize": 10, "maxSize": 80, "wrap": false })"))
                  ->Find("label");
    Frame();
    Text* label = n->GetComponent<Text>();
    int fitted = label->shownFontSize();
    EXPECT_GT(fitted, 10);
    EXPECT_LT(fitted, 60);
    const auto& cmd = renderer_.Commands().back();
    EXPECT_LE(cmd.pixels.w, 300.5f);
    TextStyle bigger;
    bigger.pixelSize = fitted + 1;
    EXPECT_GT(ui().Texts().Measure("A rather long caption", bigger).width, 300);

    // What it measured is kept only for the same text in the same style: after each change the size is
    // the one a search measuring afresh finds.
    auto largest = [&] {
        for (int size = label->maxSize; size > label->minSize; --size) {
            TextStyle style;
            style.pixelSize = size;
            style.wrapWidth = label->wrap ? int(std::floor(n->rect().sizeDelta.x + 0.5f)) : 0;
            TextBlock m = ui().Texts().Measure(label->text, style);
            if (m.width <= n->rect().sizeDelta.x + 0.5f && m.height <= 60.5f) return size;
        }
        return label->minSize;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"shorter", [&] { label->SetText("Short"); }},
        {"scaled by a hair",
         [&] {
             n->SetLocalScale({1.00002f, 1.00002f, 1});
         }},
        {"longer", [&] { label->SetText("A much longer caption than before"); }},
        {"wrapped", [&] { label->wrap = true; }},
        {"narrower", [&] { n->rect().sizeDelta.x = 240; }},
    };
    for (const Change& c : changes) {
        int before = label->shownFontSize();
        c.apply();
        Frames(2);
        EXPECT_EQ(label->shownFontSize(), largest()) << c.what << " (was " << before << ")";
    }
}

// The software renderer copies plain textures far faster than tinted or scaled ones: labels get their
// colour baked in, and still pictures a raster of their exact size.
TEST_F(UiDrawTest, OnASoftwareRendererColoursAndSizesAreBakedIn) {
    renderer_.SetSoftware(true);
    Node* ui_ = LoadCanvas(
        Box("label", 0, 0, 400, 100, R"({ "type": "Text", "text": "Hi", "color": [1, 0, 0, 0.5] })") + "," +
        Box("pic", 0, 200, 150, 100, R"({ "type": "Image", "sprite": "animal/2", "preserveAspect": true })"));
    Frame();
    Frame();
    ASSERT_EQ(renderer_.Commands().size(), 2u);
    const auto& label = renderer_.Commands()[0];
    EXPECT_EQ(label.color, (Color{1, 1, 1, 0.5f})) << "only the alpha is left to tint";
    const auto& pic = renderer_.Commands()[1];
    EXPECT_NEAR(pic.texture->Height(), pic.pixels.h, 0.5f);
    EXPECT_NEAR(pic.texture->Width(), pic.pixels.w, 0.5f);
    EXPECT_NEAR(pic.pixels.h, 100, 0.5f);

    Text* text = ui_->Find("label")->GetComponent<Text>();
    int renders = text->renderCount();
    text->color = {0, 0, 1, 0.5f};
    Frame();
    EXPECT_EQ(text->renderCount(), renders + 1) << "a new colour is a new rendering there";
    text->color.a = 0.2f;
    Frame();
    EXPECT_EQ(text->renderCount(), renders + 1) << "a fade is not";
}

// And a picture that turns keeps drawing from a raster of its real size: squeezed across (a card turning)
// from the raster of its unsqueezed size, one texel a pixel down; rotated, from its still raster.
TEST_F(UiDrawTest, OnASoftwareRendererATurningPictureKeepsItsFullSizeRaster) {
    renderer_.SetSoftware(true);
    Node* pic = LoadCanvas(Box("pic", 100, 100, 150, 100, R"({ "type": "Image", "sprite": "animal/2",
                                                            "preserveAspect": true })"))
                    ->Find("pic");
    Frame();
    ASSERT_EQ(renderer_.Commands().size(), 1u);
    const Texture* still = renderer_.Commands()[0].texture;
    EXPECT_EQ(still->Height(), 100) << "exact from the first frame on";
    for (float squeeze : {0.5f, 0.3f}) {
        pic->SetLocalScale({squeeze, 1, 1});
        Frame();
        const auto& cmd = renderer_.Commands().back();
        EXPECT_EQ(cmd.texture->Height(), 100) << squeeze;
        EXPECT_EQ(cmd.texture->Width(), 100) << squeeze;
        EXPECT_NEAR(cmd.pixels.w, 100 * squeeze, 0.5f);
    }
    pic->SetLocalScale({1, 1, 1});
    Frames(2);
    pic->SetLocalEulerAngles({0, 0, 8});
    Frame();
    EXPECT_EQ(renderer_.Commands().back().texture, still) << "rotated: the still raster";
    pic->SetLocalEulerAngles({0, 0, 0});
    pic->SetLocalScale({0.7f, 0.7f, 1});  // shrunk both ways, as a pop-in: its raster at rest, stretched
    Frame();
    EXPECT_EQ(renderer_.Commands().back().texture, still);
    EXPECT_NEAR(renderer_.Commands().back().pixels.h, 70, 0.5f);
}

// A picture that pops in (its node scaled from nothing, past its size and back, by a tween on the virtual
// clock) is drawn all along from the one raster of the size it comes to rest at, stretched: no raster for
// the sizes it passes. A rect that changes size while it is scaled makes no raster each frame either; the
// exact raster comes once it holds still.
TEST_F(UiDrawTest, OnASoftwareRendererAPictureScalingDrawsFromItsRasterAtRest) {
    renderer_.SetSoftware(true);
    Node* ui = LoadCanvas(Box("pop", 300, 300, 120, 120,
                              R"({ "type": "TweenScale", "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.35,
                                   "method": "BackOut" })",
                              Box("star", 0, 0, 120, 120, R"({ "type": "Image", "sprite": "ui/star" })")));
    Node* pop = ui->Find("pop");
    std::set<const Texture*> drawn;
    std::set<int> heights;
    for (int i = 0; i < 30; ++i) {  // half a second: the pop and a few frames at rest
        Frame();
        for (const auto& cmd : renderer_.Commands()) {
            drawn.insert(cmd.texture);
            heights.insert(int(std::lround(cmd.pixels.h)));
        }
    }
    EXPECT_EQ(renderer_.TexturesCreated(), 1) << "one raster for the whole pop";
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ((*drawn.begin())->Height(), 120);
    EXPECT_GT(heights.size(), 8u) << "drawn at many sizes on the way";
    EXPECT_GT(*heights.rbegin(), 120) << "past its size";

    // Held at half its size by its node while its rect grows: the stepped rasters, not one a frame.
    pop->SetLocalScale({0.5f, 0.5f, 1});
    Frames(2);
    int made = renderer_.TexturesCreated();
    Node* star = ui->Find("pop/star");
    for (int i = 1; i <= 12; ++i) {
        star->rect().sizeDelta = {120.0f + 10 * float(i), 120.0f + 10 * float(i)};
        Frame();
    }
    // (the size it would rest at as it starts to change, then the stepped rasters as it grows)
    EXPECT_LE(renderer_.TexturesCreated(), made + 3) << "no raster for each size it passes";
    Frames(2);
    EXPECT_EQ(renderer_.Commands().back().texture->Height(), 120) << "exact (240 x 0.5) once it holds still";
}

// No raster is made at a passing size: a card that turns (the squeeze may hold a frame at one width, and
// its face may first be drawn already squeezed), tilts while it turns, or a picture that shrinks by less
// than a pixel a frame; the exact raster comes once it holds still.
TEST_F(UiDrawTest, OnASoftwareRendererPassingSizesAreNotRasterised) {
    renderer_.SetSoftware(true);
    Node* pic = LoadCanvas(Box("pic", 100, 100, 100, 100, R"({ "type": "Image", "sprite": "animal/2" })"))
                    ->Find("pic");
    pic->SetLocalScale({0.25f, 1, 1});  // first drawn squeezed
    Frame();
    ASSERT_FALSE(renderer_.Commands().empty());
    const Texture* full = renderer_.Commands().back().texture;
    EXPECT_EQ(full->Width(), 100);
    int made = renderer_.TexturesCreated();
    for (float squeeze : {0.25f, 0.25f, 0.4f, 0.4f, 0.4f, 0.7f, 1.0f}) {
        pic->SetLocalScale({squeeze, 1, 1});
        Frame();
        EXPECT_EQ(renderer_.Commands().back().texture, full) << squeeze;
    }
    for (float angle : {4.0f, 8.0f}) {  // tilted while squeezed
        pic->SetLocalScale({0.5f, 1, 1});
        pic->SetLocalEulerAngles({0, 0, angle});
        Frame();
        EXPECT_EQ(renderer_.Commands().back().texture, full) << angle;
    }
    pic->SetLocalEulerAngles({0, 0, 0});
    pic->SetLocalScale({1, 1, 1});
    Frames(2);
    EXPECT_EQ(renderer_.TexturesCreated(), made) << "turning and tilting make no raster";

    for (int i = 1; i <= 12; ++i) {  // 100 to 97 pixels, a quarter of a pixel a frame
        float s = 1 - 0.0025f * float(i);
        pic->SetLocalScale({s, s, 1});
        Frame();
    }
    EXPECT_LE(renderer_.TexturesCreated(), made + 1) << "one stepped raster at most while it shrinks";
    Frames(2);
    EXPECT_EQ(renderer_.Commands().back().texture->Width(), 97) << "exact once it holds still";
}

TEST_F(UiDrawTest, RedrawIsNeededOnlyWhenSomethingChanged) {
    Node* ui_ = LoadCanvas(Box("img", 0, 0, 100, 100, Fill(1)) + "," +
                           Box("label", 0, 200, 300, 100, R"({ "type": "Text", "text": "Hi" })"));
    Node* img = ui_->Find("img");
    Frame();
    EXPECT_FALSE(ui().NeedsRedraw());
    Frames(5);
    EXPECT_FALSE(ui().NeedsRedraw()) << "an idle screen costs no drawing";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"move",
         [&] {
             img->SetLocalPosition(img->localPosition() + Vec3{1, 0, 0});
         }},
        {"scale",
         [&] {
             img->SetLocalScale({0.9f, 0.9f, 1});
         }},
        {"rect",
         [&] {
             img->rect().sizeDelta = {120, 100};
         }},
        {"colour", [&] { img->GetComponent<Image>()->color.a = 0.5f; }},
        {"sprite", [&] { img->GetComponent<Image>()->SetSprite("animal/1"); }},
        {"sprite of the same length", [&] { img->GetComponent<Image>()->SetSprite("animal/2"); }},
        {"text", [&] { ui_->Find("label")->GetComponent<Text>()->SetText("Ho"); }},
        {"hide", [&] { img->SetActive(false); }},
        {"show", [&] { img->SetActive(true); }},
        {"input",
         [&] {
             Input::PushPointer(Input::kMouse, PointerPhase::Move, {500, 500});
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        FrameUntilDraw();
        EXPECT_TRUE(ui().NeedsRedraw()) << what;
        FrameFromDraw();
        FrameUntilDraw();
        EXPECT_FALSE(ui().NeedsRedraw()) << "after " << what;
        FrameFromDraw();
    }
}

}  // namespace
