#pragma once
// UtilsNode: null-safe helpers for scene nodes. Every function accepts a missing node or component and then
// does nothing (or returns the empty value), so callers can pass optional template parts straight in.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

class UtilsNode {
public:
    static void SetActive(engine::Node* go, bool isActive);
    static void SetActive(engine::Component* com, bool isActive);
    // The node's own flag; its parents are not considered. False for a missing node.
    static bool IsActive(const engine::Node* go);
    static void SetEnabled(engine::Component* wid, bool flag);

    // A copy of `go` under its parent (sameParent) or at the scene root; none for a missing node.
    static engine::Node* Clone(const engine::Node* go, bool sameParent);

    // Moves `go` under `parent` keeping its local position and scale (not its world placement).
    // isSameLayer: `go` takes the parent's drawing layer. isResetTf: local transform back to identity.
    static void SetParent(engine::Node* go, engine::Node* parent, bool isSameLayer, bool isResetTf);

    // "UIEngine/windows/kidmainwindow"; empty for a missing node.
    static std::string GetScenePath(const engine::Node* go);

    // The node's T, added when it has none; none for a missing node.
    template <class T>
    static T* MayComponent(engine::Node* go) {
        if (!go) return nullptr;
        if (T* t = go->GetComponent<T>()) return t;
        return go->AddComponent<T>();
    }

    static void SetPosition(engine::Node* go, engine::Vec3 pos, bool isLocal);
};
