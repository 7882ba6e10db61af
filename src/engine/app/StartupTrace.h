#pragma once
// StartupTrace: the start-up's phases timed, for the start-up benchmarks. With TINSU_TRACE_STARTUP set
// each Mark prints one line to stderr, "tinsu: startup +12.34 ms: what": the time since the origin, which
// is the first mark (main), or, when the variable holds a number, that CLOCK_MONOTONIC time in
// milliseconds (a launcher's clock just before it started the game, so that the time before main, the
// loading of the shared libraries, shows too). Unset, a mark costs one test of a flag.
// Main thread.
namespace engine {

class StartupTrace {
public:
    static void Mark(const char* what);
    static bool Enabled();
};

}  // namespace engine
