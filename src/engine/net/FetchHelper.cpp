/*
 * Runs a helper program as a child process and talks to it over one socket pair. The main thread
 * starts it and sends requests and cancels; a reader thread turns the replies into events that
 * Take collects. The reader's last event says the helper is gone, and Take or Stop then reaps it,
 * after which Start can run another. mutex_ guards events_ and limits_, while the reader works
 * with its own copies of the descriptor and process id.
 */
#include "engine/net/FetchHelper.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/time/Pacing.h"

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the helper the
// game's environment.
extern char** environ;

namespace engine {
namespace {

// si_status is an exit code or a signal number depending on si_code: 3 with CLD_EXITED gives
// "exited with status 3", while a SIGKILL gives "killed by signal 9" and the signal's name.
std::string ExitText(const siginfo_t& info) {
    if (info.si_code == CLD_EXITED) return "exited with status " + std::to_string(info.si_status);
    const char* name = strsignal(info.si_status);
    return std::string("killed by signal ") + std::to_string(info.si_status) +
           (name ? " (" + std::string(name) + ")" : "");
}

}  // namespace

std::string FetchHelper::Find(std::string* why) {
    std::error_code ec;
    // The link names the running binary itself, so the search does not depend on the working
    // directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        *why = "cannot tell where the game runs from (" + ec.message() + ")";
        return {};
    }
    std::filesystem::path dir = exe.parent_path();
    const std::filesystem::path places[] = {dir / kFileName, dir / ".." / "libexec" / "tinsu" / kFileName};
    // The first executable match wins, so a helper beside the game is preferred to one under
    // libexec.
    for (const auto& p : places)
        if (::access(p.c_str(), X_OK) == 0) return p.lexically_normal().string();
    *why = std::string("no ") + kFileName + " in " + dir.string() + " or " +
           (dir / ".." / "libexec" / "tinsu").lexically_normal().string();
    return {};
}

bool FetchHelper::Start(const std::string& path, double idleSeconds, std::string* why) {
    if (Running()) return true;
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        *why = std::string("socketpair: ") + std::strerror(errno);
        return false;
    }
    // The child's end becomes its stdin and stdout; move it off 0..2 first so dup2 cannot be a no-op.
    int child = sv[1];
    if (child < 3) {
        // F_DUPFD_CLOEXEC picks the lowest free descriptor from 3 up and keeps close-on-exec set.
        // The copies dup2 makes lack that flag, so only stdin and stdout stay open in the helper.
        child = ::fcntl(sv[1], F_DUPFD_CLOEXEC, 3);
        ::close(sv[1]);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, child, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, child, STDOUT_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, s);
    // A blocked mask and ignored signals would be inherited across exec. Clearing both lets the
    // helper start with the default action for the SIGTERM that Stop sends.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string parent = std::to_string(::getpid());
    // Whole milliseconds, cut rather than rounded: 1.5 seconds is passed as "1500".
    std::string idle = std::to_string(long(idleSeconds * 1000));
    char* argv[] = {const_cast<char*>(path.c_str()),
                    const_cast<char*>("--parent"),
                    parent.data(),
                    const_cast<char*>("--idle-ms"),
                    idle.data(),
                    nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error code instead of setting errno, so err covers both it and a
    // failed fcntl.
    int err = child < 0 ? errno : posix_spawn(&pid, path.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must drop its copy of the child's end; otherwise the reader would not see the
    // stream end when the helper exits.
    if (child >= 0) ::close(child);
    if (err != 0) {
        ::close(sv[0]);
        *why = path + ": " + std::strerror(err);
        return false;
    }
    pid_ = pid;
    fd_ = sv[0];
    {
        std::lock_guard lock(mutex_);
        events_.clear();
        limits_.clear();
    }
    reader_ = std::thread([this, fd = fd_, pid] { ReadReplies(fd, pid); });
    return true;
}

// send may take only part of the data, so the loop goes on from what was accepted: 4 of 10 bytes
// leaves 6 for the next round. MSG_NOSIGNAL turns a closed peer into a false return instead of a
// SIGPIPE.
bool FetchHelper::SendBytes(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool FetchHelper::Send(const FetchRequest& request) {
    if (!Running()) return false;
    {
        std::lock_guard lock(mutex_);
        // Stored before the request is sent, because the reader may need the limit as soon as the
        // reply starts to arrive.
        limits_[request.id] = request.maxBodyBytes;
    }
    return SendBytes(FetchProtocol::EncodeRequest(request));
}

void FetchHelper::Cancel(uint64_t id) {
    if (Running()) SendBytes(FetchProtocol::EncodeCancel(id));
}

// Body of the reader thread. It queues replies until the stream closes or breaks, then adds
// exactly one gone event, which is therefore the last from this helper.
void FetchHelper::ReadReplies(int fd, pid_t pid) {
    FetchReplyReader reader([fd](void* into, size_t bytes) {
        auto* p = static_cast<char*>(into);
        while (bytes > 0) {
            ssize_t n = ::recv(fd, p, bytes, 0);
            if (n < 0 && errno == EINTR) continue;
            // Zero means the other end closed; a stream that ends partway through a read counts as
            // failed too.
            if (n <= 0) return false;
            p += n;
            bytes -= size_t(n);
        }
        return true;
    });
    auto limitOf = [this](uint64_t id) -> std::optional<uint64_t> {
        std::lock_guard lock(mutex_);
        auto it = limits_.find(id);
        if (it == limits_.end()) return std::nullopt;
        return it->second;
    };
    std::string broken;
    while (true) {
        Event e;
        std::string why;
        FetchReplyReader::Result r = reader.Next(limitOf, &e.reply, &why);
        if (r == FetchReplyReader::Result::Closed) break;
        if (r == FetchReplyReader::Result::Broken) {
            // A helper that breaks the protocol is not listened to any more. It is not reaped yet (only
            // the main thread reaps), so the id cannot belong to another process.
            broken = "sent a bad reply: " + why;
            ::kill(pid, SIGKILL);
            break;
        }
        {
            std::lock_guard lock(mutex_);
            // The limit goes in the same locked step that queues the reply, and the id is read
            // before e is moved from.
            limits_.erase(e.reply.id);
            events_.push_back(std::move(e));
        }
        arrived_.notify_all();
        Pacing::Wake();
    }
    // Its end of the socket closed: it is exiting. Wait for that without reaping it.
    siginfo_t info{};
    // WNOWAIT leaves the exited child waitable, so its id stays reserved until Reap collects it.
    while (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    Event gone;
    gone.gone = true;
    // Clean means exit status 0 with no protocol error before it; a signal or any other status is
    // not.
    gone.clean = broken.empty() && info.si_code == CLD_EXITED && info.si_status == 0;
    gone.why = broken.empty() ? ExitText(info) : broken;
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(gone));
    }
    arrived_.notify_all();
    Pacing::Wake();
}

// Swaps the queue out under the lock, so the reader is held up only briefly. Reaping on a gone
// event can join the reader, which has no more locked work by then.
std::vector<FetchHelper::Event> FetchHelper::Take() {
    std::vector<Event> out;
    {
        std::lock_guard lock(mutex_);
        out.swap(events_);
    }
    for (const Event& e : out)
        if (e.gone) Reap();
    return out;
}

bool FetchHelper::WaitForEvent(int milliseconds) {
    std::unique_lock lock(mutex_);
    // The predicate catches events queued before the wait and ignores spurious wakeups. False
    // means the time ran out; a found event stays queued for Take.
    return arrived_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [this] { return !events_.empty(); });
}

void FetchHelper::Reap() {
    if (!Running()) return;
    // Joined first: the reader still uses the process id and descriptor, and either number could
    // be given to something else once waitpid and close have run.
    if (reader_.joinable()) reader_.join();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(fd_);
    fd_ = -1;
    pid_ = 0;
}

void FetchHelper::Stop() {
    if (!Running()) return;
    // Its stdin ends (it exits at once) and our reader sees the end of the stream; the signal covers a
    // helper busy elsewhere. It is not reaped yet, so the id is still its own.
    ::shutdown(fd_, SHUT_RDWR);
    ::kill(pid_, SIGTERM);
    Reap();
    // With the reader joined nothing more can be added, so this drops unread replies and the gone
    // event, and Take finds nothing after a Stop.
    std::lock_guard lock(mutex_);
    events_.clear();
    limits_.clear();
}

}  // namespace engine
