#pragma once
// Collects engine log lines for the lifetime of the object and silences the stderr copy, so a test can
// provoke errors on purpose and assert on what was said.
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace testsupport {

class LogCapture {
public:
    struct Line {
        engine::LogType type;
        std::string text;
    };

    LogCapture() {
        engine::Log::SetEcho(false);
        id_ = engine::Log::AddHandler([this](engine::LogType type, const std::string& text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({type, text});
        });
    }
    ~LogCapture() {
        engine::Log::RemoveHandler(id_);
        engine::Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Lines of the given type that contain `part`.
    int Count(engine::LogType type, const std::string& part = {}) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const Line& l : lines_) {
            if (l.type == type && l.text.find(part) != std::string::npos) ++n;
        }
        return n;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace testsupport
