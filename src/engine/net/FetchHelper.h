#pragma once
// FetchHelper: the game's end of its download helper (tinsu-fetch), a small process that runs the
// transfers so that libcurl and its TLS stack are never mapped into the game. Start spawns it (a fixed
// path, no shell; its stdin and stdout are one end of a socket pair, every other descriptor of ours is
// close-on-exec); a reader thread blocks on its replies, queues them and wakes a resting loop at once
// (Pacing::Wake), so nothing polls while requests wait. When the helper ends (idle, crashed, killed, or a
// reply the reader refuses) one Gone event says why; the next Start spawns a new one.
//
// Thread rule: everything on the main thread; the reader thread only fills the queue.
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/FetchProtocol.h"

namespace engine {

class FetchHelper {
public:
    static constexpr const char* kFileName = "tinsu-fetch";

    struct Event {
        bool gone = false;   // the helper ended; `why` says how
        bool clean = false;  // it ended on its own with nothing read unanswered (idle, or told to)
        std::string why;
        FetchReply reply;  // when not gone
    };

    FetchHelper() = default;
    FetchHelper(const FetchHelper&) = delete;
    FetchHelper& operator=(const FetchHelper&) = delete;
    ~FetchHelper() { Stop(); }

    // Where the installed helper is: beside the running executable, else in ../libexec/tinsu from it;
    // empty with the places looked at in `why` when neither has it.
    static std::string Find(std::string* why);

    // Spawns the helper at `path`; false with the reason when it cannot be started.
    bool Start(const std::string& path, double idleSeconds, std::string* why);
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Hands a request to the helper; its reply may be as large as `maxBodyBytes`. False when the helper
    // is going away (its Gone event follows).
    bool Send(const FetchRequest& request);
    // Asks the helper to stop a request (it still answers it, "request cancelled").
    void Cancel(uint64_t id);
    // Replies and the Gone event, in order of arrival. After a Gone event the helper is reaped and
    // Running() is false.
    std::vector<Event> Take();
    // Blocks up to `milliseconds` for a reply or the helper's end; true when one is queued.
    bool WaitForEvent(int milliseconds);
    // Ends the helper now (its requests are the caller's to finish); nothing is left running.
    void Stop();

private:
    void ReadReplies(int fd, pid_t pid);
    void Reap();
    bool SendBytes(const std::string& bytes);

    pid_t pid_ = 0;
    int fd_ = -1;
    std::thread reader_;

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Event> events_;
    std::unordered_map<uint64_t, uint64_t> limits_;  // body limit of each request sent and not answered
};

}  // namespace engine
