#pragma once
// Node: an object of the scene tree. It has a name, its own active flag, a parent and ordered children
// (owned through unique_ptr; sibling order is drawing order, later children draw on top and are hit
// first), a transform, an optional UI rect, a drawing layer and components (owned).
//
// A node is "in the scene" when it hangs below the scene root; template trees kept by the template
// library are not, and their components never run. Destroy() is deferred to the end of the frame; Ref<Node>
// reads as none from then on. SetParent/AddChild are the only ways to move a node; a node moved while a
// tree walk is under way is visited at most once by that walk (walks go by index and re-check bounds).
//
// Coordinates: local space is y-up. For a node without a rect, localPosition is its origin in the
// parent's space. For a node with a rect, localPosition is the anchored position: the offset of its pivot
// from the anchor reference point inside the parent's rect.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Scene;

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    // Children are laid out inside the centred part of the rect that is at least this wide for its
    // height (full width, less height); 0: inside the whole rect. A window keeps its layout's shape on a
    // tall screen this way while its own background still fills the screen.
    float minContentAspect = 0;

    // The part of a rect of `size` that the children see as their parent, relative to the pivot (y up).
    Rect ContentRect(Vec2 size) const;
};

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer = 0;
    bool dontDestroyOnLoad = false;

    // Hierarchy -------------------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    size_t ChildCount() const { return children_.size(); }
    Node* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // Appends a child and takes ownership; returns it. Activation callbacks run if it enters the scene.
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string name);
    // Moves this node under newParent (the scene root when null), at the end of its children.
    // keepWorldPosition recomputes localPosition so the node stays put on screen (non-rect nodes).
    void SetParent(Node* newParent, bool keepWorldPosition = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Node* ancestor) const;  // true for itself too
    // Finds a descendant by relative path ("games/btnShape/btnShape"); "" finds this node.
    Node* Find(std::string_view path) const;
    Node* FindChild(std::string_view name) const;
    // Path from the scene root ("UIEngine/windows/kidmainwindow"), or from the tree's top outside a scene.
    std::string GetPath() const;

    // Activation ------------------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Destruction (deferred to the end of the frame; immediate for nodes outside any scene).
    static void Destroy(Node* node);
    static void Destroy(Component* component);
    bool IsDestroyPending() const { return destroyPending_; }

    // Transform -------------------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    Vec3 localEulerAngles() const { return localEuler_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { Set(localPosition_, p); }
    void SetLocalEulerAngles(Vec3 e) { Set(localEuler_, e); }
    void SetLocalScale(Vec3 s) { Set(localScale_, s); }
    Vec3 position() const;  // world position of the origin / pivot
    void SetPosition(Vec3 world);

    // UI rect ---------------------------------------------------------------------------------------
    bool HasRect() const { return rect_ != nullptr; }
    // Adds a default rect when the node has none. Counts as a change of the rect (MarkChanged), so take
    // it for each write and keep no reference to write through later; read it through rectOrNull.
    RectTransform& rect();
    const RectTransform* rectOrNull() const { return rect_.get(); }
    void RemoveRect() {
        rect_.reset();
        MarkChanged();
    }
    // Size of the rect in local units (sizeDelta plus the anchored share of the parent's size).
    Vec2 RectSize() const;
    // The rect in local space, relative to the pivot (y-up).
    Rect LocalRect() const;
    // The part of LocalRect that the children are laid out in (RectTransform::minContentAspect).
    Rect ContentRect() const;
    Affine2D LocalToParent() const;
    Affine2D LocalToWorld() const;
    // Axis-aligned bounds of LocalRect in world space (y-up).
    Rect WorldBounds() const;

    // Components ------------------------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        GetComponents<T>(out);
        for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Change marks, for walks that keep what they found in a subtree from one frame to the next (the UI's
    // frame). Whatever changes how a subtree is placed or what it holds (a transform or rect, activity,
    // children and their order, components, their enabling or destruction) marks the node and every
    // node above it with the present epoch. A walk takes an epoch with BeginChangeWatch; a node whose
    // ChangeStamp is not above it has not changed below since then.
    void MarkChanged() {
        for (Node* n = this; n && n->changed_ != s_changeEpoch; n = n->parent_) n->changed_ = s_changeEpoch;
    }
    uint64_t ChangeStamp() const { return changed_; }
    // The epoch the calling walk sees: marks made from now on are above it.
    static uint64_t BeginChangeWatch() { return s_changeEpoch++; }

private:
    friend class Scene;
    friend class Component;

    std::unique_ptr<Node> DetachChild(Node* child);
    void SetSceneRecursive(Scene* scene);
    // Brings the subtree's activeInHierarchy in line with its flags, running enable/disable callbacks.
    void RefreshActivation();
    void PropagateActive(bool active);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void MarkDestroyPending();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    std::unique_ptr<RectTransform> rect_;
    uint64_t changed_ = s_changeEpoch;  // new: changed since any walk

    template <class T>
    void Set(T& field, const T& value) {
        if (SameBits(field, value)) return;
        field = value;
        MarkChanged();
    }
    static inline uint64_t s_changeEpoch = 1;
};

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace engine
