#include "ui/widgets/CutDownBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/UtilsTime.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<CutDownBar>("CutDownBar", [](auto& t) {
    t.Inherit("CutDown");
    t.Field("bar", &CutDownBar::bar);
    t.Field("txt", &CutDownBar::txt);
    t.Field("cutDownType", &CutDownBar::cutDownType);
});
}  // namespace

// The label shows the whole seconds left, rounded up: a fresh 60 s count reads 60, its last second 1, and
// 0 once it has ended. The slack keeps a sum of fixed steps that lands a hair above a whole second
// (59.00001) on that second.
void CutDownBar::DoTimeChange() {
    constexpr float kRoundSlack = 1e-3f;
    const float left = std::max(0.0f, curSecond);
    if (bar) bar->SetValue(second != 0 ? left / second : 0.0f);
    if (txt) {
        const int32_t n = std::max(0, static_cast<int32_t>(std::ceil(left - kRoundSlack)));
        switch (cutDownType) {
            case CutDownType::MMSS:
                txt->SetText(UtilsTime::GetMMSSString(n));
                break;
            case CutDownType::HHMMSS:
                txt->SetText(UtilsTime::GetHHMMSSString(n));
                break;
            default:
                txt->SetText(std::to_string(n));
                break;
        }
    }
    if (OnTimeChange) OnTimeChange();
}
