#include "engine/device/Quit.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool>& Flag() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace

void Quit::RequestQuit() {
    Flag() = true;
}
bool Quit::IsQuitRequested() {
    return Flag();
}
void Quit::Reset() {
    Flag() = false;
}

}  // namespace engine
