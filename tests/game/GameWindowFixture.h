#pragma once
// The memory game's windows from their real templates under a UI root, driven frame by frame on the
// virtual clock the way the app drives them (input, tick, layout, end of frame), with taps through the
// real input path. Facade calls (ads, rating, ...) are collected in `calls`.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ObjectPoolManager.h"
#include "data/SoundManager.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/AutoPlayer.h"
#include "game/GameFacades.h"
#include "game/GameSceneFixture.h"
#include "game/KidGameWindow.h"
#include "game/KidMainWindow.h"
#include "game/PassWindow.h"
#include "game/PicData.h"
#include "game/PicListItem.h"
#include "ui/window/UIManager.h"
#include "ui/window/WindowManager.h"

class GameWindowFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        WindowManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
        ObjectPoolManager::ResetInstanceForTests();
        engine::Input::Reset();
        engine::Prefs::Instance().DeleteAll();  // sound effects on, as on a fresh install
        auto rec = std::make_unique<engine::RecordingAudioDevice>();
        audio = rec.get();
        engine::AudioDevice::SetCurrent(std::move(rec));
        GameFacades::parentCtrlOverride = -1;
        GameFacades::OnCall = [this](std::string_view name) { calls.emplace_back(name); };
        engine::UiSystem::Get().SetRenderer(nullptr);
        engine::UiSystem::Get().SetScreenSize({1920, 1080});
        engine::Input::SetScreenSize({1920, 1080});
        UIManager::inst().Init();
        SoundManager::inst()->Init(false);
        menu = KidMainWindow::inst();
        menu->Show();
        Frames(2);
    }
    void TearDown() override {
        GameFacades::OnCall = nullptr;
        GameFacades::parentCtrlOverride = -1;
        scene.reset();
        WindowManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
        ObjectPoolManager::ResetInstanceForTests();
        engine::Input::Reset();
        engine::AudioDevice::SetCurrent(nullptr);
        engine::Prefs::Instance().DeleteAll();
        GameSceneFixture::TearDown();
    }
    // The autoplay bot on `seed`, its taps played by BotFrame.
    AutoPlayer* StartBot(uint32_t seed) {
        botPress.reset();
        botRelease.reset();
        return AutoPlayer::Start([this](engine::Vec2 p) { botPress = p; }, seed);
    }
    // One frame with the bot's last tap pressed, or let go a frame after it was pressed, as the app does.
    void BotFrame() {
        if (botRelease) {
            engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Up, *botRelease);
            botRelease.reset();
        }
        if (botPress) {
            engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Down, *botPress);
            botRelease = botPress;
            botPress.reset();
        }
        Frame();
    }
    std::optional<engine::Vec2> botPress, botRelease;

    void Frame() {
        engine::Input::BeginFrame();
        engine::UiSystem& ui = engine::UiSystem::Get();
        ui.SetScreenSize(screen);
        ui.ProcessInput(*scene);
        scene->TickFrame();
        ui.Layout(*scene);
        scene->EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Run(double seconds) {
        const double end = engine::Time::time() + seconds - 1e-9;
        while (engine::Time::time() < end) Frame();
    }

    // A press and a release at the centre of the node's on-screen rect, a frame apart.
    void Tap(const engine::Node* node) {
        ASSERT_TRUE(node);
        TapAt(Centre(*node));
    }
    void TapAt(engine::Vec2 p) {
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Down, p);
        Frame();
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Up, p);
        Frame();
    }
    static engine::Vec2 Centre(const engine::Node& node) {
        engine::Rect r = engine::UiSystem::Get().DesignBounds(node);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    KidGameWindow* Game() { return KidGameWindow::inst(); }
    ListView* Board() { return Game()->curList.Get(); }
    PicListItem* Card(int i) { return Board() ? Board()->GetItem<PicListItem>(i) : nullptr; }
    int CardCount() {
        int n = 0;
        while (Board() && Board()->GetListItem(n)) ++n;
        return n;
    }
    // Card indices by picture number.
    std::map<int, std::vector<int>> Pairs() {
        std::map<int, std::vector<int>> out;
        for (int i = 0; i < CardCount(); ++i) out[Card(i)->pd->index].push_back(i);
        return out;
    }
    // Two cards that do not match.
    std::pair<int, int> WrongPair() {
        auto pairs = Pairs();
        auto a = pairs.begin(), b = std::next(pairs.begin());
        return {a->second[0], b->second[0]};
    }
    // The card tap as the grid reports it (what the card's button does on a tap).
    void Click(int index) { Board()->ClickItem(Card(index)); }
    int Calls(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

    engine::Vec2 screen{1920, 1080};  // the window's pixels, every frame
    KidMainWindow* menu = nullptr;
    engine::RecordingAudioDevice* audio = nullptr;
    std::vector<std::string> calls;
};
