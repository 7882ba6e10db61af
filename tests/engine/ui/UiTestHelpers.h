#pragma once
// Helpers for UI tests: JSON for a box placed by its top-left corner in design coordinates (y down),
// and a component that records the pointer events it gets.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace uitest {

// A node with a rect whose top-left corner is at (x, y) of its parent's top left, y down.
inline std::string Box(const std::string& name, float x, float y, float w, float h,
                       const std::string& components = "", const std::string& children = "") {
    auto num = [](float v) { return std::to_string(v); };
    return "{ \"name\": \"" + name +
           "\", \"rect\": { \"anchorMin\": [0, 1], \"anchorMax\": [0, 1], \"pivot\": [0, 1], " +
           "\"pos\": [" + num(x) + ", " + num(-y) + "], \"size\": [" + num(w) + ", " + num(h) + "] }, " +
           "\"components\": [ " + components + " ], \"children\": [ " + children + " ] }";
}

// Events are written to a shared log as "name:Event".
class Recorder : public engine::Component, public engine::PointerHandler {
public:
    Recorder(std::shared_ptr<std::vector<std::string>> log, std::set<engine::PointerEventType> takes)
        : log_(std::move(log)), takes_(std::move(takes)) {}
    bool HandlesPointerEvent(engine::PointerEventType type) const override { return takes_.count(type) > 0; }
    void OnPointerEvent(engine::PointerEventType type, engine::PointerEventData& data) override {
        log_->push_back(node()->name() + ":" + engine::PointerEventName(type));
        last = data;
        if (onEvent) onEvent(type, data);
    }
    engine::PointerEventData last;
    std::function<void(engine::PointerEventType, engine::PointerEventData&)> onEvent;

private:
    std::shared_ptr<std::vector<std::string>> log_;
    std::set<engine::PointerEventType> takes_;
};

}  // namespace uitest
