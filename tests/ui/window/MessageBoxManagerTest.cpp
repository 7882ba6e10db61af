// Message boxes and tips on the message layer: captions, callbacks, closing with the out-tween, the pool,
// isShowingMsgBox, the tip's countdown, and the quit question.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/LanguageChecker.h"
#include "data/LanguageList.h"
#include "data/LanguageManager.h"
#include "data/NodePoolManager.h"
#include "engine/assets/Resources.h"
#include "engine/device/DeviceLanguage.h"
#include "engine/device/Quit.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "ui/UiTestScene.h"
#include "ui/window/ExitLogic.h"
#include "ui/window/MessageBox.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/MessageTip.h"
#include "ui/window/UIManager.h"
#include "ui/window/WindowManager.h"

namespace {

using engine::Node;

// Drives message boxes, tips and the quit question through the real managers, the packaged
// templates and simulated taps. A show call takes a node from the pool, or copies the template if
// none is free, and puts it on the message layer. A press runs its callback, then the box plays
// its out-tween and only then goes back to the pool, so tests step about half a second between
// showing, pressing and checking. The managers are singletons, so both SetUp and TearDown reset
// them to keep language, pool and open boxes from leaking between tests.
class MessageBoxManagerTest : public uitest::UiTestScene {
protected:
    // Order matters: the resource root, the empty template cache and the device language must be
    // in place before the fresh singletons are first used, because they read them then. The layer
    // can be found only after UIManager's Init has built the root.
    void SetUp() override {
        UiTestScene::SetUp();
        engine::Time::SetTargetFrame(60);
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        engine::Templates::ClearCache();
        engine::DeviceLanguage::SetOverride("en");
        LanguageList::ResetInstanceForTests();  // the packaged table, read afresh at the first look-up
        LanguageChecker::ResetInstanceForTests();
        LanguageManager::ResetInstanceForTests();
        MessageBoxManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        engine::Quit::Reset();
        UIManager::inst().Init();
        layer = UIManager::inst().root->FindChild("message");
    }
    void TearDown() override {
        // A test's hook captures its local variables by reference, so it must not outlive the
        // test.
        ExitLogic::OnBeforeQuit = nullptr;
        engine::Quit::Reset();
        engine::DeviceLanguage::ClearOverride();
        LanguageManager::ResetInstanceForTests();
        MessageBoxManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        engine::Templates::ClearCache();
        UiTestScene::TearDown();
    }

    static MessageBoxManager& mbm() { return MessageBoxManager::inst(); }
    static std::string Caption(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
    // Taps the middle of a node through the real input path.
    void TapNode(const Node* n) {
        Frame();  // laid out first
        engine::Rect r = engine::UiSystem::Get().DesignBounds(*n);
        Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    // Steps whole frames until the time is reached. The small tolerance keeps rounding in the
    // summed frame times from adding one frame: 0.5 s at 60 frames a second is 30 frames.
    void Seconds(double s) {
        const double end = engine::Time::time() + s;
        while (engine::Time::time() < end - 1e-9) Frame();
    }

    Node* layer = nullptr;
};

TEST_F(MessageBoxManagerTest, CaptionsLeftOutAreTheLocalisedYesAndNo) {
    MessageBox* box = mbm().ShowMessageBox("Question?", std::nullopt, nullptr, std::nullopt, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->node()->parent(), layer);
    EXPECT_EQ(Caption(box->txt1), "Yes");
    EXPECT_EQ(Caption(box->txt2), "No");
    EXPECT_EQ(Caption(box->contentTxt), "Question?");
    EXPECT_EQ(Caption(box->titleTxt), "");
    EXPECT_TRUE(box->isShowing());

    // Captions passed in are shown as they are, without a look-up by language.
    MessageBox* given = mbm().ShowMessageBox("Q", std::string("Go"), nullptr, std::string("Stay"), nullptr);
    EXPECT_EQ(Caption(given->txt1), "Go");
    EXPECT_EQ(Caption(given->txt2), "Stay");

    // The language is read when a box is shown, so the change reaches the next box without a
    // restart.
    LanguageManager::inst().SetLanguageType(LanguageType::RUS);
    MessageBox* ru = mbm().ShowMessageBox("Q", std::nullopt, nullptr, std::nullopt, nullptr);
    EXPECT_EQ(Caption(ru->txt1), "Да");
    EXPECT_EQ(Caption(ru->txt2), "Нет");
}

// Follows one box through its whole life. Two states must be kept apart: the box's isShowing turns
// false as soon as it is pressed, while the manager's isShowingMsgBox stays true until the
// out-tween has finished and the node is back in the pool.
TEST_F(MessageBoxManagerTest, APressRunsItsCallbackOnceThenTheBoxPlaysOutAndGoesBack) {
    int left = 0, right = 0;
    MessageBox* box = mbm().ShowMessageBox(
        "Q", std::nullopt,
        [&] {
            ++left;
            EXPECT_TRUE(mbm().isShowingMsgBox());  // the callback runs before the box starts to close
        },
        std::nullopt, [&] { ++right; });
    Seconds(0.5f);  // popped in
    EXPECT_TRUE(mbm().isShowingMsgBox());
    TapNode(box->btn1->node());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    EXPECT_FALSE(box->isShowing());
    EXPECT_TRUE(mbm().isShowingMsgBox());                            // still playing out
    // Calls the handler directly, past the input path, so only the box's own state can refuse the
    // second press.
    box->btn1->node()->GetComponent<ZelButton>()->OnClick(nullptr);  // a second press, however it comes
    EXPECT_EQ(left, 1);
    Seconds(0.5f);
    EXPECT_FALSE(mbm().isShowingMsgBox());
    EXPECT_FALSE(box->node()->activeSelf());
    EXPECT_EQ(NodePoolManager::inst()->FreeCount("messageBox"), 1u);

    // Shown again, the same node comes back whole; a right press without a callback just closes it.
    MessageBox* again = mbm().ShowMessageBox("Q2", std::nullopt, nullptr, std::nullopt, nullptr);
    EXPECT_EQ(again, box);
    Seconds(0.5f);
    // The out-tween must be wound back on reuse; otherwise the box would come up in the faded
    // state it was closed in.
    EXPECT_NEAR(box->tween->tw_out->tweenFactor(), 0.0f, 1e-6);
    TapNode(box->btn2->node());
    Seconds(0.5f);
    EXPECT_FALSE(mbm().isShowingMsgBox());
    EXPECT_EQ(left, 1);
}

TEST_F(MessageBoxManagerTest, APressThatBeganBeforeTheBoxCameUpDoesNotAnswerIt) {
    int left = 0;
    MessageBox* box = mbm().ShowMessageBox(
        "Q", std::nullopt, [&] { ++left; }, std::nullopt, nullptr);
    // The button is measured only after the in-tween, when it has reached the place where the next
    // box's button will rest.
    Seconds(0.5f);
    Frame();
    const engine::Rect r = engine::UiSystem::Get().DesignBounds(*box->btn1->node());
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    box->Hide();
    Seconds(0.5f);

    Press(at);  // a finger already down where the next box's button comes up
    box = mbm().ShowMessageBox(
        "Q", std::nullopt, [&] { ++left; }, std::nullopt, nullptr);
    Seconds(0.5f);
    // The release lands on the button, but its press began before this box was shown, so the pair
    // is not a click.
    Release(at);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(box->isShowing());
    Tap(at);  // a fresh tap answers it
    EXPECT_EQ(left, 1);
}

// Without tweens (so without their mask) a box is up at once: the settle alone keeps the second tap of a
// double tap, or a press under way, from answering it.
TEST_F(MessageBoxManagerTest, ABareBoxIsAnsweredOnlyByATapThatBeganAfterItSettled) {
    std::string error;
    auto bare = engine::Templates::Parse(
        R"({ "name": "bare", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
        "components": [ { "type": "Image", "color": [0, 0, 0, 0.4] },
                        { "type": "MessageBox", "btn1": "yes", "btn2": "no", "contentTxt": "q" } ],
        "children": [ { "name": "yes", "rect": { "pos": [-200, 0], "size": [200, 100] }, "components": [ { "type": "Image" }, { "type": "ZelButton" } ] },
                      { "name": "no", "rect": { "pos": [200, 0], "size": [200, 100] }, "components": [ { "type": "Image" }, { "type": "ZelButton" } ] },
                      { "name": "q", "components": [ { "type": "Text" } ] } ] })",
        "bare", &error);
    ASSERT_TRUE(bare) << error;
    // Replaces the packaged template as the source of new boxes for this test.
    mbm().boxSource = bare.get();
    int left = 0;
    // The design area is 1920 by 1080 with its middle at 960, 540, and the yes button sits 200 to
    // the left of that.
    const engine::Vec2 yes{960 - 200, 540};
    mbm().ShowMessageBox(
        "Q", std::nullopt, [&] { ++left; }, std::nullopt, nullptr);
    Tap(yes);  // straight after it came up
    // The tap hits the button but comes before the box has settled, so it is dropped and not saved
    // up for later.
    EXPECT_EQ(left, 0);
    Seconds(0.5f);
    Tap(yes);
    EXPECT_EQ(left, 1);
    // The source is let go before the parsed template goes out of scope. The pool is emptied too,
    // since bare copies sit under the same key as ordinary boxes and would be handed out for them.
    mbm().boxSource = engine::Ref<engine::Node>();
    NodePoolManager::inst()->CleanAllObjs("messageBox");
    Frame();
}

// Two boxes open at once need two nodes. The manager must go on reporting a box until the last one
// has closed, and a third box afterwards must reuse a node, which the unchanged child count of the
// layer proves.
TEST_F(MessageBoxManagerTest, BoxesComeFromThePoolAndANewCopyOnlyWhenAllAreInUse) {
    MessageBox* a = mbm().ShowMessageBox("A", std::nullopt, nullptr, std::nullopt, nullptr);
    MessageBox* b = mbm().ShowMessageBox("B", std::nullopt, nullptr, std::nullopt, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(b->node()->GetSiblingIndex(), a->node()->GetSiblingIndex() + 1);  // the later one on top
    a->Hide();
    Seconds(0.5f);
    EXPECT_TRUE(mbm().isShowingMsgBox());  // b still shows
    b->Hide();
    Seconds(0.5f);
    EXPECT_FALSE(mbm().isShowingMsgBox());
    const size_t copies = layer->ChildCount();
    MessageBox* c = mbm().ShowMessageBox("C", std::nullopt, nullptr, std::nullopt, nullptr);
    EXPECT_TRUE(c == a || c == b);
    EXPECT_EQ(layer->ChildCount(), copies);
}

TEST_F(MessageBoxManagerTest, ATipClosesAfterItsSecondsAndItsNodeServesTheNextTip) {
    MessageTip* tip = mbm().ShowMessageTip("Wrong answer", 1.5f);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Caption(tip->txt), "Wrong answer");
    EXPECT_FALSE(mbm().isShowingMsgBox());  // tips never count
    // The checks at 1.4 s and 1.6 s stand on either side of the tip's 1.5 s.
    Seconds(1.4f);
    EXPECT_TRUE(tip->isShowing());
    Seconds(0.2f);
    EXPECT_FALSE(tip->isShowing());  // fading out
    // The node is free only after the fade, so the next tip can take it without cutting off one
    // still on screen.
    Seconds(0.5f);
    EXPECT_FALSE(tip->node()->activeSelf());
    EXPECT_EQ(NodePoolManager::inst()->FreeCount("messageTip"), 1u);
    MessageTip* next = mbm().ShowMessageTip("Again", 1.5f);
    EXPECT_EQ(next, tip);
    EXPECT_TRUE(next->isShowing());
    EXPECT_EQ(Caption(next->txt), "Again");
}

TEST_F(MessageBoxManagerTest, MissingTemplatesShowNothing) {
    engine::Resources::SetPackagedRoot(std::filesystem::temp_directory_path() / "tinsu-no-such-resources");
    // Without this, templates parsed earlier would still be served from the cache and the missing
    // folder would go unnoticed.
    engine::Templates::ClearCache();
    // The failed loads are expected here, so their messages are kept out of the test output.
    engine::Log::SetEcho(false);
    // Drops the manager that SetUp prepared with the good templates; the new one must be given its
    // layer by hand.
    MessageBoxManager::ResetInstanceForTests();
    mbm().Init(layer);
    EXPECT_EQ(mbm().ShowMessageBox("Q", std::nullopt, nullptr, std::nullopt, nullptr), nullptr);
    EXPECT_EQ(mbm().ShowMessageTip("T", 1), nullptr);
    EXPECT_FALSE(mbm().isShowingMsgBox());
    engine::Log::SetEcho(true);
}

TEST_F(MessageBoxManagerTest, TheQuitQuestionInTheCurrentLanguage) {
    const struct {
        LanguageType type;
        const char* question;
        const char* yes;
    } cases[] = {{LanguageType::EN, "Do you want to quit the game?", "Yes"},
                 {LanguageType::CN, "是否要退出游戏?", "是"},
                 {LanguageType::HANT, "是否要退出遊戲?", "是"},
                 {LanguageType::JPN, "ゲームをやめますか?", "はい"},
                 {LanguageType::FLB, "Do you want to quit the game?", "Yes"}};
    for (const auto& c : cases) {
        LanguageManager::inst().SetLanguageType(c.type);
        ExitLogic::Exit();
        MessageBox* box = nullptr;
        // Exit returns nothing, so the box is looked for on the layer. Closed boxes stay there as
        // inactive pool nodes, which is why isShowing is tested too.
        for (size_t i = 0; i < layer->ChildCount(); ++i)
            if (auto* b = layer->GetChild(i)->GetComponent<MessageBox>(); b && b->isShowing()) box = b;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Caption(box->contentTxt), c.question);
        EXPECT_EQ(Caption(box->txt1), c.yes);
        box->Hide();
        // Lets the box play out, so that only the next language's box is showing when the layer is
        // searched again.
        Seconds(0.5f);
    }
}

TEST_F(MessageBoxManagerTest, YesSavesThenQuitsAndNoOnlyCloses) {
    int saves = 0;
    ExitLogic::OnBeforeQuit = [&] {
        ++saves;
        EXPECT_FALSE(engine::Quit::IsQuitRequested());  // saved first
    };
    ExitLogic::Exit();
    Seconds(0.5f);
    // The first box of the test is the layer's only child. The second Exit reuses the same node
    // from the pool, so this pointer still serves for the yes press below.
    MessageBox* box = layer->GetChild(0)->GetComponent<MessageBox>();
    TapNode(box->btn2->node());
    Seconds(0.5f);
    EXPECT_FALSE(engine::Quit::IsQuitRequested());
    EXPECT_FALSE(mbm().isShowingMsgBox());
    // Answering no must neither save nor quit.
    EXPECT_EQ(saves, 0);

    ExitLogic::Exit();
    Seconds(0.5f);
    TapNode(box->btn1->node());
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(engine::Quit::IsQuitRequested());
}

}  // namespace
