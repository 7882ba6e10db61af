// The picture book window from its real templates over the main menu: tabs and grid, locked and unlocked
// entries, the tab kept between openings, closing, pooling, and pictures unlocked by playing.
#include <functional>
#include <string>
#include <vector>

#include "book/LllBookList.h"
#include "book/LllBookMgr.h"
#include "book/LllBookPicListItem.h"
#include "book/LllBookWindow.h"
#include "book/LllBookWrap.h"
#include "data/LanguageList.h"
#include "data/LanguageManager.h"
#include "data/LanguageType.h"
#include "engine/ui/Toggle.h"
#include "game/GameWindowFixture.h"
#include "support/LogCapture.h"
#include "ui/window/ZelTab.h"
#include "ui/window/ZelTabElement.h"

namespace {

// Works the picture book window through taps on the real menu and reads the result back from its
// tabs and grid entries. SetUp resets the language singletons before the base fixture builds the
// menu, then resets the book's data and sets it up again through LllBookWrap. A test usually
// unlocks some pictures, opens the window from the menu, and steps through tabs with short runs of
// game time so that animations can finish.
class LllBookWindowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        ZelTab::GetTitleTxt = nullptr;          // the tabs show the category names as they are
        LanguageList::ResetInstanceForTests();  // the packaged table, read afresh at the first look-up
        LanguageManager::ResetInstanceForTests();
        GameWindowFixture::SetUp();
        LllBookList::ResetInstanceForTests();
        LllBookMgr::ResetInstanceForTests();
        // This has to follow the resets, so that the new manager gets the rows and the handlers
        // rather than the dropped one.
        LllBookWrap::inst().Init();
        Run(1.0);  // the menu's buttons pop in
    }
    void TearDown() override {
        LllBookMgr::ResetInstanceForTests();
        GameWindowFixture::TearDown();
        LanguageManager::ResetInstanceForTests();  // the next test starts from the device's language again
    }

    LllBookWindow* Book() { return LllBookWindow::inst(); }
    // The tap goes to the menu's own button, so the menu has to be on top when this is called.
    void OpenFromMenu() {
        Tap(menu->node()->Find("top/right/btn_tujian"));
        Run(0.3);
    }
    ZelTab* Tabs() { return Book()->node()->Find("Tab")->GetComponent<ZelTab>(); }
    ListView* Grid() { return Book()->node()->Find("listView")->GetComponent<ListView>(); }
    // Entries count from 0 and picture numbers from 1, so Entry(3) shows picture 4 of the chosen
    // category.
    LllBookPicListItem* Entry(int i) { return Grid()->GetItem<LllBookPicListItem>(i); }
    void TapTab(int i) {
        Tap(Tabs()->tgs[i]->node());
        Run(0.3);
    }
    // Find returns null for an unknown pair and the result is dereferenced at once, so the picture
    // has to exist in the packaged catalogue.
    static void Unlock(int type, int tid) { LllBookMgr::inst().UnLock(*LllBookMgr::inst().Find(type, tid)); }
    static std::string Name(LllBookPicListItem* e) { return e->txt->text; }
    static engine::Vec2 Center(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    // Asks for visibility through all parents, so a face inside a hidden holder does not count as
    // shown.
    static bool FaceShown(LllBookPicListItem* e) { return e->forward->activeInHierarchy(); }
    static bool LockShown(LllBookPicListItem* e) { return e->lockFace->activeInHierarchy(); }
    static float PicScale(LllBookPicListItem* e) { return e->BeselectedTexture->node()->localScale().x; }
    // Counts the node itself and everything below it, so a leaf gives 1.
    int Nodes(const engine::Node* n) {
        int count = 1;
        for (size_t i = 0; i < n->ChildCount(); ++i) count += Nodes(n->GetChild(i));
        return count;
    }
};

TEST_F(LllBookWindowTest, TheMenuOpensItOnTheFirstCategoryWithEveryPictureLocked) {
    testsupport::LogCapture log;
    OpenFromMenu();
    EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0);  // every part of the templates is there
    ASSERT_TRUE(Book()->isShowing);
    EXPECT_EQ(WindowManager::inst().topWindow(), Book());
    EXPECT_EQ(calls.back(), "HideBanner");
    ASSERT_EQ(Tabs()->tgs.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Tabs()->tgs[i]->txt->text, LllBookWrap::TypeName(i));
    EXPECT_EQ(Tabs()->CurSelected(), 0);
    ASSERT_EQ(Grid()->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        LllBookPicListItem* e = Entry(i);
        EXPECT_EQ(e->pd->type, 0);
        EXPECT_EQ(e->pd->tid, i + 1);
        EXPECT_EQ(Name(e), "???");
        EXPECT_FALSE(FaceShown(e));
        EXPECT_TRUE(LockShown(e));  // a dark shape of the picture under a padlock
        EXPECT_EQ(e->silhouette->sprite, "animal/" + std::to_string(i + 1));
        EXPECT_FALSE(e->IsShown());
    }
}

TEST_F(LllBookWindowTest, UnlockedPicturesShowTheirFaceNameAndScale) {
    // Category 0, picture 2 is the dog at Entry(1); category 3, picture 1 is the first shape.
    Unlock(0, 2);
    Unlock(3, 1);
    OpenFromMenu();
    LllBookPicListItem* dog = Entry(1);
    EXPECT_TRUE(FaceShown(dog));
    EXPECT_FALSE(LockShown(dog));
    EXPECT_EQ(Name(dog), LanguageManager::inst().GetTxt("狗"));
    EXPECT_EQ(dog->BeselectedTexture->sprite, "animal/2");
    EXPECT_EQ(Name(Entry(0)), "???");
    TapTab(3);  // shapes, drawn smaller
    ASSERT_EQ(Grid()->Count(), 10);
    EXPECT_EQ(Entry(0)->pd->type, 3);
    EXPECT_TRUE(FaceShown(Entry(0)));
    EXPECT_FLOAT_EQ(PicScale(Entry(0)), 0.8f);
    // The grid reuses its entries, so what the shapes left behind has to be undone: Entry(0) was
    // an open face at scale 0.8 and becomes a locked animal at 1.
    TapTab(0);  // the same entries again, bound to animals: full size
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(PicScale(Entry(i)), 1.f) << i;
    EXPECT_TRUE(FaceShown(Entry(1)));
    EXPECT_FALSE(FaceShown(Entry(0)));
}

TEST_F(LllBookWindowTest, TheChosenTabStaysAndTheGridIsBoundAgainAtEveryOpening) {
    OpenFromMenu();
    TapTab(2);
    EXPECT_EQ(Entry(0)->pd->type, 2);
    Tap(Book()->node()->Find("top/btnHome"));
    EXPECT_FALSE(Book()->isShowing);
    EXPECT_EQ(WindowManager::inst().topWindow(), menu);
    // The grid was last bound while this picture was locked, so its face at Entry(3) shows only if
    // opening binds the entries again.
    Unlock(2, 4);  // found while the book was closed
    Run(0.3);
    OpenFromMenu();
    EXPECT_EQ(Tabs()->CurSelected(), 2);
    // The remembered index and the toggle's own state are separate, so both are checked.
    EXPECT_TRUE(Tabs()->tgs[2]->toggle->isOn());
    EXPECT_EQ(Entry(3)->pd->tid, 4);
    EXPECT_TRUE(FaceShown(Entry(3)));
    EXPECT_EQ(Name(Entry(3)), LanguageManager::inst().GetTxt("飞机"));
}

TEST_F(LllBookWindowTest, AChangeOfLanguageRenamesTheTabsAndTheShownPictures) {
    Unlock(0, 2);
    OpenFromMenu();
    struct Case {
        LanguageType language;
        const char* animals;
        const char* dog;
    } cases[] = {{LanguageType::JPN, "どうぶつ", "いぬ"},
                 {LanguageType::RUS, "Животные", "Собака"},
                 {LanguageType::EN, "Animals", "Dog"},
                 {LanguageType::CN, "动物", "狗"}};
    for (const Case& c : cases) {
        // The window stays open and nothing is tapped, so the new texts can only come from the
        // change of language itself. The dog at Entry(1) is renamed, while the locked Entry(0)
        // keeps its question marks.
        LanguageManager::inst().SetLanguageType(c.language);
        EXPECT_EQ(Tabs()->tgs[0]->txt->text, c.animals);
        EXPECT_EQ(Name(Entry(1)), c.dog);
        EXPECT_EQ(Name(Entry(0)), "???");
        EXPECT_EQ(Tabs()->CurSelected(), 0);
    }
}

TEST_F(LllBookWindowTest, ATapPopsTheEntryWithTheClickSound) {
    Unlock(0, 3);
    OpenFromMenu();
    // Index 2 is picture 3, unlocked above; index 5 is picture 6, still locked.
    for (int i : {2, 5}) {  // found and still locked alike
        audio->ClearCalls();
        engine::Node* entry = Entry(i)->node();
        // Press and release go into separate frames, as a real tap would, and the centre is
        // measured again for the release because the entry may have changed size by then.
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Down,
                                   Center(engine::UiSystem::Get().DesignBounds(*entry)));
        Frame();
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Up,
                                   Center(engine::UiSystem::Get().DesignBounds(*entry)));
        Frame();
        // One more frame lets the animation move on, so that the scale is caught below 1 before
        // the longer run brings it back.
        Frame();
        EXPECT_LT(entry->localScale().x, 1.f) << i;
        EXPECT_EQ(audio->Effects().size(), 1u) << i;
        Run(0.4);
        EXPECT_FLOAT_EQ(entry->localScale().x, 1.f) << i;
    }
    Unlock(0, 6);
    // An entry keeps its node when it gets another picture, so a half-finished shrink could carry
    // over to the next tab. All entries have to stand at full size after the change.
    Entry(5)->tw->PlayReverse();  // shrinking, when the entries are bound anew
    TapTab(1);
    for (int i = 0; i < Grid()->Count(); ++i) EXPECT_FLOAT_EQ(Entry(i)->node()->localScale().x, 1.f) << i;
}

TEST_F(LllBookWindowTest, TheBackKeyClosesItLikeTheHomeButton) {
    OpenFromMenu();
    WindowManager::inst().topWindow()->DoPauseKey();  // the entry's Back-key routing
    EXPECT_FALSE(Book()->isShowing);
    EXPECT_EQ(WindowManager::inst().topWindow(), menu);
    // The key closed the book and went no further: it did not also ask to leave the game.
    EXPECT_EQ(Calls("ExitGame"), 0);
}

TEST_F(LllBookWindowTest, LaterOpeningsCreateNoNodes) {
    OpenFromMenu();
    // Every category is visited once before counting, so that whatever is created on first use is
    // already there. The tour ends on tab 0, as each later round does, which keeps the two counts
    // comparable.
    for (int t : {1, 2, 3, 0}) TapTab(t);
    const int nodes = Nodes(scene->Root());
    const int entries = Grid()->createdCount();
    // Ten entries serve all forty pictures, because each tab binds the same ones again.
    EXPECT_EQ(entries, 10);
    for (int round = 0; round < 3; ++round) {
        Book()->Hide();
        Run(0.3);
        OpenFromMenu();
        for (int t : {3, 1, 2, 0}) TapTab(t);
    }
    EXPECT_EQ(Nodes(scene->Root()), nodes);
    EXPECT_EQ(Grid()->createdCount(), entries);
}

TEST_F(LllBookWindowTest, PairsFoundOnTheBoardUnlockTheirPictures) {
    Tap(menu->node()->Find("games/btnTraffic/btnTraffic"));
    ASSERT_TRUE(Game()->isShowing);
    Run(1.0);
    std::vector<int> found;
    // Pairs is evaluated once, before the first click, so the loop works from the layout as it was
    // dealt. The index is the picture number, used below to find the picture in category 2.
    for (const auto& [index, cards] : Pairs()) {
        Click(cards[0]);
        Click(cards[1]);
        // The wait lets one match finish before the next card is clicked.
        Run(0.8);
        found.push_back(index);
    }
    ASSERT_EQ(found.size(), 3u);
    for (int tid : found) EXPECT_TRUE(LllBookMgr::inst().Owned(*LllBookMgr::inst().Find(2, tid))) << tid;
    EXPECT_EQ(LllBookMgr::inst().owned.size(), 3u);
    // A wrong pair unlocks nothing.
    Game()->UpLvl();
    Run(1.0);
    auto [a, b] = WrongPair();
    Click(a);
    Click(b);
    Run(1.0);
    // The count stays at the three found on the first level, so turning over two different
    // pictures added nothing.
    EXPECT_EQ(LllBookMgr::inst().owned.size(), 3u);
}

}  // namespace
