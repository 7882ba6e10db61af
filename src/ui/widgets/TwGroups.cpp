/*
 * Plays a group's tweens in shuffled order. Excute resets the run and makes the order in `nums`;
 * tw walks it with `ci` and, when there is a gap, schedules itself again until the order is used
 * up.
 */
#include "ui/widgets/TwGroups.h"

#include "data/UtilsCollections.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/ListView.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<TwGroups>("TwGroups", [](auto& t) {
    t.Field("tws", &TwGroups::tws);
    t.Field("cd", &TwGroups::cd);
});
}  // namespace

void TwGroups::ResetTws(ListView* list) {
    tws.clear();
    if (!list) return;
    for (int i = 0;; ++i) {
        ListItem* item = list->GetListItem(i);
        if (!item) break;
        tws.push_back(engine::Ref<engine::Tweener>(item->AppearTween()));
    }
}

void TwGroups::Excute() {
    for (auto& t : tws) UtilsUI::UnDisableTween(t.Get());
    // Drops the pending call of an earlier run, which would otherwise go on beside the new one and
    // shorten the gaps.
    CancelInvoke("tw");
    for (auto& t : tws)
        if (t && t->node()) t->node()->SetLocalScale({0, 0, 0});
    nums = UtilsCollections::GetSortIntArray(static_cast<int>(tws.size()));
    UtilsCollections::getRandomFromArray(nums);
    ci = 0;
    if (cd <= 0)
        tw();
    else
        Invoke("tw", cd, [this] { tw(); });
}

void TwGroups::tw() {
    while (ci < static_cast<int>(nums.size())) {
        size_t at = static_cast<size_t>(nums[static_cast<size_t>(ci)]);
        // The order was made for the tws of that moment; the check covers a list that has shrunk
        // since, or a tween that is gone. Such a slot still takes its gap.
        if (at < tws.size() && tws[at]) UtilsUI::PlayTween(tws[at].Get(), false);
        ++ci;
        if (cd > 0) {
            Invoke("tw", cd, [this] { tw(); });
            return;
        }
    }
}
