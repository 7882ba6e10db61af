#include "promo/ShareManagerDriver.h"

#include <filesystem>

#include "core/ThreadAsynManager.h"
#include "engine/app/App.h"
#include "engine/device/ScreenCapture.h"
#include "engine/log/Log.h"
#include "promo/ShareManager.h"

void ShareManagerDriver::Init() {
    blnInitNativeShare = true;
    if (ShareManager* sm = ShareManager::inst()) {
        sm->onShareSuccess = [this](const std::string& p) { OnShareSuccess(p); };
        sm->onShareCancel = [this](const std::string& p) { OnShareCancel(p); };
    }
}

void ShareManagerDriver::ShareWithNative() {
    if (ThreadAsynManager* host = ThreadAsynManager::inst()) host->StartRoutine(CaptureAndShare());
}

engine::Routine ShareManagerDriver::CaptureAndShare() {
    co_await engine::Wait::EndOfFrame();
    const std::filesystem::path picture = engine::App::DataFolder() / "share-screen.png";
    if (!engine::ScreenCapture::Current().Capture(picture)) {
        engine::Log::Error("share: the screen could not be captured");
        co_return;
    }
    if (ShareManager* sm = ShareManager::inst()) sm->NativeShare(shareDefaultText, picture);
    std::error_code ec;
    std::filesystem::remove(picture, ec);
}
