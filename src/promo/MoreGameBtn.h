#pragma once
// MoreGameBtn: the more-games button in the header of the main menu and of the game window. It is
// visible exactly when the switch isShowSelfAd is 1 (ResetSystemState; every live button is refreshed by
// ResetAll when the switches arrive). A press runs DoClickBtn, then OnCustomClickBtn when set, else opens
// the more-games window, behind the parent gate when isParentCtrl is 1.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ZelClickComponent;

class MoreGameBtn : public engine::Component {
public:
    engine::Ref<ZelClickComponent> btn;
    std::function<void()> DoClickBtn;
    std::function<void()> OnCustomClickBtn;

    void ResetSystemState();
    // Every live button's ResetSystemState.
    static void ResetAll();
    // Opens the more-games window now, or behind the gate when the switches ask for it.
    static void OpenMoreGames();

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPress();
    static std::vector<engine::Ref<MoreGameBtn>>& Live();
};
