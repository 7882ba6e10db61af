#pragma once
// KidGameWindow: the memory game. It deals a board of face-down picture cards into the grid of its level
// (3 pairs on 2 × 3, 6 on 3 × 4, 10 on 4 × 5, with 60, 120 and 300 s on the countdown), lets the child turn
// two cards at a time, keeps a matching pair open and shakes a wrong one face down again, and opens the
// pass window 0.4 s after the last pair with the fraction of time left. "Next" on the pass window comes
// back through UpLvl; the grid grows after every second completed board: levels 0, 0, 1, 1, 2, 2, 2, ...
//
// A board's states: waiting for a first card (prevIndex -1), one card up (prevIndex >= 0), comparing (the
// input blocker "Image" is shown for 0.3 s, 0.7 s for the last pair), complete (pass window shown).
// The compare is a routine of this window, so hiding the window mid-compare simply ends it; the next
// deal puts everything right.
#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "game/KidGameWindowAutoProduce.h"
#include "game/PicListItem.h"

class KidGameWindow : public KidGameWindowAutoProduce {
public:
    static KidGameWindow* inst() { return Window::Produce(_inst, UIPath()); }

    struct Level {
        int32_t pairs;
        int32_t seconds;
    };
    // The board of a level: 0 → 3 pairs / 60 s, 1 → 6 / 120 s, anything else → 10 / 300 s.
    static Level LevelOf(int32_t lvl);
    static constexpr float kCompareWait = 0.3f;
    static constexpr float kPassWait = 0.4f;

    std::string path;    // picture folder of the category
    int32_t lvl = 0;     // 0, 1 or 2
    int32_t lvlCol = 0;  // boards completed with "next" since the window was shown
    engine::Ref<ListView> curList;
    int32_t picPairs = 0;
    int32_t prevIndex = -1;  // the card waiting for its partner, -1 for none
    int32_t twain = 0;       // pairs found on this board

    void SetDataAndShow(int32_t _lvl, std::string _picPath);
    // The next board, from the pass window's "next".
    void UpLvl();
    // Replays the cards' pop-in.
    void PlayAni();
    void DoPauseKey() override;

    // Deals a board at the present level.
    void SetLvl();
    // Compares the card at `_index` with the one waiting (prevIndex).
    void CheckIsSame(int32_t _index);
    // A pair is being compared (the blocker is up).
    bool IsComparing() const { return comparing_; }

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void ReLoad() override;
    void DoInit() override;
    void DoShow() override;
    void DoHide() override;

private:
    void OnCardClick(ListView* list, int32_t index);
    static void OnStar();
    engine::Routine showPic(engine::Ref<PicListItem> pi1, engine::Ref<PicListItem> pi2);
    void ResetIndex(PicListItem* pi1, PicListItem* pi2);
    void EndCompare();

    bool comparing_ = false;

    static inline engine::Ref<KidGameWindow> _inst;
    static const char* UIPath() { return "kidgamewindow"; }
};
