#pragma once
// Timed routines: C++20 coroutines owned by a host component.
//
//   engine::Routine Blink(MyComp* self) {
//       co_await engine::Wait::Seconds(0.3f);   // game time on the engine clock
//       co_await engine::Wait::NextFrame();
//       co_await engine::Wait::EndOfFrame();
//       co_await engine::Wait::Until([&] { return request->IsDone(); });
//       co_await OtherRoutine();                 // runs a nested routine to its end
//   }
//   host->StartRoutine(Blink(this));
//
// A routine runs at once up to its first wait when started. It is resumed by the scene's frame loop on the
// main thread, and is destroyed (its locals too) when its host is destroyed, when the host's node leaves
// the active hierarchy, or on StopRoutine/StopAllRoutines. A routine object that is never started just
// frees its frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct WaitState {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, UntilWoken, Child };
    Kind kind = Kind::None;
    double until = 0;   // Seconds / RealSeconds
    int64_t frame = 0;  // NextFrame / EndOfFrame: the frame the wait began in
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = {};
                    parent.promise().wait = {};
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the parent resumes when the child finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables for the common waits.
struct Wait {
    struct Awaiter {
        WaitState state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(state); }
        void await_resume() noexcept {}
    };
    static Awaiter Seconds(double seconds);
    static Awaiter RealSeconds(double seconds);
    static Awaiter NextFrame();
    static Awaiter EndOfFrame();
    static Awaiter Until(std::function<bool()> predicate);
    // A condition whose owner wakes the loop when it turns true (Pacing; a web request's answer does):
    // checked every frame like Until, but a resting loop does not wake to check it.
    static Awaiter UntilWoken(std::function<bool()> predicate);
};

}  // namespace engine
