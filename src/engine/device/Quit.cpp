/*
 * Keeps one process-wide quit flag and exit code in atomics, so threads share them without a lock.
 */
#include "engine/device/Quit.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool>& Flag() {
    static std::atomic<bool> flag{false};
    return flag;
}

std::atomic<int>& Code() {
    static std::atomic<int> code{0};
    return code;
}

}  // namespace

void Quit::RequestQuit() {
    Flag() = true;
}
void Quit::RequestQuit(int exitCode) {
    // Stored before the flag, so a thread that sees the request also finds its code.
    Code() = exitCode;
    Flag() = true;
}
int Quit::ExitCode() {
    return Code();
}
bool Quit::IsQuitRequested() {
    return Flag();
}
void Quit::Reset() {
    Flag() = false;
    Code() = 0;
}

}  // namespace engine
