#include "ui/widgets/CutDownBar.h"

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

// The label counts whole seconds up from the remaining time, so a fresh 60 s count reads 61 for its first
// step and 1 during its last second.
void CutDownBar::DoTimeChange() {
    if (bar) bar->SetValue(second != 0 ? curSecond / second : 0.0f);
    if (txt) {
        const int32_t n = static_cast<int32_t>(curSecond) + 1;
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
