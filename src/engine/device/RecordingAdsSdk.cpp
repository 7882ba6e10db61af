/*
 * Acts out an ads SDK on a worker thread that starts with the first posted work. Calls such as
 * Load and Show take mutex_, record a line and queue a finisher; Tick moves work that has come due
 * from waiting_ to ready_, and ThreadMain runs ready_ from the front. A finisher looks its
 * placement up again, changes the state under the lock and raises the events after releasing it.
 * Latency counts from the time last given to Tick, so delayed work stays put until Tick is called
 * again.
 */
#include "engine/device/RecordingAdsSdk.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/time/Pacing.h"

namespace engine {
namespace {

const char* Flag(bool v) {
    return v ? "true" : "false";
}

// Ids are unique across SDK instances, so an id kept from a replaced SDK never names another placement.
AdPlacementId NextId() {
    // Atomic because two SDK instances hold different mutexes. Counting starts at 1, which leaves
    // 0 free for FindPlacement's "not found".
    static std::atomic<int> next{1};
    return next++;
}

}  // namespace

RecordingAdsSdk::~RecordingAdsSdk() {
    Shutdown();
}

// Drops queued work without raising its events. stopping_ stays set, so a later Post does nothing,
// and a second call finds no thread left to join once the first has joined it.
void RecordingAdsSdk::Shutdown() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    waiting_.clear();
    ready_.clear();
    // Released before the join: the thread needs this mutex to leave its wait and finish.
    lock.unlock();
    wake_.notify_all();
    idle_.notify_all();
    // A listener may call this on the SDK thread itself, and a thread cannot join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void RecordingAdsSdk::Record(std::string line) {
    calls_.push_back(std::move(line));
}

// The caller holds mutex_, so a thread started here blocks in ThreadMain until the caller lets go.
// With now_ at 10 and a latency of 1.5, the work is due at 11.5: Tick(11) leaves it waiting and
// Tick(11.5) hands it over. With atTick and no latency it is due at now_, which the next Tick
// meets.
void RecordingAdsSdk::Post(double latency, std::function<void()> run, bool atTick) {
    if (stopping_) return;
    if (!thread_.joinable()) thread_ = std::thread([this] { ThreadMain(); });
    if (latency <= 0 && !atTick) {
        ready_.push_back({now_, std::move(run)});
        wake_.notify_one();
    } else {
        waiting_.push_back({now_ + latency, std::move(run)});
    }
}

void RecordingAdsSdk::Tick(double now) {
    std::lock_guard lock(mutex_);
    now_ = now;
    // One notification after the loop is enough, as a single thread drains ready_ until it is
    // empty.
    bool handed = false;
    // Due work in the order it was asked for.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // Walking in posting order means due times don't reorder work handed over together: with A
        // due at 5 and B posted later but due at 3, Tick(6) queues A before B.
        if (it->due <= now_) {
            ready_.push_back(std::move(*it));
            it = waiting_.erase(it);
            handed = true;
        } else {
            ++it;
        }
    }
    if (handed) wake_.notify_one();
    // A resting frame loop wakes for the next piece of work that waits for its time.
    double next = std::numeric_limits<double>::infinity();
    for (const Work& w : waiting_) next = std::min(next, w.due);
    if (!waiting_.empty()) Pacing::WantFrameWithin(next - now_);
}

void RecordingAdsSdk::ThreadMain() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The predicate covers work queued before the thread got here, whose notification it would
        // have missed.
        wake_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
        if (stopping_) break;
        Work work = std::move(ready_.front());
        ready_.pop_front();
        // Set under the same lock as the pop; otherwise WaitIdle could see an empty queue while
        // this work is still about to run.
        busy_ = true;
        lock.unlock();
        work.run();      // raises events: the lock is not held, listeners may call back in
        Pacing::Wake();  // what the listeners queued is handed over in a frame: a resting loop wakes
        lock.lock();
        busy_ = false;
        // Work that a listener posted without latency is already in ready_ here, so waiters sleep
        // on until that has run too.
        if (ready_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

void RecordingAdsSdk::WaitIdle() {
    std::unique_lock lock(mutex_);
    // Work still in waiting_ doesn't count: a test with latency has to Tick past the due time
    // first, or this returns before the event.
    idle_.wait(lock, [this] { return stopping_ || (ready_.empty() && !busy_); });
}

void RecordingAdsSdk::Initialize(std::function<void()> onComplete) {
    std::lock_guard lock(mutex_);
    Record("initialize");
    Post(0, [fn = std::move(onComplete)] {
        if (fn) fn();
    });
}

void RecordingAdsSdk::SetChildDirected(bool childDirected) {
    std::lock_guard lock(mutex_);
    Record(std::string("childDirected ") + Flag(childDirected));
    childDirected_ = childDirected;
}

void RecordingAdsSdk::SetTestMode(bool testAds) {
    std::lock_guard lock(mutex_);
    Record(std::string("testMode ") + Flag(testAds));
    testMode_ = testAds;
}

void RecordingAdsSdk::SetIosAppPauseOnBackground(bool pause) {
    std::lock_guard lock(mutex_);
    Record(std::string("iosPause ") + Flag(pause));
    iosPause_ = pause;
}

AdPlacementId RecordingAdsSdk::RegisterPlacement(AdKind kind, std::string name, std::string adUnitId) {
    std::lock_guard lock(mutex_);
    AdPlacementId id = NextId();
    Placement& p = placements_[id];
    p.kind = kind;
    p.name = std::move(name);
    p.adUnitId = std::move(adUnitId);
    return id;
}

void RecordingAdsSdk::UnregisterPlacement(AdPlacementId id) {
    std::lock_guard lock(mutex_);
    // Work already queued for this id finds no placement and ends quietly. Events that a finisher
    // has already copied may still be raised.
    placements_.erase(id);
}

AdPlacementId RecordingAdsSdk::FindPlacement(AdKind kind, std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, p] : placements_) {
        // The map is ordered by id, so of several placements with the same kind and name the one
        // registered first wins.
        if (p.kind == kind && p.name == name) return id;
    }
    return 0;
}

void RecordingAdsSdk::SetEvents(AdPlacementId id, AdEvents events) {
    std::lock_guard lock(mutex_);
    if (Placement* p = Find(id)) p->events = std::move(events);
}

void RecordingAdsSdk::Load(AdPlacementId id) {
    std::lock_guard lock(mutex_);
    Placement* p = Find(id);
    if (!p) return;
    Record("load " + p->name);
    // The outcome is fixed at the time of the call: a SetBehaviour made while the load is waiting
    // affects later loads only.
    const Behaviour b = behaviours_[p->kind];
    Post(b.latency, [this, id, fill = b.fill, reason = b.failureReason] { FinishLoad(id, fill, reason); });
}

std::string RecordingAdsSdk::Show(AdPlacementId id) {
    std::lock_guard lock(mutex_);
    Placement* p = Find(id);
    if (!p) return "no such placement";
    Record("show " + p->name);
    // Showing an ad that isn't loaded is recorded but returns no error text; only an unknown id
    // does.
    if (!p->state.loaded) return {};
    // A banner shows at once, with no event, and stays loaded, unlike the full-screen kinds.
    if (p->kind == AdKind::Banner) {
        p->state.showing = true;
        return {};
    }
    // The state doesn't change yet. After two quick Shows, the second FinishShow finds the ad used
    // up and raises nothing.
    Post(behaviours_[p->kind].latency, [this, id] { FinishShow(id); });
    return {};
}

std::string RecordingAdsSdk::Destroy(AdPlacementId id) {
    std::lock_guard lock(mutex_);
    Placement* p = Find(id);
    if (!p) return "no such placement";
    Record("destroy " + p->name);
    // Resets the state only. The placement keeps its id and events and can be loaded again.
    p->state = {};
    return {};
}

AdState RecordingAdsSdk::StateOf(AdPlacementId id) const {
    std::lock_guard lock(mutex_);
    const Placement* p = Find(id);
    return p ? p->state : AdState{};
}

bool RecordingAdsSdk::FullScreenShowing() const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, p] : placements_) {
        if (p.kind != AdKind::Banner && p.state.showing) return true;
    }
    return false;
}

void RecordingAdsSdk::UserClose(AdPlacementId id) {
    std::lock_guard lock(mutex_);
    Placement* p = Find(id);
    if (!p || p->kind == AdKind::Banner || !p->state.showing) return;
    Record("close " + p->name);
    // Decided now, so a SetBehaviour before the next Tick doesn't change this close.
    bool earn = p->kind == AdKind::Rewarded && behaviours_[p->kind].earnOnClose;
    // At the next Tick: the ad stays on screen for the rest of this frame, so everything that handles this
    // frame's input sees it there.
    auto close = [this, id, earn] { FinishClose(id, earn); };
    Post(0, std::move(close), true);
}

void RecordingAdsSdk::UserEarnReward(AdPlacementId id) {
    std::lock_guard lock(mutex_);
    Placement* p = Find(id);
    // No check that the ad is showing, which lets a test send the reward after the close.
    if (!p || p->kind != AdKind::Rewarded) return;
    Record("earn " + p->name);
    Post(0, [this, id] { FinishEarn(id); });
}

// The finishers take what they raise under the lock and raise it outside.
void RecordingAdsSdk::FinishLoad(AdPlacementId id, bool fill, const std::string& reason) {
    std::unique_lock lock(mutex_);
    Placement* p = Find(id);
    if (!p) return;
    p->state.loaded = fill;
    // A banner goes on screen by loading alone; a failed load takes it off.
    if (p->kind == AdKind::Banner) p->state.showing = fill;
    // Copied so that a listener may call SetEvents or unregister the placement without destroying
    // the function that is running.
    AdEvents events = p->events;
    lock.unlock();
    if (fill) {
        if (events.onLoaded) events.onLoaded();
    } else if (events.onFailedToLoad) {
        events.onFailedToLoad(reason);
    }
}

void RecordingAdsSdk::FinishShow(AdPlacementId id) {
    std::unique_lock lock(mutex_);
    Placement* p = Find(id);
    if (!p || !p->state.loaded) return;  // destroyed meanwhile
    p->state.loaded = false;
    p->state.showing = true;
    auto opening = p->events.onOpening;
    lock.unlock();
    if (opening) opening();
}

void RecordingAdsSdk::FinishClose(AdPlacementId id, bool earn) {
    std::unique_lock lock(mutex_);
    Placement* p = Find(id);
    if (!p) return;
    // Cleared before either event, so a listener that asks StateOf or FullScreenShowing, even from
    // onEarnedReward, finds this ad gone.
    p->state.showing = false;
    AdEvents events = p->events;
    lock.unlock();
    if (earn && events.onEarnedReward) events.onEarnedReward();
    if (events.onClosed) events.onClosed();
}

void RecordingAdsSdk::FinishEarn(AdPlacementId id) {
    std::unique_lock lock(mutex_);
    Placement* p = Find(id);
    if (!p) return;
    auto earned = p->events.onEarnedReward;
    lock.unlock();
    if (earned) earned();
}

void RecordingAdsSdk::SetBehaviour(AdKind kind, Behaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviours_[kind] = std::move(behaviour);
}

RecordingAdsSdk::Behaviour RecordingAdsSdk::BehaviourOf(AdKind kind) const {
    std::lock_guard lock(mutex_);
    // find rather than operator[], since this method is const; a kind that was never set reports
    // the defaults.
    auto it = behaviours_.find(kind);
    return it == behaviours_.end() ? Behaviour{} : it->second;
}

bool RecordingAdsSdk::ChildDirected() const {
    std::lock_guard lock(mutex_);
    return childDirected_;
}

bool RecordingAdsSdk::TestMode() const {
    std::lock_guard lock(mutex_);
    return testMode_;
}

std::vector<std::string> RecordingAdsSdk::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void RecordingAdsSdk::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// The caller holds mutex_, and the pointer is good only while it does: another thread may erase
// the placement afterwards.
RecordingAdsSdk::Placement* RecordingAdsSdk::Find(AdPlacementId id) {
    auto it = placements_.find(id);
    return it == placements_.end() ? nullptr : &it->second;
}

const RecordingAdsSdk::Placement* RecordingAdsSdk::Find(AdPlacementId id) const {
    auto it = placements_.find(id);
    return it == placements_.end() ? nullptr : &it->second;
}

}  // namespace engine
