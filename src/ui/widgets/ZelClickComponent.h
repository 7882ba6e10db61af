#pragma once
// ZelClickComponent: turns a UI node into a button. While pressed the node shrinks to downScale; each
// accepted click plays the click sound and reaches OnClick. A click within `cd` milliseconds of the last
// accepted one is dropped (no sound, no callback): children tap fast and twice, and a double tap must not
// deal two boards or open a window twice. The gap is measured on the engine clock, so it behaves the same
// under the virtual clock of tests and of --fixed-clock runs.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerHandler.h"

class ZelClickComponent : public engine::Component, public engine::PointerHandler {
public:
    using NodeCallback = std::function<void(engine::Node*)>;

    bool hasClickSe = true;
    // Resource path of the click sound ("sound/1"); empty plays the effect seType instead.
    std::string ac;
    int32_t seType = 0;  // SoundClassify::SeType, Click1 by default
    NodeCallback OnClick;
    NodeCallback OnDown;
    NodeCallback OnUp;  // on release and on the pointer leaving the node
    int32_t cd = 200;   // minimum gap between accepted clicks in ms; below 1 accepts every click
    bool hasDownScale = true;
    float downScale = 0.9f;
    int64_t pct = 0;  // time of the last accepted click, ms of the local clock
    std::any data;

    // Click, press, pointer exit and release, from the event system.
    bool HandlesPointerEvent(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEventType type, engine::PointerEventData& data) override;

    void Click();
    void Press();
    void Release();

    // Authoring aid: gives the node a centred "Button" caption when it has no label below it.
    void AddText_Editor();

    static constexpr float kPressSeconds = 0.12f;

private:
    void ScaleTo(float scale);
};
