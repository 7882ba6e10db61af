/*
 * Fills in what a routine waits for and links a nested routine to the one awaiting it. The Wait
 * functions only build a WaitState; co_await then moves it into the routine's promise, where it
 * stays while the routine is suspended. A nested routine gets control directly, and its final
 * suspend clears the parent's child link and wait before resuming the parent.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

// Rethrows to reach the exception's type and text. Returning normally leads to final_suspend, so
// an awaiting parent carries on as if the child had ended.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Exception("routine stopped by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The child starts right away (symmetric transfer), like a routine started on its own; when it ends
    // its final suspend hands control back to the parent.
    parent.promise().child = handle_;
    // Set before the child runs: it may finish without suspending once, and its final suspend then
    // resets this wait.
    parent.promise().wait.kind = WaitState::Kind::Child;
    handle_.promise().parent = parent;
    return handle_;
}

Wait::Awaiter Wait::Seconds(double seconds) {
    WaitState s;
    s.kind = WaitState::Kind::Seconds;
    // An absolute time, not a duration: 0.3 asked for at 10.0 stores 10.3.
    s.until = Time::time() + seconds;
    return {std::move(s)};
}

Wait::Awaiter Wait::RealSeconds(double seconds) {
    WaitState s;
    s.kind = WaitState::Kind::RealSeconds;
    s.until = Time::realtimeSinceStartup() + seconds;
    return {std::move(s)};
}

Wait::Awaiter Wait::NextFrame() {
    WaitState s;
    s.kind = WaitState::Kind::NextFrame;
    s.frame = Time::frameCount();
    return {std::move(s)};
}

Wait::Awaiter Wait::EndOfFrame() {
    WaitState s;
    s.kind = WaitState::Kind::EndOfFrame;
    s.frame = Time::frameCount();
    return {std::move(s)};
}

Wait::Awaiter Wait::Until(std::function<bool()> predicate) {
    WaitState s;
    s.kind = WaitState::Kind::Until;
    s.predicate = std::move(predicate);
    return {std::move(s)};
}

Wait::Awaiter Wait::UntilWoken(std::function<bool()> predicate) {
    Awaiter a = Until(std::move(predicate));
    a.state.kind = WaitState::Kind::UntilWoken;
    return a;
}

}  // namespace engine
