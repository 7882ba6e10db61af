/*
 * Wraps node and component calls in null checks. Most functions forward a single call; Clone also
 * chooses the copy's parent, and SetParent keeps or resets the local transform around the move.
 */
#include "ui/window/UtilsNode.h"

#include "engine/scene/Templates.h"

using engine::Node;

void UtilsNode::SetActive(Node* go, bool isActive) {
    if (go) go->SetActive(isActive);
}

void UtilsNode::SetActive(engine::Component* com, bool isActive) {
    // A component without a node is covered too, by the null check of the node overload.
    if (com) SetActive(com->node(), isActive);
}

bool UtilsNode::IsActive(const Node* go) {
    return go && go->activeSelf();
}

void UtilsNode::SetEnabled(engine::Component* wid, bool flag) {
    if (wid) wid->SetEnabled(flag);
}

Node* UtilsNode::Clone(const Node* go, bool sameParent) {
    if (!go) return nullptr;
    // A template's parent is not in the scene: its copy goes to the scene root like any other.
    Node* parent = sameParent && go->parent() && go->parent()->scene() ? go->parent() : nullptr;
    return engine::Templates::Instantiate(*go, parent);
}

void UtilsNode::SetParent(Node* go, Node* parent, bool isSameLayer, bool isResetTf) {
    if (!go || !parent) return;
    // Read before the move and written back after it, so the local values survive whatever
    // reparenting does to them. Rotation is not saved here.
    const engine::Vec3 scale = go->localScale();
    const engine::Vec3 pos = go->localPosition();
    go->SetParent(parent);
    go->SetLocalScale(scale);
    go->SetLocalPosition(pos);
    if (isSameLayer) go->layer = parent->layer;
    // Comes after the restore and overrides it: a node of local scale 2 ends at 1 with the flag
    // and stays at 2 without it.
    if (isResetTf) {
        go->SetLocalScale(engine::Vec3::One());
        go->SetLocalPosition({0, 0, 0});
        go->SetLocalEulerAngles({0, 0, 0});
    }
}

std::string UtilsNode::GetScenePath(const Node* go) {
    return go ? go->GetPath() : std::string();
}

void UtilsNode::SetPosition(Node* go, engine::Vec3 pos, bool isLocal) {
    if (!go) return;
    if (isLocal)
        go->SetLocalPosition(pos);
    else
        go->SetPosition(pos);
}
