#pragma once
// Component: behaviour attached to a Node. The node owns it; game code refers to it through Ref<T>.
//
// Life cycle, in the order the game relies on:
//   Awake        once, at once when attached to a node active in the hierarchy, else at its first activation
//   OnEnable     each time it becomes enabled and its node active in the hierarchy
//   Start        once, before its first FixedUpdate/Update
//   FixedUpdate  0 or more times per frame (fixed 0.02 s step), before Update
//   Update       once per frame;  LateUpdate after all Updates and due routines
//   OnApplicationPause / OnApplicationFocus   from the app's window and app events
//   OnDisable    when disabled, deactivated, or before destruction
//   OnDestroy    at the end of the frame in which it (or its node) was destroyed, if it was ever awoken
// Deactivating the node stops the component's timed routines; they do not come back on reactivation.
// Delayed calls (Invoke) keep running until cancelled or the component is destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;
class Scene;
class DumpWriter;

using RoutineId = uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T>
    T* GetComponent() const;

    // The class name as this engine prints types ("PicListItem", "Zel.Extends.InterpolateNew").
    std::string TypeName() const;

    // Timed routines hosted by this component. Starting one on a component whose node is not active in
    // the hierarchy logs an error and does nothing (as the routine could never be resumed).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls by name: Invoke("playDelay", 0.02f, fn) runs fn once 0.02 s of game time later.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    // State for the scene dump (a few fields that say what the component is doing). Default: nothing.
    virtual void DumpState(DumpWriter& out) const;

    // A small number a family of components sets in its constructor, so that a walk over every component
    // of a tree in every frame tells those families apart without a dynamic_cast (the UI's walk: graphics,
    // masks, canvases; engine/ui/UiKind.h). 0 for every other component.
    uint8_t kindTag() const { return kindTag_; }

protected:
    void SetKindTag(uint8_t tag) { kindTag_ = tag; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;

    // The per-frame calls. Most components have none of them, so the versions here note that there is
    // nothing to call and the scene stops calling them (Scene::TickFrame). Private, so that an override
    // cannot pass its call down to these and be taken for one that does nothing.
    enum : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kEveryFrameCall = 7 };
    virtual void FixedUpdate() { idleCalls_ |= kFixedUpdate; }
    virtual void Update() { idleCalls_ |= kUpdate; }
    virtual void LateUpdate() { idleCalls_ |= kLateUpdate; }
    // The per-frame calls the scene makes to it once it has started.
    uint8_t FrameCalls() const { return uint8_t(kEveryFrameCall & ~idleCalls_); }

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
    uint8_t kindTag_ = 0;
    uint8_t idleCalls_ = 0;  // the per-frame calls found to be the ones above
    int liveIndex_ = -1;
};

}  // namespace engine

// Node's definition completes Component::GetComponent.
#include "engine/scene/Node.h"
