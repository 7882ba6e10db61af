/*
 * Turns a component's enabled flag, routines and delayed calls into requests to its node and
 * scene. The component keeps just its flags; the scene does the running and stopping. Routines
 * need a node active in the hierarchy, while a delayed call needs only a scene and a function.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace engine {

// The flag is stored even when the node is inactive or absent; OnEnable and OnDisable are then not
// called from here.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) node_->MarkChanged();
    if (!node_ || !node_->scene() || !node_->activeInHierarchy()) return;
    if (enabled) {
        node_->ActivateComponent(this);
    } else if (live_) {
        // Cleared before OnDisable, so code called from there already sees the component as not
        // live. One that was not live gets no OnDisable.
        live_ = false;
        node_->scene()->RemoveLive(this);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && !destroyPending_;
}

std::string Component::TypeName() const {
    // Component is polymorphic, so typeid gives the derived class, not Component.
    return TypeNameOf(typeid(*this));
}

void Component::DumpState(DumpWriter&) const {}

RoutineId Component::StartRoutine(Routine routine) {
    Scene* scene = node_ ? node_->scene() : nullptr;
    if (!scene || !node_->activeInHierarchy()) {
        Log::Error("StartRoutine: " + TypeName() + " on \"" + (node_ ? node_->GetPath() : std::string("?")) +
                   "\" is not active, the routine is not started");
        // 0 stands for "not started"; the routine parameter still owns the coroutine and frees its
        // frame on return.
        return 0;
    }
    return scene->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (node_ && node_->scene()) node_->scene()->StopRoutine(this, id);
}

void Component::StopAllRoutines() {
    if (node_ && node_->scene()) node_->scene()->StopAllRoutines(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    Scene* scene = node_ ? node_->scene() : Scene::Current();
    if (!scene || !fn) return;
    scene->Invoke(this, std::move(name), delay, std::move(fn));
}

void Component::CancelInvoke() {
    if (Scene* s = Scene::Current()) s->CancelInvoke(this, {}, true);
}

void Component::CancelInvoke(std::string_view name) {
    if (Scene* s = Scene::Current()) s->CancelInvoke(this, name, false);
}

bool Component::IsInvoking(std::string_view name) const {
    Scene* s = Scene::Current();
    return s && s->IsInvoking(this, name);
}

}  // namespace engine
