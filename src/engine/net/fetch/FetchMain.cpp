// tinsu-fetch: the game's download helper. The game starts it when it sends its first request and talks
// to it over stdin and stdout (FetchProtocol), so libcurl and its TLS stack live in this small process
// and never in the game's. It dies with the game and goes away on its own once idle.
//   tinsu-fetch --parent PID [--idle-ms N]
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/net/fetch/FetchWorker.h"

namespace {

constexpr long kDefaultIdleMs = 2000;

bool ParseNumber(const char* text, long* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0) return false;
    *out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long parent = -1;
    long idleMs = kDefaultIdleMs;
    for (int i = 1; i < argc; ++i) {
        bool ok = i + 1 < argc;
        if (ok && std::strcmp(argv[i], "--parent") == 0)
            ok = ParseNumber(argv[++i], &parent);
        else if (ok && std::strcmp(argv[i], "--idle-ms") == 0)
            ok = ParseNumber(argv[++i], &idleMs);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "tinsu-fetch: usage: tinsu-fetch --parent PID [--idle-ms N]\n");
            return 2;
        }
    }
    // Dies with the game. The game may already be gone before this line: then the parent is no longer it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (parent >= 0 && getppid() != pid_t(parent)) return 0;
    // Nothing of the game's beyond the two ends of its socket.
    close_range(3, ~0u, 0);
    // A game that closed its end makes a write fail instead of ending this process with no word.
    signal(SIGPIPE, SIG_IGN);

    std::string why;
    engine::FetchWorker worker(STDIN_FILENO, STDOUT_FILENO, double(idleMs) / 1000.0);
    switch (worker.Run(&why)) {
        case engine::FetchWorker::End::InputClosed:
        case engine::FetchWorker::End::Idle:
            return 0;
        case engine::FetchWorker::End::BrokenInput:
            std::fprintf(stderr, "tinsu-fetch: %s\n", why.c_str());
            return 2;
        case engine::FetchWorker::End::Failed:
            std::fprintf(stderr, "tinsu-fetch: %s\n", why.c_str());
            return 3;
    }
    return 3;
}
