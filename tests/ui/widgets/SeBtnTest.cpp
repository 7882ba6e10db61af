// The sound button: each click flips the stored effects switch, and the sound-off mark follows it.
#include <vector>

#include "data/SoundFixture.h"
#include "ui/widgets/SeBtn.h"
#include "data/SoundManager.h"

namespace {

using SeBtnTest = SoundFixture;

TEST_F(SeBtnTest, ClicksFlipAndStoreTheEffectsSwitchAndTheMarkFollows) {
    engine::Prefs& prefs = engine::Prefs::Instance();
    prefs.SetInt("Tinsu_IsOpenSe", 0);
    SoundManager* sm = SoundManager::inst();
    ASSERT_NE(sm, nullptr);
    sm->Init(false);  // effects off before the button exists: its mark must show at once
    engine::Node* n = Build(R"({ "name": "btnSe", "components": [
            { "type": "ZelClickComponent", "hasClickSe": false },
            { "type": "SeBtn", "noSe": "noSe", "btnSe": "" } ],
        "children": [ { "name": "noSe", "active": false } ] })");
    ASSERT_NE(n, nullptr);
    engine::Node* mark = n->Find("noSe");
    auto* click = n->GetComponent<ZelClickComponent>();
    EXPECT_TRUE(mark->activeSelf());

    std::vector<int> written;
    click->Click();
    written.push_back(prefs.GetInt("Tinsu_IsOpenSe", -1));
    EXPECT_TRUE(sm->IsOpenSe());
    EXPECT_FALSE(mark->activeSelf());
    scene->StepSeconds(0.3);  // past the button's double-tap guard
    click->Click();
    written.push_back(prefs.GetInt("Tinsu_IsOpenSe", -1));
    EXPECT_FALSE(sm->IsOpenSe());
    EXPECT_TRUE(mark->activeSelf());
    scene->StepSeconds(0.3);
    click->Click();
    written.push_back(prefs.GetInt("Tinsu_IsOpenSe", -1));
    EXPECT_EQ(written, (std::vector<int>{1, 0, 1}));

    // Re-enabled after the switch changed elsewhere, the mark catches up.
    n->SetActive(false);
    sm->IsOpenSe(false);
    n->SetActive(true);
    EXPECT_TRUE(mark->activeSelf());
}

}  // namespace
