// The app loop on a window drawn in bands: a frame that is read back (--screenshot, and the share capture
// asked for in the middle of a frame) is drawn whole, saved as the window shows it, and the whole-frame
// buffer goes again afterwards.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../ui/UiTestHelpers.h"
#include "../ui/UiTestScene.h"
#include "engine/app/FrameLoop.h"
#include "engine/device/Quit.h"
#include "engine/render/SoftRenderer.h"
#include "support/KeptBands.h"
#include "support/TempDir.h"

using namespace engine;
using namespace uitest;

namespace {

// Runs a still scene of two shapes through four frames of a FrameLoop whose renderer draws in
// bands of seven rows. A component asks for a capture from inside its Update in the third frame,
// and the loop saves the last frame itself because options.screenshot is set. Both PNGs are then
// decoded and compared with each other and with the pixels the kept window holds.
class OnFrame : public Component {
public:
    int frame = 0;
    int when = 0;
    std::function<void()> action;
    void Update() override {
        if (++frame == when) action();
    }
};

// The picture in a PNG as 0x00RRGGBB.
std::vector<uint32_t> Decoded(const std::filesystem::path& file) {
    std::vector<uint32_t> out;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // A picture that can't be loaded gives an empty vector, which the size check on the last frame
    // turns into a failure.
    if (!loaded) return out;
    // Four bytes a pixel whatever the PNG held, so a row can be read as Uint32; pitch counts
    // bytes, hence the division by 4 below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // After a failed conversion s is null: the loop is skipped and SDL_FreeSurface does nothing.
    for (int y = 0; s && y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF);
    SDL_FreeSurface(s);
    return out;
}

using FrameLoopShotsTest = UiTest;

TEST_F(FrameLoopShotsTest, AFrameReadBackIsDrawnWholeAndShownAsSaved) {
    testsupport::TempDir dir;
    auto kept = std::make_unique<testsupport::KeptBands>(160, 90);
    // Taken before the move empties kept; the window then belongs to banded, so this pointer is
    // good only while banded lives.
    testsupport::KeptBands* screen = kept.get();
    SoftRenderer banded(std::move(kept), 7);
    ui().SetRenderer(&banded);
    ui().SetScreenSize({160, 90});
    Node* root = Load(
        R"({ "name": "ui", "components": [ { "type": "Canvas" },
                         { "type": "CanvasScaler", "referenceResolution": [160, 90] } ], "children": [ )" +
        Box("panel", 10, 8, 90, 50,
            R"({ "type": "Image", "color": [0.2, 0.6, 0.9, 1], "cornerRadius": 9 })") +
        "," + Box("bar", 60, 40, 80, 30, R"({ "type": "Image", "color": [0.9, 0.3, 0.2, 0.7] })") + " ] }");
    ASSERT_NE(root, nullptr);
    AppOptions options;
    options.frames = 4;
    options.screenshot = (dir.Path() / "last.png").string();
    std::vector<Vec2> releases;
    FrameLoop loop(banded, nullptr, options, releases, false, true);
    auto* share = root->AddComponent<OnFrame>();
    bool captured = false;
    // The third of four frames, so one more is drawn and saved after the capture gave its buffer
    // back.
    share->when = 3;
    share->action = [&] {
        captured = loop.Capture(dir.Path() / "share.png");
        EXPECT_FALSE(banded.KeepsWholeFrame()) << "the whole frame went with the capture";
    };
    Quit::Reset();
    loop.Run(scene_, nullptr);

    EXPECT_TRUE(captured);
    std::vector<uint32_t> last = Decoded(dir.Path() / "last.png");
    ASSERT_EQ(last.size(), size_t(160 * 90)) << "the last frame was saved";
    EXPECT_TRUE(last == screen->screen) << "the window shows what was saved";
    EXPECT_TRUE(Decoded(dir.Path() / "share.png") == last) << "the share capture is the same still frame";
    EXPECT_FALSE(banded.KeepsWholeFrame()) << "the whole frame went once it was saved";
    EXPECT_EQ(banded.BandRows(), 7);
    // banded is a local: the ui must let go of it before it is destroyed.
    ui().SetRenderer(nullptr);
}

}  // namespace
