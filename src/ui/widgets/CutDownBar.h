#pragma once
// CutDownBar: a CutDown that shows the remaining time on a slider (remaining ÷ total) and a label, and
// reports every display update through OnTimeChange. The game window uses it as the board's countdown
// and lights its star row from it.
#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/CutDown.h"

enum class CutDownType : int32_t { Second = 0, MMSS = 1, HHMMSS = 2 };

class CutDownBar : public CutDown {
public:
    engine::Ref<engine::Slider> bar;  // may be absent
    engine::Ref<engine::Text> txt;    // may be absent
    CutDownType cutDownType = CutDownType::Second;
    std::function<void()> OnTimeChange;

protected:
    void DoTimeChange() override;
};
