// A picture keeps, from frame to frame, the raster it chose and what it hides, while it holds still and
// the texture cache holds what it held. Whatever changes, a frame drawn with all that is kept shows what
// the same frame drawn from nothing kept (a fresh cache) shows.
#include <functional>
#include <vector>

#include "SoftUiTest.h"
#include "UiTestHelpers.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace uitest;

namespace {

class ImagePictureTest : public SoftUiTest {
protected:
    // Drawn whole from new caches: every picture chosen and rasterised again.
    std::vector<Uint32> Fresh() {
        ui().SetRenderer(nullptr);
        ui().SetRenderer(soft_.get());
        return Whole();
    }
    void Settle(int frames = 4) {
        for (int i = 0; i < frames; ++i) {
            ChangedFrame();
            scene_.EndFrame();
        }
    }
};

TEST_F(ImagePictureTest, WhatAStillPictureKeepsNeverShowsAnOldPicture) {
    Node* ui_ = Window(Box("bg", 0, 0, 320, 180, Picture("ui/bg_game")) + "," +
                       Box("under", 55, 55, 30, 30, Picture("ui/star")) + "," +  // hidden by the card
                       Box("card", 30, 30, 90, 90, Picture("ui/card_front")) + "," +
                       Box("pic", 150, 40, 120, 70, Picture("animal/1")) + "," +
                       Box("turned", 40, 120, 50, 50, Picture("ui/star")));
    Node* under = ui_->Find("under");
    Node* card = ui_->Find("card");
    Node* pic = ui_->Find("pic");
    Image* image = pic->GetComponent<Image>();
    Node* turned = ui_->Find("turned");
    turned->SetLocalEulerAngles({0, 0, 12});  // drawn from a stepped raster: none of its size is made
    Settle();
    // Whether the picture that the card hid shows now.
    auto underShows = [&] {
        std::vector<Uint32> with = Whole();
        under->SetActive(false);
        Settle();
        std::vector<Uint32> without = Whole();
        under->SetActive(true);
        Settle();
        return !(with == without);
    };
    EXPECT_FALSE(underShows()) << "hidden under the card";
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool visible = true;  // the screen changes
    };
    const Change changes[] = {
        {"an opaque picture moves off what it hid",
         [&] {
             card->SetLocalPosition(card->localPosition() + Vec3{60, -20, 0});
         }},
        {"another picture", [&] { image->SetSprite("food/3"); }},
        {"fitted inside", [&] { image->preserveAspect = true; }},
        {"cropped to fill", [&] { image->fillCrop = true; }},
        {"back to filling", [&] { image->fillCrop = image->preserveAspect = false; }},
        {"grows, then holds",
         [&] {
             for (float s : {1.05f, 1.1f, 1.15f}) {
                 pic->SetLocalScale({s, s, 1});
                 ChangedFrame();
                 scene_.EndFrame();
             }
         }},
        {"a raster of the turned picture's size is made for another",
         [&] { Load(Box("upright", 250, 120, 50, 50, Picture("ui/star")), ui_); }},
        {"the cache is cleared", [&] { ui().Textures().Clear(); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        std::vector<Uint32> before = Whole();
        c.apply();
        Settle();
        std::vector<Uint32> kept = Whole();
        EXPECT_TRUE(kept == Fresh()) << "drawn with what was kept differs from drawn afresh";
        EXPECT_TRUE(underShows()) << "the card has moved off it";
        EXPECT_EQ(kept == before, !c.visible);
        Settle();
        EXPECT_EQ(ChangedFrame(), -1.0f) << "settled: nothing drawn";
        scene_.EndFrame();
    }
}

}  // namespace
