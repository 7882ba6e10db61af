#pragma once
// SeBtn: the header button that switches sound effects on and off. Each click of `btnSe` flips the
// effects switch of the SoundManager (which stores it); the mark `noSe` over the button shows exactly while
// effects are off, and is brought up to date whenever the button is enabled. The button's own click sound
// plays before the switch flips, so it is heard only when effects were on.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/ZelClickComponent.h"

class SeBtn : public engine::Component {
public:
    engine::Ref<engine::Node> noSe;
    engine::Ref<ZelClickComponent> btnSe;

    void ResetToSystemState();

protected:
    void Awake() override;
    void OnEnable() override { ResetToSystemState(); }

private:
    void OnToggle();
    void ShowMark(bool effectsOn);
};
