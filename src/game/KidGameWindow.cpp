/*
 * Runs one memory board after another: SetLvl resets the state, starts the countdown and deals
 * shuffled pairs; OnCardClick opens a card and, on the second, hands over to CheckIsSame, which
 * starts the showPic routine. That routine compares picture numbers and finishes through
 * EndCompare, whether the pair matched or not. prevIndex, comparing_ and twain carry the state
 * between taps, and curList is the one grid whose taps count. Callers set lvl and path before
 * showing the window, because DoShow deals from them.
 */
#include "game/KidGameWindow.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/AssetsManager.h"
#include "data/ObjectPoolManager.h"
#include "data/SoundClassify.h"
#include "data/SoundManager.h"
#include "data/UtilsCollections.h"
#include "engine/scene/DumpWriter.h"
#include "engine/ui/UiSystem.h"
#include "game/KidMainWindow.h"
#include "game/PassWindow.h"
#include "game/PicData.h"

namespace {
void PlaySe(SoundClassify::SeType type) {
    if (SoundManager* sm = SoundManager::inst()) sm->PlaySe(type);
}
}  // namespace

KidGameWindow::Level KidGameWindow::LevelOf(int32_t lvl) {
    switch (lvl) {
        case 0:
            return {3, 60};
        case 1:
            return {6, 120};
        default:
            return {10, 300};
    }
}

void KidGameWindow::SetDataAndShow(int32_t _lvl, std::string _picPath) {
    lvl = _lvl;
    path = std::move(_picPath);
    Show();
}

void KidGameWindow::ReLoad() {
    (void)AssetsManager::inst().Load<engine::Node>(UIPath());
}

void KidGameWindow::DoInit() {
    KidGameWindowAutoProduce::DoInit();
    if (slider) {
        slider->OnTimeChange = [this] {
            if (starList && slider) starList->Fresh(slider->curSecond);
        };
    }
    SetOnClick(btnHome.Get(), [this] { Hide(); });
    for (ListView* list : {list2_3.Get(), list3_4.Get(), list4_5.Get()}) {
        if (!list) continue;
        // The handler carries its own grid, so OnCardClick can tell which one was tapped and drop
        // taps from a grid that is not curList.
        engine::Ref<ListView> grid(list);
        list->OnClickEvent = [this, grid](int32_t index) { OnCardClick(grid.Get(), index); };
    }
}

void KidGameWindow::DoShow() {
    if (btn_se) btn_se->ResetToSystemState();  // the menu's button may have flipped it meanwhile
    // Only the count of completed boards restarts; lvl stays as the caller set it.
    lvlCol = 0;
    SetLvl();
}

void KidGameWindow::DoHide() {
    Window::DoHide();
    if (KidMainWindow* menu = KidMainWindow::inst()) menu->PlayAni();
}

void KidGameWindow::DoPauseKey() {
    Window::DoPauseKey();
}

void KidGameWindow::PlayAni() {
    if (games) games->Excute();
}

void KidGameWindow::UpLvl() {
    const int32_t c = lvlCol;
    lvlCol = c + 1;
    // The old count decides: the first "next" has c = 0 and keeps the level, the second has c = 1
    // and raises it, up to 2.
    if (c % 2 != 0) lvl = std::min(2, lvl + 1);
    SetLvl();
}

void KidGameWindow::SetLvl() {
    engine::UiSystem::Get().Events().Settle();  // a new board pops in under the fingers: let it settle
    prevIndex = -1;
    twain = 0;
    // A compare cut off by hiding the window never reached EndCompare, so its flag and blocker are
    // cleared here; otherwise the new board would ignore taps.
    comparing_ = false;
    SetActive(list2_3.Get(), false);
    SetActive(list3_4.Get(), false);
    SetActive(list4_5.Get(), false);
    SetActive(unSelecteFg.Get(), false);

    const Level level = LevelOf(lvl);
    if (starList) starList->SetTimes(level.seconds);
    if (slider) slider->StartCutDown(static_cast<float>(level.seconds), false);
    picPairs = level.pairs;
    curList = lvl == 0 ? list2_3 : lvl == 1 ? list3_4 : list4_5;
    SetActive(curList.Get(), true);

    ObjectPoolManager& pool = ObjectPoolManager::inst();
    pool.ReturnAllObjes<PicData>();
    std::vector<int32_t> nums(10);
    for (int32_t i = 0; i < 10; ++i) nums[static_cast<size_t>(i)] = i + 1;
    UtilsCollections::getRandomFromArray(nums);
    std::vector<std::shared_ptr<PicData>> cards;
    cards.reserve(static_cast<size_t>(picPairs * 2));
    for (int32_t j = 0; j < picPairs * 2; ++j) {
        std::shared_ptr<PicData> pd = pool.GetFromPool<PicData>();
        pd->path = path;
        // Cards j = 4 and 5 both take nums[2], which makes them a pair. With at most 10 pairs, j /
        // 2 stays within the ten shuffled numbers, and no picture occurs in two pairs.
        pd->index = nums[static_cast<size_t>(j / 2)];
        cards.push_back(std::move(pd));
    }
    // Without this second shuffle the partners would lie side by side.
    UtilsCollections::getRandomFromArray(cards);
    if (!curList) return;
    curList->SetData(cards);
    if (games) {
        games->cd = 0;
        games->ResetTws(curList.Get());
        games->Excute();
    }
}

// Taps that would break the pair in play are dropped here: the card waiting for its partner, open cards,
// a grid that is not the board's, and any tap while a pair is being compared (the blocker keeps pointer
// taps off the grid; this also holds for keyboard presses, which do not pass through it).
void KidGameWindow::OnCardClick(ListView* list, int32_t index) {
    if (comparing_ || !list || list != curList.Get()) return;
    if (index == prevIndex) return;
    PicListItem* card = list->GetItem<PicListItem>(index);
    if (!card || card->isOpen) return;
    card->SetBeSelecte(true);
    if (prevIndex == -1)
        prevIndex = index;
    else
        CheckIsSame(index);
}

void KidGameWindow::CheckIsSame(int32_t _index) {
    if (!curList) return;
    PicListItem* pi1 = curList->GetItem<PicListItem>(prevIndex);
    PicListItem* pi2 = curList->GetItem<PicListItem>(_index);
    if (!pi1 || !pi2 || !pi1->pd || !pi2->pd) return;
    SetActive(unSelecteFg.Get(), true);
    comparing_ = true;
    StartRoutine(showPic(pi1, pi2));
}

engine::Routine KidGameWindow::showPic(engine::Ref<PicListItem> pi1, engine::Ref<PicListItem> pi2) {
    // Both cards are held by the Refs from here on, so the next tap after the compare counts as a
    // first card again.
    prevIndex = -1;
    co_await engine::Wait::Seconds(kCompareWait);
    // The cards may have gone or lost their records during the wait; the blocker still has to come
    // down.
    if (!pi1 || !pi2 || !pi1->pd || !pi2->pd) {
        EndCompare();
        co_return;
    }
    if (pi1->pd->index == pi2->pd->index) {
        PlaySe(SoundClassify::SeType::Win);
        ++twain;
        if (twain >= picPairs) {
            co_await engine::Wait::Seconds(kPassWait);
            float fraction = 0;
            if (slider && slider->second != 0) fraction = slider->curSecond / slider->second;
            if (PassWindow* pass = PassWindow::inst()) pass->SetDataAndShow(fraction);
        }
        EndCompare();
        co_return;
    }
    ResetIndex(pi1.Get(), pi2.Get());
}

// The cards turn face down by themselves when their shake ends, so input is released at once.
// Until then their isOpen is still set, and OnCardClick drops taps on them.
void KidGameWindow::ResetIndex(PicListItem* pi1, PicListItem* pi2) {
    pi1->ShowAniError();
    pi2->ShowAniError();
    PlaySe(SoundClassify::SeType::Error);
    EndCompare();
}

void KidGameWindow::EndCompare() {
    SetActive(unSelecteFg.Get(), false);
    comparing_ = false;
}

void KidGameWindow::DumpState(engine::DumpWriter& out) const {
    Window::DumpState(out);
    out.Field("path", path);
    out.Field("lvl", lvl);
    out.Field("picPairs", picPairs);
    out.Field("twain", twain);
    out.Field("prevIndex", prevIndex);
}
