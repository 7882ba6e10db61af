// The parent gate: its question, the number pad's rules, what a right and a wrong answer do, and every way
// around it that must fail (Back, a tap beside the pad, a double tap, a press begun before it opened).
#include <set>
#include <string>
#include <vector>

#include "data/LanguageManager.h"
#include "engine/input/Input.h"
#include "game/GameWindowFixture.h"
#include "gate/ParentCenterEnterWindow.h"
#include "support/LogCapture.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/MessageTip.h"
#include "ui/window/UtilsUI.h"

namespace {

using Kind = ParentCenterEnterWindow::DoThingType;

class ParentCenterEnterWindowTest : public GameWindowFixture {
protected:
    ParentCenterEnterWindow* Gate() { return ParentCenterEnterWindow::inst(); }
    // Opens the gate in the DoAction mode with an action that counts its runs, and lets the pop-in end.
    void Open(Kind kind = Kind::DoAction) {
        Gate()->SetDataAndShow(kind, false, [this] { ++runs; });
        Run(0.4);
    }
    engine::Node* Find(const std::string& path) { return Gate()->node()->Find(path); }
    engine::Node* Digit(int d) {
        return Find(d == 0 ? "Sprite/btn_0" : "Sprite/Grid/btn_" + std::to_string(d));
    }
    // Types on the pad as a person does, one tap per digit (a pause between, as the buttons drop repeats).
    void Type(const std::string& digits) {
        for (char c : digits) {
            Tap(Digit(c - '0'));
            Run(0.25);
        }
    }
    std::string Label(const char* path) { return Find(path)->GetComponent<engine::Text>()->text; }
    // The texts of the message tips showing now.
    static std::vector<std::string> Tips() {
        std::vector<std::string> out;
        engine::Node* layer = MessageBoxManager::inst().parent.Get();
        for (size_t i = 0; layer && i < layer->ChildCount(); ++i) {
            MessageTip* tip = layer->GetChild(i)->GetComponent<MessageTip>();
            if (tip && tip->isShowing()) out.push_back(tip->txt ? tip->txt->text : std::string());
        }
        return out;
    }
    static std::string Wrong() { return LanguageManager::inst().GetTxt("回答错误"); }

    int runs = 0;
};

TEST_F(ParentCenterEnterWindowTest, ItsTemplateHasEveryPartAndItOpensOnTop) {
    testsupport::LogCapture log;
    Open();
    EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0);
    EXPECT_TRUE(Gate()->isShowing);
    EXPECT_EQ(WindowManager::inst().topWindow(), Gate());
    for (int d = 0; d <= 9; ++d) EXPECT_TRUE(Digit(d)->GetComponent<ZelClickComponent>()) << d;
    EXPECT_EQ(Label("Sprite/lab_title"), LanguageManager::inst().GetTxt("家长验证"));
    EXPECT_FLOAT_EQ(Gate()->tw->node()->localScale().x, 1.f);  // the pop-in has ended
}

TEST_F(ParentCenterEnterWindowTest, OperandsRangeFromOneToFortyNineAndTheAnswerIsTheirSum) {
    std::set<int> seenA, seenB;
    for (int i = 0; i < 3000; ++i) {
        Gate()->SetDataAndShow(Kind::DoAction, false, nullptr);
        const std::string& q = Gate()->question;
        const size_t plus = q.find('+');
        ASSERT_NE(plus, std::string::npos) << q;
        ASSERT_EQ(q.back(), '=') << q;
        const int a = std::stoi(q.substr(0, plus)), b = std::stoi(q.substr(plus + 1));
        ASSERT_TRUE(a >= 1 && a <= 49 && b >= 1 && b <= 49) << q;
        ASSERT_EQ(q, std::to_string(a) + "+" + std::to_string(b) + "=");  // no spaces, no leading zeros
        ASSERT_EQ(Gate()->answer, std::to_string(a + b));
        seenA.insert(a);
        seenB.insert(b);
    }
    EXPECT_EQ(seenA.size(), 49u);  // every operand turns up, 1 and 49 included
    EXPECT_EQ(seenB.size(), 49u);
    EXPECT_EQ(Label("Sprite/lab_question"), Gate()->question);
}

TEST_F(ParentCenterEnterWindowTest, PadTakesUpToThreeDigitsWithoutALeadingZero) {
    Open();
    struct Case {
        std::vector<int> presses;  // -1 is delete
        const char* input;
    } cases[] = {
        {{0}, ""},         {{1, 0}, "10"},       {{1, 2, 3, 4}, "123"}, {{-1}, ""},
        {{4, 2, -1}, "4"}, {{4, -1, 0, 7}, "7"}, {{9, 0, 0}, "900"},    {{5, -1, -1, 3}, "3"},
    };
    for (const Case& c : cases) {
        Gate()->SetDataAndShow(Kind::DoAction, false, nullptr);  // every opening starts empty
        for (int p : c.presses) p < 0 ? Gate()->Delete() : Gate()->AddNumber(p);
        EXPECT_EQ(Gate()->Input(), c.input);
        EXPECT_EQ(Label("Sprite/sp_input/lab_answer"), c.input);
    }
}

TEST_F(ParentCenterEnterWindowTest, RightAnswerRunsTheActionOnceThenCloses) {
    Open();
    Type(Gate()->answer);
    Tap(Find("Sprite/btn_yes"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Gate()->isShowing);
    EXPECT_TRUE(Tips().empty());
    Gate()->Confirm();  // a late confirm (a key press, a tap queued behind the first)
    EXPECT_EQ(runs, 1);
}

TEST_F(ParentCenterEnterWindowTest, ChangeToGameOnlyCloses) {
    Open(Kind::ChangeToGame);
    Type(Gate()->answer);
    Tap(Find("Sprite/btn_yes"));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Gate()->isShowing);
}

TEST_F(ParentCenterEnterWindowTest, WrongOrEmptyAnswerShowsTheTipAndKeepsEverything) {
    Open();
    Tap(Find("Sprite/btn_yes"));  // nothing typed
    EXPECT_EQ(Tips(), std::vector<std::string>{Wrong()});
    Run(1.4);
    EXPECT_EQ(Tips(), std::vector<std::string>{Wrong()});  // shown for 1.5 s
    Run(0.6);
    EXPECT_TRUE(Tips().empty());
    const std::string question = Gate()->question;
    const std::string wrong = std::to_string(std::stoi(Gate()->answer) + 1);
    Type(wrong);
    Tap(Find("Sprite/btn_yes"));
    EXPECT_EQ(Tips(), std::vector<std::string>{Wrong()});
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Gate()->isShowing);
    EXPECT_EQ(Gate()->question, question);
    EXPECT_EQ(Gate()->Input(), wrong);
    // Reopening asks something new with an empty input.
    Gate()->Hide();
    Open();
    EXPECT_EQ(Gate()->Input(), "");
    EXPECT_EQ(Label("Sprite/sp_input/lab_answer"), "");
}

TEST_F(ParentCenterEnterWindowTest, ClosingNeverRunsTheAction) {
    struct Case {
        const char* how;
    } cases[] = {{"close button"}, {"back key"}};
    for (const Case& c : cases) {
        Open();
        Type(Gate()->answer);  // even with the right answer typed
        if (std::string(c.how) == "close button")
            Tap(Find("btn_Close"));
        else
            WindowManager::inst().topWindow()->DoPauseKey();  // the entry's Back-key routing
        EXPECT_FALSE(Gate()->isShowing) << c.how;
        EXPECT_EQ(runs, 0) << c.how;
        Run(0.3);
    }
}

TEST_F(ParentCenterEnterWindowTest, TapsBesideThePadReachNothingBelow) {
    Open();
    Type(Gate()->answer);
    // The corners of the screen and the space between the panel and its edges: the menu's buttons lie below.
    for (engine::Vec2 p :
         {engine::Vec2{250, 96}, engine::Vec2{1809, 101}, engine::Vec2{960, 1050}, engine::Vec2{150, 540}}) {
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Down, p);
        Frame();
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Up, p);
        Frame();
        Run(0.25);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Gate()->isShowing);
    EXPECT_EQ(Calls("GoToAppStore") + Calls("ShowLllBook"), 0);
    EXPECT_EQ(WindowManager::inst().topWindow(), Gate());
}

TEST_F(ParentCenterEnterWindowTest, DoubleTapOnConfirmRunsOnceOrNever) {
    Open();
    const std::string wrong = std::to_string(std::stoi(Gate()->answer) + 10);
    Type(wrong);
    Tap(Find("Sprite/btn_yes"));
    Tap(Find("Sprite/btn_yes"));
    EXPECT_EQ(runs, 0);
    Run(0.3);
    while (!Gate()->Input().empty()) Gate()->Delete();
    Type(Gate()->answer);
    engine::Node* yes = Find("Sprite/btn_yes");
    Tap(yes);
    Tap(yes);  // lands where the gate was: on the menu's background
    EXPECT_EQ(runs, 1);
}

// The gate is a window: showing it settles the event system (EventSystem::Settle, from the window stack),
// so a press already on its way, or one right after it came up, reaches none of its buttons.
TEST_F(ParentCenterEnterWindowTest, PressesBegunBeforeOrJustAsTheGateOpensDoNotConfirm) {
    Open();
    engine::Node* yes = Find("Sprite/btn_yes");
    const engine::Rect r = engine::UiSystem::Get().DesignBounds(*yes);
    const engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    struct Case {
        const char* what;
        bool downBeforeOpening;
    } cases[] = {{"a finger held down as the gate opens", true}, {"a tap right after it opened", false}};
    for (const Case& c : cases) {
        Gate()->Hide();
        Run(0.5);
        if (c.downBeforeOpening) {
            engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Down, p);
            Frame();
        }
        Gate()->SetDataAndShow(Kind::DoAction, false, [this] { ++runs; });
        for (char d : Gate()->answer) Gate()->AddNumber(d - '0');  // the right answer is in
        UtilsUI::UnDisableTween(Gate()->tw.Get());  // no pop-in: the button stays where the finger is
        Gate()->tw->node()->SetLocalScale({1, 1, 1});
        if (!c.downBeforeOpening) {
            engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Down, p);
            Frame();
        }
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Up, p);
        Frame();
        EXPECT_EQ(runs, 0) << c.what;
        EXPECT_TRUE(Gate()->isShowing) << c.what;
        EXPECT_TRUE(Tips().empty()) << c.what;
    }
    Run(0.3);
    Tap(yes);  // once things have settled, the same tap passes
    EXPECT_EQ(runs, 1);
}

TEST_F(ParentCenterEnterWindowTest, AGateShownWithoutAQuestionCannotBePassedEmpty) {
    Gate()->param = [this] { ++runs; };
    Gate()->DoData = Kind::DoAction;
    Gate()->Show();
    Run(0.4);
    EXPECT_FALSE(Gate()->question.empty());
    Tap(Find("Sprite/btn_yes"));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Tips(), std::vector<std::string>{Wrong()});
}

TEST_F(ParentCenterEnterWindowTest, TheMenuRatingPassesTheGateWhenTheSwitchAsks) {
    Run(1.0);
    GameFacades::parentCtrlOverride = 1;
    Tap(menu->node()->Find("top/topLeftP/left/btnStar"));
    ASSERT_TRUE(Gate()->isShowing);
    Run(0.4);
    EXPECT_EQ(Calls("GoToAppStore"), 0);
    Type(Gate()->answer);
    Tap(Find("Sprite/btn_yes"));
    EXPECT_EQ(Calls("GoToAppStore"), 1);
    EXPECT_EQ(WindowManager::inst().topWindow(), menu);
}

}  // namespace
