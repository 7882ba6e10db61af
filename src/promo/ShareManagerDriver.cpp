/*
 * Captures the screen in a routine, passes the picture to ShareManager and deletes the file once
 * an answer arrives. `sharedPicture_` links these steps: it holds the path while a share is open
 * and is empty otherwise. Init has to run before a share, or the answer finds no handler and the
 * file stays until the next share.
 */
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

void ShareManagerDriver::OnShareSuccess(const std::string& /*platform*/) {
    RemoveSharedPicture();
}

void ShareManagerDriver::OnShareCancel(const std::string& /*platform*/) {
    RemoveSharedPicture();
}

void ShareManagerDriver::RemoveSharedPicture() {
    if (sharedPicture_.empty()) return;
    std::error_code ec;
    // The error_code form does not throw when the file is gone or cannot be deleted; the path is
    // forgotten either way.
    std::filesystem::remove(sharedPicture_, ec);
    sharedPicture_.clear();
}

engine::Routine ShareManagerDriver::CaptureAndShare() {
    co_await engine::Wait::EndOfFrame();
    // Must come before the capture: each share uses the same file name, so removing the old
    // picture later would delete the new one.
    RemoveSharedPicture();  // a share sheet that never answered: its picture goes now
    const std::filesystem::path picture = engine::App::DataFolder() / "share-screen.png";
    if (!engine::ScreenCapture::Current().Capture(picture)) {
        engine::Log::Error("share: the screen could not be captured");
        co_return;
    }
    // Recorded before NativeShare is called, so that an answer given during the call would already
    // find the path.
    sharedPicture_ = picture;
    ShareManager* sm = ShareManager::inst();
    if (!sm) {
        RemoveSharedPicture();
        co_return;
    }
    // The share sheet reads the picture after this returns: it is removed when the share answers.
    sm->NativeShare(shareDefaultText, picture);
}
