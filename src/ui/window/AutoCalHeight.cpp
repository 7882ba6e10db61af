/*
 * Measures the drop between two nodes each frame and writes it into a third node's height, once
 * all four references are set.
 */
#include "ui/window/AutoCalHeight.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<AutoCalHeight>("AutoCalHeight", [](auto& t) {
    t.Field("matchEle", &AutoCalHeight::matchEle);
    t.Field("startEle", &AutoCalHeight::startEle);
    t.Field("calEle", &AutoCalHeight::calEle);
    t.Field("empty", &AutoCalHeight::empty);
    t.Field("makeUpY", &AutoCalHeight::makeUpY);
});
}  // namespace

void AutoCalHeight::Update() {
    engine::Node* start = startEle.Get();
    engine::Node* cal = calEle.Get();
    engine::Node* probe = empty.Get();
    engine::Node* match = matchEle.Get();
    if (!start || !cal || !probe || !match) return;
    // Reading the probe's local y after each move gives both heights in its parent's space.
    probe->SetPosition(start->position());
    const float a = probe->localPosition().y;
    probe->SetPosition(cal->position());
    const float b = probe->localPosition().y;
    // With a at 300, b at -100, calEle 80 high and makeUpY 20, the height is 500.
    match->rect().sizeDelta.y = a - b + cal->RectSize().y + static_cast<float>(makeUpY);
}
