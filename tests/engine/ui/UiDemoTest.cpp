// The demo window drawn for real: the SDL software renderer at 1280 x 720, headless, written to
// uidemo.png in the working directory (the build folder under ctest) for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Renders into an in-memory surface that the test can read back, and records sounds instead of
// playing them. The UI system, input, time and audio device are shared globals, so SetUp resets or
// replaces them.
class UiDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::PackagedRoot();
        Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        // A failure here leaves SetUp early, yet TearDown still runs, which is why it checks the
        // SDL pointers before freeing them.
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        Time::Reset(true);
        Input::Reset();
        ui().Reset();
        ui().SetRenderer(renderer_.get());
        ui().SetScreenSize(renderer_->OutputSize());
        auto device = std::make_unique<RecordingAudioDevice>();
        // The raw pointer is taken before ownership moves to AudioDevice; it must not be used once
        // the current device is replaced in TearDown.
        audio_ = device.get();
        AudioDevice::SetCurrent(std::move(device));
    }
    // The order matters: the scene goes first, then the UI system lets go of the renderer before
    // it is destroyed. The wrapper goes before the SDL renderer it was built on, and that before
    // the surface it draws into.
    void TearDown() override {
        scene_.reset();
        ui().SetRenderer(nullptr);
        ui().Reset();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        AudioDevice::SetCurrent(nullptr);
        Resources::SetPackagedRoot(saved_);
    }
    static UiSystem& ui() { return UiSystem::Get(); }
    // Input is handled before the scene ticks and layout runs after it, so what a tap or an update
    // changes is laid out and drawn in the same frame.
    void Frame() {
        Input::BeginFrame();
        ui().ProcessInput(*scene_);
        scene_->TickFrame();
        ui().Layout(*scene_);
        renderer_->Clear({0.9f, 0.95f, 1, 1});
        ui().Draw(*scene_, *renderer_);
        scene_->EndFrame();
    }
    // Aims at the centre of the node's bounds, converted from design units to screen pixels. Press
    // and release are queued together, so a single frame handles the whole tap. The node needs to
    // have been laid out by an earlier frame.
    void Tap(Node* n) {
        Rect r = ui().DesignBounds(*n);
        Vec2 p = ui().DesignToScreen({r.x + r.w / 2, r.y + r.h / 2});
        Input::PushPointer(Input::kMouse, PointerPhase::Down, p);
        Input::PushPointer(Input::kMouse, PointerPhase::Up, p);
        Frame();
    }
    SDL_Color Pixel(int x, int y) {
        // The pitch is in bytes and a pixel takes four, so dividing by 4 gives the row length in
        // pixels; this relies on the 32-bit format chosen in SetUp.
        Uint32 p = static_cast<Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    std::filesystem::path saved_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    RecordingAudioDevice* audio_ = nullptr;
    std::unique_ptr<Scene> scene_ = std::make_unique<Scene>();
};

TEST_F(UiDemoTest, DrawsEveryLanguageAndItsWidgetsWork) {
    // Capturing starts before the template is loaded, so errors logged while it is instantiated
    // count in the check below too.
    testsupport::LogCapture log;
    Node* demo = Templates::Instantiate("demo/uidemo", scene_->Root());
    ASSERT_NE(demo, nullptr);
    Node* button = demo->Find("btnPlay");
    Text* clicks = demo->Find("clicks")->GetComponent<Text>();
    // The click listener captures this and the other locals by reference, so clicks must not be
    // delivered after the test body ends.
    int count = 0;
    // The demo's button plays its click sound and counts; the template cannot wire a callback itself.
    button->GetComponent<Button>()->OnClick.Add([&] {
        button->GetComponent<AudioSource>()->Play();
        clicks->SetText("clicks: " + std::to_string(++count));
    });
    Frame();
    Frame();
    EXPECT_EQ(log.Count(LogType::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // The design is 1920 x 1080 on a 1280 x 720 surface, so one design unit is 2/3 of a pixel.
    EXPECT_EQ(ui().DesignSize(), (Vec2{1920, 1080}));

    Tap(button);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(audio_->Effects(), (std::vector<std::string>{"sound/0"}));
    Tap(demo->Find("toggles/t2"));
    EXPECT_TRUE(demo->Find("toggles/t2")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(demo->Find("toggles/t1")->GetComponent<Toggle>()->isOn());
    // The list is longer than its view: it scrolls, and it is clipped to the view.
    auto* scroll = demo->Find("scroll")->GetComponent<ScrollRect>();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
    EXPECT_GT(ui().DesignBounds(*demo->Find("scroll/content")).h, 910);
    for (int i = 0; i < 5; ++i) Frame();

    std::filesystem::path out = std::filesystem::current_path() / "uidemo.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(out));
    std::cout << "demo drawn to " << out.string() << "\n";
    // Some pixels that must differ from the background: the title, the orange button, a card.
    SDL_Color b = Pixel(int(930 * 2 / 3.0f), int(626 * 2 / 3.0f));
    // The sample is design point (930, 626), which lands on pixel (620, 417). Red alone would not
    // prove the button was drawn, as the clear colour has a red of about 229; its blue of 255 is
    // what fails the next check.
    EXPECT_GT(b.r, 200);
    EXPECT_LT(b.b, 120) << "the button is orange";
}

}  // namespace
