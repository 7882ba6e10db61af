// A build of the UI's frame takes over what it found under the subtrees that did not change since the
// build before; whatever changes, it must come out as a full walk of the tree does.
#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiFrameCompare.h"
#include "engine/ui/UiTestHelpers.h"
#include "engine/ui/UiTestScene.h"

namespace {

using engine::Node;
using engine::UiFrame;
using uitest::Box;

// The inside of a JSON components array, without its brackets, so that further components can be
// joined before or after it with a comma.
const std::string kImage = R"({ "type": "Image" })";

// Two builders walk the same scene_: kept may reuse its last build, full may not, and
// FrameDifference holds the first against the second. A test brings kept to a state worth reusing,
// changes the tree, then calls BuildBoth again.
class UiFrameTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // With reuse off, each build of full walks the whole tree, which makes it the reference.
        full.SetReuse(false);
        Reload();
    }
    // A fresh tree in place of the one there.
    void Reload() {
        // Destroying only marks the node; the end of the frame frees it. Without that frame the
        // old "ui" could still be there when the new tree is loaded and looked up by path.
        if (Node* old = Find("ui")) {
            Node::Destroy(old);
            Frame();
        }
        // Anchored to the whole parent and 20 units smaller each way: 380 x 180 in the 400 x 200
        // row. It is the node whose size follows its parent's.
        const std::string stretched =
            R"({ "name": "c", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -20] },
                 "components": [ )" +
            kImage + " ] }";
        // Eight images are drawn: row, a, dot, b, c, other, popup and pic. The panel only clips,
        // the row clips inside it, "other" lies outside both masks, and the popup sorts as a layer
        // of its own.
        LoadCanvas(Box("panel", 0, 0, 800, 600, R"({ "type": "RectMask2D" })",
                       Box("row", 10, 10, 400, 200, kImage + R"(, { "type": "RectMask2D" })",
                           Box("a", 0, 0, 100, 100, kImage, Box("dot", 10, 10, 20, 20, kImage)) + ", " +
                               Box("b", 120, 0, 100, 100, kImage) + ", " + stretched)) +
                   ", " + Box("other", 900, 0, 300, 300, kImage) + ", " +
                   Box("popup", 0, 0, 200, 200,
                       R"({ "type": "Canvas", "overrideSorting": true, "sortOrder": 5 }, )" + kImage,
                       Box("pic", 10, 10, 50, 50, kImage)));
        Frame();
    }
    // Both builds of the present tree, and what tells them apart ("" when nothing does).
    std::string BuildBoth() {
        // Nothing runs between the two builds, so a difference can only come from what kept took
        // over.
        kept.Build(scene_);
        full.Build(scene_);
        return uitest::FrameDifference(kept, full);
    }
    // Reload leaves both as they are, so after it kept still holds the build of the tree before.
    UiFrame kept, full;

public:
    // Public because the lambdas in the test bodies reach the fixture through a UiFrameTest&,
    // which gives them no access to protected members such as Find.
    Node* At(const std::string& path) { return Find(path); }
    void ScreenSize(engine::Vec2 pixels) { ui().SetScreenSize(pixels); }
};

TEST_F(UiFrameTest, AnUnchangedTreeIsTakenOverWhole) {
    ASSERT_EQ(BuildBoth(), "");
    ASSERT_EQ(BuildBoth(), "");
    int taken = 0;
    // An entry of zero or more counts as an item matched to one in the build before, a negative
    // one as unmatched.
    for (int p : kept.Previous()) taken += p >= 0;
    EXPECT_EQ(taken, int(kept.Items().size())) << "every item known as the same as the build before's";
    // Keeps the check above from passing on an empty frame, where 0 would equal 0.
    EXPECT_GE(kept.Items().size(), 8u);
}

// Each change, made after a build that kept everything, is found by the next build.
TEST_F(UiFrameTest, EveryKindOfChangeComesOutAsAFullWalk) {
    struct Case {
        const char* what;
        std::function<void(UiFrameTest&)> change;
    };
    const Case cases[] = {
        {"moved",
         [](UiFrameTest& t) {
             t.At("ui/panel/row/a/dot")->SetLocalPosition({30, -40, 0});
         }},
        {"turned",
         [](UiFrameTest& t) {
             t.At("ui/panel/row/b")->SetLocalEulerAngles({0, 0, 12});
         }},
        {"scaled",
         [](UiFrameTest& t) {
             t.At("ui/panel/row/a")->SetLocalScale({0.5f, 1, 1});
         }},
        {"zero's sign",
         [](UiFrameTest& t) {
             // -0.0f == 0.0f holds for floats though their bits differ, and the frames are
             // compared by bits, so a change test by value could miss this.
             t.At("ui/panel/row/a")->SetLocalEulerAngles({0, 0, -0.0f});
         }},
        {"parent resized",
         [](UiFrameTest& t) {
             // The stretched c shrinks along with the row, from 380 x 180 to 280 x 130, though
             // nothing is set on c itself; a and b keep their size.
             t.At("ui/panel/row")->rect().sizeDelta = {300, 150};
         }},
        {"pivot",
         [](UiFrameTest& t) {
             t.At("ui/panel/row/c")->rect().pivot = {0, 0};
         }},
        {"world position",
         [](UiFrameTest& t) {
             t.At("ui/other")->SetPosition({5, 7, 0});
         }},
        {"hidden", [](UiFrameTest& t) { t.At("ui/panel/row/a")->SetActive(false); }},
        {"reordered", [](UiFrameTest& t) { t.At("ui/panel/row/c")->SetAsFirstSibling(); }},
        {"moved to another parent",
         [](UiFrameTest& t) { t.At("ui/panel/row/b")->SetParent(t.At("ui/other")); }},
        {"graphic off",
         [](UiFrameTest& t) { t.At("ui/panel/row/b")->GetComponent<engine::Image>()->SetEnabled(false); }},
        {"corners rounded (a shape placed on whole pixels)",
         [](UiFrameTest& t) { t.At("ui/panel/row/b")->GetComponent<engine::Image>()->cornerRadius = 8; }},
        {"mask resized, what it clips in place",
         [](UiFrameTest& t) {
             // The row hangs from the panel's top left corner, so it stays at (10, 10) with its
             // 400 x 200. Only the clip changes: 290 x 90 of the row is left inside the mask.
             t.At("ui/panel")->rect().sizeDelta = {300, 100};
         }},
        {"mask off", [](UiFrameTest& t) { t.At("ui/panel")->components().front()->SetEnabled(false); }},
        {"graphic added", [](UiFrameTest& t) { t.At("ui/panel/row/a/dot")->AddComponent<engine::Image>(); }},
        {"child added",
         [](UiFrameTest& t) {
             Node* n = t.At("ui/panel/row/b")->CreateChild("new");
             n->rect().sizeDelta = {10, 10};
             n->AddComponent<engine::Image>();
         }},
        {"node destroyed", [](UiFrameTest& t) { Node::Destroy(t.At("ui/panel/row/a")); }},
        {"graphic destroyed",
         [](UiFrameTest& t) { Node::Destroy(t.At("ui/other")->GetComponent<engine::Image>()); }},
        {"inside a layer of its own",
         [](UiFrameTest& t) {
             t.At("ui/popup/pic")->SetLocalPosition({1, 2, 0});
         }},
        {"a layer moved",
         [](UiFrameTest& t) {
             t.At("ui/popup")->SetLocalScale({2, 2, 1});
         }},
        {"screen resized",
         [](UiFrameTest& t) {
             t.ScreenSize({1280, 720});
         }},
        // What marks no node: the build must still see that the frame is not the one it kept.
        {"the root canvas scaled alone",
         [](UiFrameTest& t) {
             auto* c = t.At("ui")->GetComponent<engine::Canvas>();
             // The design size is handed back as it was, so only the scale differs.
             c->SetScreenMapping(c->scaleFactor() * 2, c->designSize());
         }},
        {"a layer's order",
         [](UiFrameTest& t) { t.At("ui/popup")->GetComponent<engine::Canvas>()->sortOrder = -1; }},
        {"a layer no more",
         [](UiFrameTest& t) { t.At("ui/popup")->GetComponent<engine::Canvas>()->overrideSorting = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case, so that changes do not pile up.
        Reload();
        ASSERT_EQ(BuildBoth(), "");
        // The first build meets a tree it has not seen; this second one has an unchanged tree to
        // take over, which is the state the change must break.
        ASSERT_EQ(BuildBoth(), "");
        c.change(*this);
        // No tick or layout has run since the change, and a destroyed node is not freed yet.
        EXPECT_EQ(BuildBoth(), "") << "right after the change";
        Frame();  // the end of the frame frees what was destroyed
        EXPECT_EQ(BuildBoth(), "") << "in the next frame";
        // What was rebuilt after the change must itself be fit to be taken over.
        EXPECT_EQ(BuildBoth(), "") << "once more, unchanged";
    }
}

// What a build keeps of a graphic's bounds holds only while the graphic shows the same: a label given a
// longer text in the same place reaches further.
TEST_F(UiFrameTest, AGraphicsBoundsAreAskedAgainWhenWhatItShowsChanges) {
    Node* label = At("ui/other")->CreateChild("label");
    label->rect().sizeDelta = {40, 40};
    auto* text = label->AddComponent<engine::Text>();
    // Unwrapped, the text runs on past the 40 unit rect instead of breaking into lines, so its
    // length shows in the width of its bounds.
    text->wrap = false;
    text->text = "a";
    // Builds, finds the label's item and returns the bounds kept gives for it, after checking them
    // against those the text works out itself for the same context.
    auto bounds = [&] {
        kept.Build(scene_);
        for (size_t i = 0; i < kept.Items().size(); ++i) {
            const engine::UiDrawItem& item = kept.Items()[i];
            if (item.graphic != text) continue;
            engine::UiDrawContext ctx{renderer_,
                                      ui().Textures(),
                                      ui().Texts(),
                                      item.toPixels,
                                      item.local,
                                      item.pixelsPerUnit,
                                      item.graphic->EffectiveColor()};
            // The local name hides the member, hence this->kept.
            const engine::Rect kept = this->kept.DrawnBounds(i, ctx);
            EXPECT_TRUE(engine::SameBits(kept, text->DrawnBounds(ctx)));
            return kept;
        }
        ADD_FAILURE() << "the label is not drawn";
        return engine::Rect{};
    };
    const engine::Rect shortText = bounds();
    // Same text, same place: the second answer must match the first to the bit.
    EXPECT_TRUE(engine::SameBits(bounds(), shortText));
    text->text = "a label far wider than its rect";
    // Bounds left over from the short text would equal shortText.w and fail here.
    EXPECT_GT(bounds().w, shortText.w + 100);
}

}  // namespace
