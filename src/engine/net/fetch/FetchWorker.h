#pragma once
// FetchWorker: the download helper's loop (tinsu-fetch, a process of its own). Reads requests from `in`,
// runs them on one libcurl multi handle and writes each reply to `out` when its transfer ends. It stops
// when `in` closes, when the game sends something it cannot read, or after `idleSeconds` of real time
// with nothing in flight and nothing half-read, so a game at rest keeps no helper and no TLS stack.
//
// Rules every transfer gets, whatever the request says: http and https only (redirects too, at most 5);
// TLS peer and host verification always on (against the request's CA file when it names one); the body
// cut at the request's limit with "response body over ..."; a real-time cap a little beyond the request's
// own time-out (the game times requests out on its own clock and cancels them; the cap only keeps a
// helper whose game stopped listening from holding a connection for ever).
#include <string>

namespace engine {

class FetchWorker {
public:
    enum class End { InputClosed, Idle, BrokenInput, Failed };

    FetchWorker(int in, int out, double idleSeconds) : in_(in), out_(out), idleSeconds_(idleSeconds) {}
    // Runs until one of the ends above; `why` says what went wrong for the last two.
    End Run(std::string* why);

private:
    int in_;
    int out_;
    double idleSeconds_;
};

}  // namespace engine
