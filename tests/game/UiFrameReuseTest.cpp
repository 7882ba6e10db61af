// The UI's frame build takes over the subtrees that did not change; over a session of the real game (the
// menu, a board opening, the bot playing board after board, the pass window) every frame it builds must be
// what a full walk of the tree builds, and what it keeps of each graphic's bounds what the graphic gives.

#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiFrameCompare.h"
#include "game/AutoPlayer.h"
#include "game/GameWindowFixture.h"

namespace {

class UiFrameReuseTest : public GameWindowFixture {};

TEST_F(UiFrameReuseTest, EveryFrameOfTheBotsSessionIsTheFullWalksFrame) {
    engine::UiFrame kept, full;
    full.SetReuse(false);
    engine::RecordingRenderer renderer;
    engine::UiSystem& ui = engine::UiSystem::Get();
    StartBot(3);
    int passes = 0, frames = 0, taken = 0, items = 0;
    bool passShown = false;
    const double end = engine::Time::time() + 75;
    while (engine::Time::time() < end) {
        BotFrame();
        kept.Build(*scene);
        full.Build(*scene);
        ASSERT_EQ(uitest::FrameDifference(kept, full), "") << "frame " << frames;
        for (size_t i = 0; i < kept.Items().size(); ++i) {
            const engine::UiDrawItem& item = kept.Items()[i];
            engine::UiDrawContext ctx{renderer,
                                      ui.Textures(),
                                      ui.Texts(),
                                      item.toPixels,
                                      item.local,
                                      item.pixelsPerUnit,
                                      item.graphic->EffectiveColor()};
            const engine::Rect b = kept.DrawnBounds(i, ctx);
            ASSERT_TRUE(engine::SameBits(b, item.graphic->DrawnBounds(ctx)))
                << "frame " << frames << ", " << item.node->GetPath();
        }
        for (int p : kept.Previous()) taken += p >= 0;
        items += int(kept.Items().size());
        ++frames;
        const bool shown = WindowManager::inst().IsWindowShowing<PassWindow>();
        passes += shown && !passShown;
        passShown = shown;
    }
    EXPECT_GE(passes, 2) << "several boards played";
    EXPECT_GT(taken, items * 9 / 10) << "most items are taken over from the frame before";
}

}  // namespace
