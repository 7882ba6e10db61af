/*
 * Prints start-up marks to stderr, measured from one origin on the monotonic clock. The first call
 * to Enabled or Mark builds the shared Trace, which reads the environment once.
 */
#include "engine/app/StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // 2 s and 500000 ns give 2000.5.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Trace {
    bool on = false;
    double origin = 0;
    Trace() {
        const char* v = std::getenv("TINSU_TRACE_STARTUP");
        on = v && *v;
        if (!on) return;
        char* end = nullptr;
        double given = std::strtod(v, &end);
        // "500.5" is taken as the origin; "12ms", with text after the number, falls back to the
        // present time.
        origin = end != v && *end == '\0' && given > 1 ? given : NowMs();  // "1" means: from main
    }
};

Trace& State() {
    static Trace trace;
    return trace;
}

}  // namespace

bool StartupTrace::Enabled() {
    return State().on;
}

void StartupTrace::Mark(const char* what) {
    Trace& t = State();
    if (t.on) std::fprintf(stderr, "tinsu: startup %+.2f ms: %s\n", NowMs() - t.origin, what);
}

}  // namespace engine
