/*
 * Keeps a tree whose nodes own their children and components, and carries activity, scene
 * membership, destruction and placement through it. A node that moves is detached from one parent
 * and appended to another; RefreshActivation then compares the wanted state with the stored one,
 * and PropagateActive runs the component callbacks down the subtree where they differ. Destruction
 * inside a scene only sets flags and queues with the Scene, while outside a scene it frees at
 * once. Sizes and matrices are not cached: each call works them out again through the parents.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

// The order is spelled out because members are destroyed in reverse order of declaration, which
// would take components_ before children_.
Node::~Node() {
    // Children first, then components, so nothing below outlives what it hangs from.
    children_.clear();
    components_.clear();
}

Node* Node::CreateChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    if (scene_) ++scene_->nodesCreated;
    return AddChild(std::move(child));
}

// Links the child before any callback runs, so Awake and OnEnable already see it in its new place.
Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* c = child.get();
    c->parent_ = this;
    children_.push_back(std::move(child));
    MarkChanged();
    // A node moved within one scene skips this block, so its components are not disabled and
    // enabled again just for moving. On a change of scene, the old one must be left while scene_
    // still points to it, since DeactivateComponent needs it to drop live components and routines.
    if (c->scene_ != scene_) {
        if (c->activeInHierarchy_) c->PropagateActive(false);
        c->SetSceneRecursive(scene_);
    }
    c->RefreshActivation();
    return c;
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership is taken out before the erase, which would otherwise delete the node. scene_ and
    // the active flag stay as they were, for AddChild to compare against.
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    MarkChanged();
    return owned;
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
    if (!newParent && scene_) newParent = scene_->Root();
    if (!newParent || newParent == parent_) return;
    // IsChildOf is true for the node itself too, so this also refuses making a node its own
    // parent.
    if (newParent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + GetPath() + "\" cannot become a child of its own descendant");
        return;
    }
    if (!parent_) {
        Log::Error("SetParent: \"" + name_ + "\" is the top of a template or scene and cannot move");
        return;
    }
    // Read before the detach, while the old parents still count towards the world position.
    Vec3 world = position();
    std::unique_ptr<Node> me = parent_->DetachChild(this);
    newParent->AddChild(std::move(me));
    if (keepWorldPosition) SetPosition(world);
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = GetSiblingIndex();
    // The index is the final place, counted with this node already taken out. In [A, B, C], moving
    // A to 2 leaves [B, C] and inserts at 2, giving [B, C, A]; an index of 99 is clamped to 2 and
    // does the same.
    int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> me = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, std::move(me));
    parent_->MarkChanged();
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) - 1 : 0);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

// Empty segments and "." are skipped, so "a//b/" finds the same node as "a/b". Each step takes the
// first child of that name, and a missing one ends the walk with null.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (!seg.empty() && seg != ".") cur = cur->FindChild(seg);
        start = end + 1;
    }
    return const_cast<Node*>(cur);
}

std::string Node::GetPath() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) {
        // The scene root's own name is left out, so the path of the root itself is empty.
        if (n->scene_ && n == n->scene_->Root()) break;
        chain.push_back(n);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name_;
    }
    return path;
}

// Activation -------------------------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    MarkChanged();
    RefreshActivation();
}

// A node is active only if its own flag is set, it is in a scene and its parent is active; without
// a parent, only the scene root qualifies. When the result equals the stored state, nothing below
// is visited and no callback runs.
void Node::RefreshActivation() {
    bool want = activeSelf_ && scene_ && (parent_ ? parent_->activeInHierarchy_ : this == scene_->Root());
    if (want != activeInHierarchy_) PropagateActive(want);
}

void Node::PropagateActive(bool active) {
    activeInHierarchy_ = active;
    // Callbacks below may change the tree: walk by index, re-check bounds and stop when this node's own
    // state was flipped again from inside a callback (that later call has already handled the subtree).
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != active) return;
        if (active)
            ActivateComponent(components_[i].get());
        else
            DeactivateComponent(components_[i].get());
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != active) return;
        Node* ch = children_[i].get();
        // A child switched off by its own flag stays inactive under an active parent, and its
        // subtree is left alone.
        bool want = active && ch->activeSelf_;
        if (ch->activeInHierarchy_ != want) ch->PropagateActive(want);
    }
}

// Awake runs once, at the first activation, even for a component that is not enabled.
void Node::ActivateComponent(Component* c) {
    if (!scene_ || c->destroyPending_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake, which may have disabled, destroyed or moved the component or switched
    // off the node. Testing live_ keeps a component from being added to the live list twice.
    if (c->enabled_ && !c->live_ && activeInHierarchy_ && !c->destroyPending_ && c->node_ == this) {
        c->live_ = true;
        scene_->AddLive(c);
        // Queued only while not yet started, so a later disable and enable does not queue a
        // started component again.
        if (!c->started_) scene_->startQueue_.emplace_back(c);
        c->OnEnable();
    }
}

void Node::DeactivateComponent(Component* c) {
    if (!scene_) return;
    if (c->live_) {
        c->live_ = false;
        scene_->RemoveLive(c);
        c->OnDisable();
    }
    // Outside the live_ test, so routines also stop for a component that was not live.
    scene_->StopAllRoutines(c);
}

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    MarkChanged();
    // On an inactive node the component just waits; PropagateActive activates it when the node
    // becomes active.
    if (scene_ && activeInHierarchy_) ActivateComponent(raw);
    return raw;
}

// Destruction ------------------------------------------------------------------------------------------

void Node::MarkDestroyPending() {
    destroyPending_ = true;
    MarkChanged();
    for (auto& c : components_) c->destroyPending_ = true;
    for (auto& ch : children_) ch->MarkDestroyPending();
}

void Node::Destroy(Node* node) {
    if (!node || node->destroyPending_) return;
    if (node->scene_) {
        if (node == node->scene_->Root()) {
            Log::Error("Destroy: the scene root cannot be destroyed");
            return;
        }
        // The flag set here also makes a second Destroy of this node, or of one below it, return
        // early, so it is not queued twice.
        node->MarkDestroyPending();
        node->scene_->QueueDestroy(node);
        return;
    }
    // Outside any scene nothing runs, so there is nothing to defer.
    if (!node->parent_) {
        Log::Error("Destroy: \"" + node->name_ +
                   "\" is the top of a template and belongs to the template library");
        return;
    }
    // The returned owner is dropped at the end of this statement, which deletes the node and its
    // subtree.
    node->parent_->DetachChild(node);
}

void Node::Destroy(Component* component) {
    if (!component || component->destroyPending_ || !component->node_) return;
    Node* n = component->node_;
    if (n->scene_) {
        component->destroyPending_ = true;
        n->MarkChanged();
        n->scene_->QueueDestroy(component);
        return;
    }
    std::erase_if(n->components_, [&](const auto& p) { return p.get() == component; });
    n->MarkChanged();
}

// Transform --------------------------------------------------------------------------------------------

RectTransform& Node::rect() {
    MarkChanged();  // the caller may write to it
    if (!rect_) rect_ = std::make_unique<RectTransform>();
    return *rect_;
}

Rect RectTransform::ContentRect(Vec2 size) const {
    Rect all{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (minContentAspect <= 0 || size.x <= 0 || size.y <= 0 || size.x / size.y >= minContentAspect)
        return all;
    // Example: size 100 x 200 with a centred pivot and minContentAspect 1 gives h = 100 and y =
    // -100 + 50 = -50, a square in the middle of the rect.
    float h = size.x / minContentAspect;
    return {all.x, all.y + (size.y - h) * 0.5f, size.x, h};
}

// Goes up through the parents for as long as they have rects. With anchors 0 to 1, a sizeDelta of
// -20 and a parent content width of 300, the width is 280. Under a parent without a rect the
// anchored share is 0 and only sizeDelta counts.
Vec2 Node::RectSize() const {
    if (!rect_) return {0, 0};
    Vec2 parentSize{0, 0};
    if (parent_ && parent_->rect_) {
        Rect area = parent_->ContentRect();
        parentSize = {area.w, area.h};
    }
    return {rect_->sizeDelta.x + (rect_->anchorMax.x - rect_->anchorMin.x) * parentSize.x,
            rect_->sizeDelta.y + (rect_->anchorMax.y - rect_->anchorMin.y) * parentSize.y};
}

Rect Node::LocalRect() const {
    if (!rect_) return {0, 0, 0, 0};
    Vec2 s = RectSize();
    return {-rect_->pivot.x * s.x, -rect_->pivot.y * s.y, s.x, s.y};
}

Rect Node::ContentRect() const {
    return rect_ ? rect_->ContentRect(RectSize()) : Rect{0, 0, 0, 0};
}

Affine2D Node::LocalToParent() const {
    float x = localPosition_.x, y = localPosition_.y;
    if (rect_ && parent_ && parent_->rect_) {
        Rect pr = parent_->ContentRect();
        // The reference lies between the two anchors, at the fraction given by the node's own
        // pivot. With both anchors at 1 in a parent 200 wide with a centred pivot, it is at -100 +
        // 200 = 100, the right edge; a localPosition.x of -10 then puts the pivot at 90.
        float refX = rect_->anchorMin.x + (rect_->anchorMax.x - rect_->anchorMin.x) * rect_->pivot.x;
        float refY = rect_->anchorMin.y + (rect_->anchorMax.y - rect_->anchorMin.y) * rect_->pivot.y;
        x += pr.x + refX * pr.w;
        y += pr.y + refY * pr.h;
    }
    Affine2D m = Affine2D::Translate(x, y);
    // Multiplying on the right applies scale first, then rotation, then the move, so the offset
    // itself is neither scaled nor turned by this node.
    if (localEuler_.z != 0) m = m * Affine2D::Rotate(localEuler_.z);
    if (localScale_.x != 1 || localScale_.y != 1) m = m * Affine2D::Scale(localScale_.x, localScale_.y);
    return m;
}

Affine2D Node::LocalToWorld() const {
    Affine2D m = LocalToParent();
    // Each parent goes on the left, because it maps what the nodes below it have already mapped.
    for (const Node* p = parent_; p; p = p->parent_) m = p->LocalToParent() * m;
    return m;
}

Rect Node::WorldBounds() const {
    Rect r = LocalRect();
    Affine2D m = LocalToWorld();
    // All four corners are needed, since under rotation or negative scale any of them can be the
    // outermost.
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                   m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec3 Node::position() const {
    Vec2 p = LocalToWorld().Apply({0, 0});
    // The matrices are 2D, so z is the node's own value and takes nothing from the parents;
    // SetPosition stores it the same way.
    return {p.x, p.y, localPosition_.z};
}

void Node::SetPosition(Vec3 world) {
    Affine2D toParent = parent_ ? parent_->LocalToWorld().Inverse() : Affine2D{};
    Vec2 local = toParent.Apply({world.x, world.y});
    // For rect nodes the anchored offset is what localPosition holds: remove the anchor reference again.
    Vec2 origin = LocalToParent().Apply({0, 0});
    // Adding only the difference leaves the anchor part out of localPosition_, whether or not the
    // node has a rect.
    Vec2 delta = local - origin;
    Set(localPosition_, Vec3{localPosition_.x + delta.x, localPosition_.y + delta.y, world.z});
}

}  // namespace engine
