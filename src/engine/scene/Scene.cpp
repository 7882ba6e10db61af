/*
 * Runs a node tree frame by frame: component callbacks, coroutines, delayed calls and, at the end,
 * queued destruction. Callbacks may enable, stop or destroy things while a list is being walked,
 * so the lists grow at the end and removal leaves a null or a dead mark, which Compact clears in
 * EndFrame. A component joins the per-frame walks when RunStarts fills in its byte of liveCalls_.
 * Routine and delayed-call slots hold their host's life block, so they can tell that the host is
 * gone without touching it.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
// Slack in seconds for comparing game times, so that rounding does not push something due now into
// the next frame: a wait until 2.0 ends at 1.9999999, since 2.0000009 passes.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scene::RoutineSlot {
    RoutineId id = 0;
    Component* host = nullptr;
    std::shared_ptr<LifeBlock> hostLife;
    Routine::Handle root;
    bool running = false;
    bool dead = false;

    // Destroys the coroutine, or just marks it while it is running, because a coroutine that is
    // not suspended must not be destroyed. The code that resumed it then sees `dead` when control
    // returns and calls Kill again. On a slot already freed this does nothing, as root is empty.
    void Kill() {
        dead = true;
        if (!running && root) {
            root.destroy();
            root = {};
        }
    }
};

struct Scene::InvokeSlot {
    const Component* host = nullptr;
    std::shared_ptr<LifeBlock> hostLife;
    std::string name;
    double due = 0;
    std::function<void()> fn;
    bool dead = false;
};

Scene::Scene() : root_(std::make_unique<Node>("__root__")) {
    root_->scene_ = this;
    root_->activeInHierarchy_ = true;
    previous_ = g_current;
    g_current = this;
}

Scene::~Scene() {
    // Tear down like the end of a frame that destroys everything: OnDisable and OnDestroy still run.
    while (root_->ChildCount() > 0) {
        // Last child first. The count is read again each round, so top-level nodes that an
        // OnDestroy adds are torn down too.
        Node* top = root_->GetChild(root_->ChildCount() - 1);
        DestroyNow(root_->DetachChild(top));
    }
    for (auto& slot : routines_) slot->Kill();
    routines_.clear();
    invokes_.clear();
    if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() {
    return g_current;
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    return (parent ? parent : root_.get())->CreateChild(std::move(name));
}

size_t Scene::LiveComponentCount() const {
    return std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; });
}

// The frame ---------------------------------------------------------------------------------------------

template <class Call>
void Scene::ForEachLive(uint8_t which, Call call) {
    // Index walk: components enabled during the walk are appended and wait for their Start; disabled ones
    // leave a hole. Nothing is freed before the end of the frame, so the pointers stay valid.
    const uint64_t anyOf8 = uint64_t(which) * 0x0101010101010101ull;
    // The multiplication copies the flag into all eight bytes: 0x02 becomes 0x0202020202020202.
    // With 20 entries and the flag set nowhere, i goes 0, 8, 16 and the last four are tested
    // singly. The size is read again each round because a call may append.
    for (size_t i = 0; i < liveCalls_.size(); ++i) {
        // Most components have nothing to do: eight of them passed over at a time.
        while (i + 8 <= liveCalls_.size()) {
            uint64_t eight;
            std::memcpy(&eight, liveCalls_.data() + i, sizeof eight);
            if (eight & anyOf8) break;
            i += 8;
        }
        if (i >= liveCalls_.size()) break;
        if (!(liveCalls_[i] & which)) continue;
        Component* c = live_[i];
        call(c);
        // The slot is still this component's: slots are only appended or emptied during a frame.
        if (c->idleCalls_ & which) liveCalls_[i] &= uint8_t(~which);
    }
}

void Scene::TickFrame() {
    int steps = Time::BeginFrame();
    Pacing::ForgetScheduled();  // what last frame's steps announced was drawn then
    RunStarts();
    for (int i = 0; i < steps; ++i) {
        Time::SetInFixedStep(true);
        ForEachLive(Component::kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        Time::SetInFixedStep(false);
    }
    // New components enabled by FixedUpdate get their Start here, ahead of Update. Those enabled
    // during Update or later wait for the next frame.
    RunStarts();
    ForEachLive(Component::kUpdate, [](Component* c) { c->Update(); });
    HttpClient::PollFrame();  // requests that completed resume their routines just below
    ResumeRoutines(false);
    RunInvokes();
    ForEachLive(Component::kLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Scene::EndFrame() {
    // Routines go first so that what they destroy is freed in this same frame; Compact goes last
    // because destruction leaves holes and dead slots.
    ResumeRoutines(true);
    ProcessDestroys();
    Compact();
}

void Scene::StepFrame() {
    TickFrame();
    EndFrame();
}

void Scene::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) StepFrame();
}

void Scene::StepSeconds(double seconds) {
    // Ten frames of 0.1 s can add up to 0.9999999999999999; the slack in the loop test counts that
    // as 1 second instead of running an eleventh.
    double target = Time::time() + seconds;
    while (Time::time() + kTimeEpsilon < target) StepFrame();
}

void Scene::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            // Skips components destroyed, already started through another entry, or disabled
            // before their turn. started_ is set ahead of Start, so an entry queued from inside
            // Start does not run it twice.
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
            // From now on the frame's calls reach it (unless Start took it out of the live list).
            if (c->live_ && c->liveIndex_ >= 0 && size_t(c->liveIndex_) < live_.size() &&
                live_[c->liveIndex_] == c)
                liveCalls_[c->liveIndex_] = c->FrameCalls();
        }
    }
}

// A component that has not started gets 0 and stays out of the walks until RunStarts. One that
// started earlier and is enabled again gets its calls at once, and a walk under way can still
// reach it.
void Scene::AddLive(Component* c) {
    c->liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(c);
    liveCalls_.push_back(c->started_ ? c->FrameCalls() : 0);
}

// Leaves a hole instead of erasing, because a walk may be in progress and the other components'
// liveIndex_ must hold until Compact. Checking that the slot holds c keeps a stale index from
// clearing another's entry.
void Scene::RemoveLive(Component* c) {
    if (c->liveIndex_ >= 0 && c->liveIndex_ < static_cast<int>(live_.size()) && live_[c->liveIndex_] == c) {
        live_[c->liveIndex_] = nullptr;
        liveCalls_[c->liveIndex_] = 0;
        liveHoles_ = true;
    }
    c->liveIndex_ = -1;
}

void Scene::Compact() {
    if (liveHoles_) {
        // Moves survivors down in order along with their call bytes: {A, null, B} becomes {A, B},
        // and B's liveIndex_ goes from 2 to 1.
        size_t out = 0;
        for (size_t i = 0; i < live_.size(); ++i) {
            Component* c = live_[i];
            if (!c) continue;
            c->liveIndex_ = static_cast<int>(out);
            liveCalls_[out] = liveCalls_[i];
            live_[out++] = c;
        }
        live_.resize(out);
        liveCalls_.resize(out);
        liveHoles_ = false;
    }
    std::erase_if(routines_, [](const auto& s) { return s->dead && !s->running; });
    std::erase_if(invokes_, [](const auto& s) { return s->dead; });
}

void Scene::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]) c->OnApplicationPause(paused);
}

void Scene::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]) c->OnApplicationFocus(focused);
}

// Routines -----------------------------------------------------------------------------------------------

namespace {

// Follows routines waiting on one another to the innermost, which holds the actual wait: if A
// waits for B and B for C, C is the one to test and resume.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool Ready(const WaitState& w, bool endOfFrame) {
    switch (w.kind) {
        case WaitState::Kind::None:
            return !endOfFrame;
        case WaitState::Kind::Seconds:
            return !endOfFrame && Time::time() + kTimeEpsilon >= w.until;
        case WaitState::Kind::RealSeconds:
            return !endOfFrame && Time::realtimeSinceStartup() >= w.until;
        case WaitState::Kind::NextFrame:
            // Strictly later: a wait recorded with frame 7 is ready from frame 8 on, where
            // equality would resume it within the same frame.
            return !endOfFrame && Time::frameCount() > w.frame;
        case WaitState::Kind::EndOfFrame:
            return endOfFrame && Time::frameCount() >= w.frame;
        case WaitState::Kind::Until:
        case WaitState::Kind::UntilWoken:
            return !endOfFrame && (!w.predicate || w.predicate());
        case WaitState::Kind::Child:
            return false;
    }
    return false;
}

}  // namespace

// Gives 0 for an invalid routine; real ids begin at 1. The routine runs to its first wait inside
// this call, before the caller has the id. It may start others meanwhile, and s stays valid
// because routines_ holds its slots by pointer.
RoutineId Scene::StartRoutine(Component* host, Routine routine) {
    if (!routine.Valid()) return 0;
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = nextRoutineId_++;
    slot->host = host;
    slot->hostLife = host->Life();
    slot->root = routine.Release();
    RoutineSlot* s = slot.get();
    routines_.push_back(std::move(slot));
    // Run up to the first wait right away.
    s->running = true;
    s->root.resume();
    s->running = false;
    if (s->root.done() || s->dead) {
        s->dead = false;
        s->Kill();
        return s->id;
    }
    return s->id;
}

void Scene::ResumeRoutines(bool endOfFrame) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot* s = routines_[i].get();
        if (s->dead || s->running) continue;
        // The host may be freed by now, so just its life block is read.
        if (!s->hostLife->alive) {
            s->Kill();
            continue;
        }
        Routine::Handle leaf = Leaf(s->root);
        WaitState& w = leaf.promise().wait;
        if (!Ready(w, endOfFrame)) continue;
        // Cleared before the resume, because the routine stores its next wait in the same place.
        w = WaitState{};
        s->running = true;
        leaf.resume();
        s->running = false;
        if (s->dead || s->root.done()) {
            s->dead = false;
            s->Kill();
        }
    }
}

void Scene::StopRoutine(Component* host, RoutineId id) {
    for (auto& s : routines_)
        if (s->host == host && s->id == id && !s->dead) s->Kill();
}

void Scene::StopAllRoutines(Component* host) {
    for (auto& s : routines_)
        if (s->host == host && !s->dead) s->Kill();
}

size_t Scene::RoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->dead; });
}

// Delayed calls ----------------------------------------------------------------------------------------

void Scene::Invoke(Component* host, std::string name, double delay, std::function<void()> fn) {
    auto slot = std::make_unique<InvokeSlot>();
    slot->host = host;
    slot->hostLife = host->Life();
    slot->name = std::move(name);
    // An absolute game time: a delay of 0 set in Update runs in this frame's RunInvokes, one set
    // in LateUpdate in the next frame's.
    slot->due = Time::time() + delay;
    slot->fn = std::move(fn);
    invokes_.push_back(std::move(slot));
}

void Scene::RunInvokes() {
    double now = Time::time();
    for (size_t i = 0; i < invokes_.size(); ++i) {
        InvokeSlot* s = invokes_[i].get();
        if (s->dead) continue;
        if (!s->hostLife->alive) {
            s->dead = true;
            continue;
        }
        if (now + kTimeEpsilon < s->due) continue;
        // Marked before the call, so inside fn it no longer counts as pending and the same name
        // can be queued again.
        s->dead = true;
        auto fn = std::move(s->fn);
        fn();
    }
}

// Takes the smallest remainder over both lists: at time 12.0, a call due at 12.5 and a real-time
// wait with 0.2 s left give 0.2. An overdue entry makes the minimum negative, which the last line
// raises to 0.
double Scene::NextDueIn() const {
    double due = std::numeric_limits<double>::infinity();
    const double now = Time::time();
    for (const auto& s : invokes_)
        if (!s->dead && s->hostLife->alive) due = std::min(due, s->due - now);
    for (const auto& s : routines_) {
        if (s->dead || !s->root || !s->hostLife->alive) continue;
        const WaitState& w = Leaf(s->root).promise().wait;
        switch (w.kind) {
            case WaitState::Kind::Seconds:
                due = std::min(due, w.until - now);
                break;
            case WaitState::Kind::RealSeconds:
                due = std::min(due, w.until - Time::realtimeSinceStartup());
                break;
            case WaitState::Kind::Child:
            case WaitState::Kind::UntilWoken:  // its owner wakes the loop
                break;
            default:  // the next frame, the end of a frame, or a condition checked every frame
                return 0;
        }
    }
    return std::max(0.0, due);
}

void Scene::CancelInvoke(Component* host, std::string_view name, bool all) {
    for (auto& s : invokes_)
        if (s->host == host && (all || s->name == name)) s->dead = true;
}

bool Scene::IsInvoking(const Component* host, std::string_view name) const {
    for (auto& s : invokes_)
        if (!s->dead && s->host == host && s->name == name) return true;
    return false;
}

// Destruction ------------------------------------------------------------------------------------------

void Scene::QueueDestroy(Node* node) {
    // Held as a Ref, so a target queued twice, or freed earlier with its parent, reads as none
    // when its turn comes.
    destroyNodes_.emplace_back(node);
}
void Scene::QueueDestroy(Component* component) {
    destroyComponents_.emplace_back(component);
}

// May run again for the same component: live_ is cleared before OnDisable, so that is not
// repeated. Routines and delayed calls are dropped after OnDisable, which also catches those
// started in it.
void Scene::ForgetComponent(Component* c) {
    if (c->live_) {
        c->live_ = false;
        RemoveLive(c);
        c->OnDisable();
    }
    StopAllRoutines(c);
    CancelInvoke(c, {}, true);
}

void Scene::ProcessDestroys() {
    // OnDestroy may destroy more: loop until both queues are empty.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            Node* n = c->node_;
            ForgetComponent(c);
            if (c->awoken_) c->OnDestroy();
            std::erase_if(n->components_, [&](const auto& p) { return p.get() == c; });
            n->MarkChanged();
        }
        std::vector<Ref<Node>> nodes;
        nodes.swap(destroyNodes_);
        for (auto& ref : nodes) {
            Node* n = ref.Get();
            // Nodes without a parent are left alone, the scene's root among them.
            if (!n || !n->parent_) continue;
            DestroyNow(n->parent_->DetachChild(n));
        }
    }
}

void Scene::DestroyNow(std::unique_ptr<Node> node) {
    if (!node) return;
    if (node->activeInHierarchy_) node->PropagateActive(false);
    // OnDestroy for every component below that ever woke up, children first.
    std::vector<Node*> order;
    // Parents enter `order` before their descendants, so walking it backwards meets children
    // first. For a top with children A and B, and A1 under A, order is top, B, A, A1 and the
    // callbacks run A1, A, B, top.
    std::vector<Node*> stack{node.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        order.push_back(n);
        for (auto& ch : n->children_) stack.push_back(ch.get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& c : (*it)->components_) {
            ForgetComponent(c.get());
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    }
    node.reset();
}

}  // namespace engine
