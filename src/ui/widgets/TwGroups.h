#pragma once
// TwGroups: pops a group of nodes in. Excute shrinks every node of the group to nothing, then plays their
// tweens in a fresh random order, one every `cd` seconds (all in the same frame when cd <= 0). Each tween
// is expected to bring its node from scale zero to its normal size. The main menu's category buttons and
// the dealt cards of a board appear this way.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"

class ListView;

class TwGroups : public engine::Component {
public:
    std::vector<engine::Ref<engine::Tweener>> tws;
    std::vector<int> nums;  // play order of the present run: positions in tws
    int ci = 0;             // next position in nums
    float cd = 0.2f;

    // tws := the appear tween of every entry bound to `list` (ListItem::AppearTween), in index order.
    void ResetTws(ListView* list);
    // Starts a pop-in run; a run under way starts again.
    void Excute();
    // Plays the next tween(s); called by name after the gap.
    void tw();
};
