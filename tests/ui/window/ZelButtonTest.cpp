// ZelButton: the click sound first, then OnClick with the node; a tap through the event system.
#include <memory>
#include <string>
#include <vector>

#include "data/SoundManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/prefs/Prefs.h"
#include "ui/UiTestScene.h"
#include "ui/window/ZelButton.h"

using engine::Node;

namespace {

// Checks what a button press does and in which order, with a recording audio device in place of a
// real one. The fixture builds a canvas with one button from this JSON, and its OnClick handler
// stores the node together with the number of effects recorded so far. One test goes through the
// event system with a tap, the other calls Press directly.
const char* kBox = R"({ "name": "ui", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "children": [ { "name": "btn1", "rect": { "size": [200, 100] },
                  "components": [ { "type": "Image" }, { "type": "ZelButton", "seType": 1 } ] } ] })";

class ZelButtonTest : public uitest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        savedRoot_ = engine::Resources::PackagedRoot();
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        engine::Prefs::Instance().DeleteAll();
        // Ownership moves to AudioDevice, so audio is a borrowed pointer for reading the recorded
        // calls and is not to be used once TearDown has replaced the device.
        auto rec = std::make_unique<engine::RecordingAudioDevice>();
        audio = rec.get();
        engine::AudioDevice::SetCurrent(std::move(rec));
        SoundManager::inst()->Init(false);
        button = Build(kBox)->Find("btn1")->GetComponent<ZelButton>();
        button->OnClick = [this](Node* n) {
            clicks.push_back(n);
            // The count is taken inside the callback: 1 here means the sound was requested before
            // the click was reported, which a check after the tap could not tell.
            effectsAtClick = audio->Effects().size();
        };
        Frame();
    }
    void TearDown() override {
        engine::AudioDevice::SetCurrent(nullptr);
        engine::Prefs::Instance().DeleteAll();
        engine::Resources::SetPackagedRoot(savedRoot_);
        UiTestScene::TearDown();
    }

    std::filesystem::path savedRoot_;
    engine::RecordingAudioDevice* audio = nullptr;
    ZelButton* button = nullptr;
    std::vector<Node*> clicks;
    size_t effectsAtClick = 0;
};

TEST_F(ZelButtonTest, ATapPlaysTheEffectBeforeReportingTheNode) {
    audio->ClearCalls();
    // The button is 200 by 100 and centred, so this point is its middle.
    Tap({960, 540});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], button->node());
    EXPECT_EQ(audio->Effects(), (std::vector<std::string>{"sound/1"}));
    EXPECT_EQ(effectsAtClick, 1u);
}

TEST_F(ZelButtonTest, AClipWinsOverTheEffectAndNoSoundStillClicks) {
    // The JSON sets seType 1, which would give "sound/1"; with ac set, "sound/4" is played in its
    // place and not in addition.
    button->ac = "sound/4";
    audio->ClearCalls();
    button->Press();
    EXPECT_EQ(audio->Effects(), (std::vector<std::string>{"sound/4"}));
    // The clip is still set here, so hasClickSe false silences it as well.
    button->hasClickSe = false;
    audio->ClearCalls();
    button->Press();
    EXPECT_TRUE(audio->Effects().empty());
    EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
