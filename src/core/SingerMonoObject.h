#pragma once
// SingerMonoObject<T>: a manager that is a scene component. T::inst() creates, on first use, a node at the
// scene root named after T ("SoundManager") with a T attached (its Awake runs at once), and creates them
// again once that node has been destroyed. The node does not survive scene loads unless the manager marks
// it so itself. Main thread only.
#include <memory>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

template <class T>
class SingerMonoObject : public engine::Component {
public:
    // The single component; null only when there is no scene to put it in (logged).
    static T* inst() {
        T* current = _inst.Get();
        if (current && current->node() && !current->node()->IsDestroyPending()) return current;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) {
            engine::Log::Error(engine::TypeNameOf<T>() + ": no scene to create the manager in");
            return nullptr;
        }
        engine::Node* node = scene->CreateNode(engine::TypeNameOf<T>());
        auto made = std::make_unique<T>();
        current = made.get();
        _inst = current;  // before attaching: an Awake that reads inst() finds this one, not a new copy
        node->AttachComponent(std::move(made));
        return current;
    }

protected:
    SingerMonoObject() = default;

    static inline engine::Ref<T> _inst;
};
