/*
 * Keeps one clock state for the whole program and advances it once a frame. BeginFrame works out
 * the frame's delta, adds it to game time and to an accumulator, and returns how many fixed steps
 * that accumulator pays for. The loop marks those steps with SetInFixedStep, which switches what
 * deltaTime reads, and calls NoteRested before the frame that follows a chosen rest.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct ClockState {
    bool isVirtual = true;
    int targetFrame = 60;
    double time = 0;
    double delta = 0;
    double accumulator = 0;
    int64_t frame = 0;
    bool inFixed = false;
    bool rested = false;
    SteadyClock::time_point start = SteadyClock::now();
    SteadyClock::time_point lastFrame = SteadyClock::now();
    double launchUnix = 0;
};

ClockState& S() {
    static ClockState s;
    return s;
}

double WallUnixNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double Time::time() {
    return S().time;
}
float Time::deltaTime() {
    return S().inFixed ? fixedDeltaTime() : static_cast<float>(S().delta);
}
int64_t Time::frameCount() {
    return S().frame;
}
double Time::NextFixedStepIn() {
    // Subtracts the same tolerance BeginFrame allows, so the answer matches the moment the step
    // really runs: with 0.015 s accumulated, about 0.005 s remain.
    return std::max(0.0, kFixedStep - S().accumulator - 1e-9);
}
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(SteadyClock::now() - S().start).count();
}
double Time::UnixNow() {
    // Zero means not yet recorded, so a read before any Reset fixes the launch time here.
    if (S().launchUnix == 0) S().launchUnix = WallUnixNow();
    return S().isVirtual ? S().launchUnix + S().time : WallUnixNow();
}
int Time::targetFrame() {
    return S().targetFrame;
}
void Time::SetTargetFrame(int fps) {
    S().targetFrame = std::clamp(fps, 1, 1000);
}
bool Time::IsVirtual() {
    return S().isVirtual;
}
void Time::SetVirtual(bool isVirtual) {
    S().isVirtual = isVirtual;
}

void Time::Reset(bool isVirtual) {
    ClockState& s = S();
    // The target rate is a setting, not clock state, so it survives the reset.
    int fps = s.targetFrame;
    s = ClockState{};
    s.isVirtual = isVirtual;
    s.targetFrame = fps;
    s.launchUnix = WallUnixNow();
}

int Time::BeginFrame() {
    ClockState& s = S();
    auto now = SteadyClock::now();
    if (s.isVirtual) {
        s.delta = 1.0 / s.targetFrame;
    } else {
        s.delta = std::min(std::chrono::duration<double>(now - s.lastFrame).count(),
                           s.rested ? kMaxRestDelta : kMaxRealDelta);
    }
    s.rested = false;
    // Also kept up under the virtual clock, so a switch to the real one measures from the latest
    // frame.
    s.lastFrame = now;
    // The first frame runs at time 0 with no delta, so time spent loading before it is not
    // counted.
    if (s.frame > 0)
        s.time += s.delta;
    else
        s.delta = 0;
    ++s.frame;
    s.accumulator += s.delta;
    int steps = 0;
    // A tiny tolerance keeps 0.02 s steps from drifting a frame late through rounding.
    while (s.accumulator + 1e-9 >= kFixedStep) {
        s.accumulator -= kFixedStep;
        ++steps;
    }
    // The remainder carries over: a capped delta of 0.25 s from an empty accumulator gives 12
    // steps and leaves 0.01 s.
    return steps;
}

void Time::NoteRested() {
    S().rested = true;
}

void Time::SetInFixedStep(bool inFixed) {
    S().inFixed = inFixed;
}
void Time::PretendLastFrameWasAgo(double seconds) {
    S().lastFrame = SteadyClock::now() -
                    std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}
void Time::AdvanceBy(double seconds) {
    // The accumulator is left alone, so a jump brings no fixed steps due.
    S().time += seconds;
}

}  // namespace engine
