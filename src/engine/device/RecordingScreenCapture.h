#pragma once
// Records the files asked for; writes nothing. Capture() answers with Succeed(), true by default.
#include <vector>

#include "engine/device/ScreenCapture.h"

namespace engine {

class RecordingScreenCapture : public ScreenCapture {
public:
    bool Capture(const std::filesystem::path& file) override {
        files_.push_back(file);
        return succeed_;
    }
    const std::vector<std::filesystem::path>& Files() const { return files_; }
    void Succeed(bool succeed) { succeed_ = succeed; }

private:
    std::vector<std::filesystem::path> files_;
    bool succeed_ = true;
};

}  // namespace engine
