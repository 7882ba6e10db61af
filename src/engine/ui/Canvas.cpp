/*
 * Keeps the list of enabled canvases, in enabling order, and finds the canvas at the top of a
 * node's tree by walking up its parents; disabled canvases are passed over in the walk.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

std::vector<Canvas*>& EnabledList() {
    // Built on first use, so it exists whichever static initialiser asks first.
    static std::vector<Canvas*> list;
    return list;
}

const bool kRegistered = RegisterComponent<Canvas>("Canvas", [](auto& t) {
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
});

}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledList();
}

void Canvas::OnEnable() {
    EnabledList().push_back(this);
    UiSystem::Get().UpdateCanvas(*this);
}

void Canvas::OnDisable() {
    std::erase(EnabledList(), this);
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, since the canvas's own component must not count.
    for (const Node* n = node() ? node()->parent() : nullptr; n; n = n->parent()) {
        if (Canvas* c = n->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvasOf(const Node* node) {
    Canvas* top = nullptr;
    for (const Node* n = node; n; n = n->parent()) {
        // No early return: a later hit lies higher up, so the last one found is the topmost.
        if (Canvas* c = n->GetComponent<Canvas>(); c && c->enabled()) top = c;
    }
    return top;
}

void Canvas::SetScreenMapping(float scaleFactor, Vec2 designSize) {
    scaleFactor_ = scaleFactor;
    designSize_ = designSize;
}

}  // namespace engine
