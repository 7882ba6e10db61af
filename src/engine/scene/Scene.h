#pragma once
// Scene: owns the node tree and runs one frame of it. It is the one place that ticks components, timed
// routines and delayed calls, and the only place that frees nodes (at the end of the frame).
//
// One frame, in order:
//   Time::BeginFrame  →  Start for new components  →  FixedUpdate × due steps  →  Start  →  Update
//   →  web requests polled  →  due routines and delayed calls  →  LateUpdate        (TickFrame)
//   ... the app lays out and draws here ...
//   →  routines waiting for the end of the frame  →  deferred destruction   (EndFrame)
//
// Thread rule: main thread only. Scene::Current() is the scene most recently created and still alive.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    // The invisible root; the scene's top-level nodes are its children.
    Node* Root() const { return root_.get(); }
    Node* CreateNode(std::string name, Node* parent = nullptr);
    Node* Find(std::string_view path) const { return root_->Find(path); }

    void TickFrame();
    void EndFrame();
    // TickFrame + EndFrame (tests and headless loops that draw nothing).
    void StepFrame();
    void StepFrames(int frames);
    // Steps frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Counters for benchmarks and tests.
    uint64_t nodesCreated = 0;
    size_t LiveComponentCount() const;

    // Routines and delayed calls (used by Component) -------------------------------------------------
    RoutineId StartRoutine(Component* host, Routine routine);
    void StopRoutine(Component* host, RoutineId id);
    void StopAllRoutines(Component* host);
    size_t RoutineCount() const;
    void Invoke(Component* host, std::string name, double delay, std::function<void()> fn);
    void CancelInvoke(Component* host, std::string_view name, bool all);
    bool IsInvoking(const Component* host, std::string_view name) const;
    // Seconds of game time until the earliest delayed call or routine wait is due: 0 when a routine waits
    // for the next frame or a condition, infinity when nothing waits. The app sleeps this long at rest.
    double NextDueIn() const;

private:
    friend class Node;
    friend class Component;
    struct RoutineSlot;
    struct InvokeSlot;

    void RunStarts();
    // Calls `call` for every started live component that has the per-frame call `which` (one of
    // Component's flags), in the order they became live.
    template <class Call>
    void ForEachLive(uint8_t which, Call call);
    void ResumeRoutines(bool endOfFrame);
    void RunInvokes();
    void Compact();
    void AddLive(Component* c);
    void RemoveLive(Component* c);
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    void ProcessDestroys();
    void DestroyNow(std::unique_ptr<Node> node);
    void ForgetComponent(Component* c);

    std::unique_ptr<Node> root_;
    std::vector<Component*> live_;
    // Beside each of live_: the per-frame calls to make to it (none before it starts, none for a hole), so
    // that a frame's walks read one byte for each component that has nothing to do instead of the
    // component itself.
    std::vector<uint8_t> liveCalls_;
    bool liveHoles_ = false;
    std::vector<Ref<Component>> startQueue_;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::vector<std::unique_ptr<InvokeSlot>> invokes_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    RoutineId nextRoutineId_ = 1;
    Scene* previous_ = nullptr;
};

}  // namespace engine
