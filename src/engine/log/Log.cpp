/*
 * Writes each line to stderr, unless echo is off, and then to the registered handlers; the four
 * channel methods all go through Write. One mutex guards the handler list, the id counter and the
 * echo flag, and it stays held while handlers run, so threads log one line at a time.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Handler>> handlers;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Kept per thread, so a handler running on one thread does not make another thread's lines vanish;
// those wait for the mutex instead.
thread_local bool insideHandler = false;

}  // namespace

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Info:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Exception:
            return "exception";
    }
    return "?";
}

void Log::Write(LogType type, std::string_view text) {
    // Tested before locking, because std::mutex is not recursive and this thread already holds it
    // while a handler runs.
    if (insideHandler) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string line(text);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", TypeName(type), line.c_str());
    insideHandler = true;
    for (auto& [id, handler] : s.handlers) {
        if (handler) handler(type, line);
    }
    insideHandler = false;
}

void Log::Info(std::string_view text) {
    Write(LogType::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Exception(std::string_view text) {
    Write(LogType::Exception, text);
}

int Log::AddHandler(Handler handler) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and ClearHandlers does not restart them, so an old id cannot remove a
    // later handler.
    int id = s.nextId++;
    s.handlers.emplace_back(id, std::move(handler));
    return id;
}

void Log::RemoveHandler(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.handlers, [id](const auto& h) { return h.first == id; });
}

void Log::ClearHandlers() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.handlers.clear();
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
