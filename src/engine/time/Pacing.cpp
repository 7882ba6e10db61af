/*
 * Keeps the earliest frame wish as an absolute game time, beside a list of nodes that changed on
 * schedule. Both are plain globals for one thread; only the wake hook is atomic, and Wake does
 * nothing until one is set.
 */
#include "engine/time/Pacing.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();
double gWantedAt = kNone;  // game time of the earliest frame asked for
std::atomic<void (*)()> gWakeHook{nullptr};
std::vector<const Node*> gScheduled;

}  // namespace

void Pacing::WantFrameWithin(double seconds) {
    if (!(seconds >= 0)) seconds = 0;  // NaN or negative: the next frame
    gWantedAt = std::min(gWantedAt, Time::time() + seconds);
}

void Pacing::Wake() {
    if (auto hook = gWakeHook.load(std::memory_order_acquire)) hook();
}

double Pacing::TakeWanted() {
    double at = gWantedAt;
    gWantedAt = kNone;
    // A wish for 0.5 s made at time 10 is stored as 10.5; taken at 10.2 it gives 0.3, and once
    // overdue it gives 0.
    return at == kNone ? kNone : std::max(0.0, at - Time::time());
}

void Pacing::ChangedOnSchedule(const Node* node) {
    if (node && std::find(gScheduled.begin(), gScheduled.end(), node) == gScheduled.end())
        gScheduled.push_back(node);
}

const std::vector<const Node*>& Pacing::Scheduled() {
    return gScheduled;
}

void Pacing::ForgetScheduled() {
    gScheduled.clear();
}

void Pacing::SetWakeHook(void (*hook)()) {
    gWakeHook.store(hook, std::memory_order_release);
}

}  // namespace engine
