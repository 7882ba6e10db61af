#pragma once
// ShareManagerDriver: shares what is on screen with `shareDefaultText` through ShareManager: at the end of
// the frame the screen is captured to a picture file in the data folder and handed to NativeShare. The
// share sheet reads the file later, so it is removed when the share answers (success or cancel), or at
// the next share. Nothing in the game calls it. Main thread only.
#include <filesystem>
#include <string>

#include "core/SingerObject.h"
#include "engine/routine/Routine.h"

class ShareManagerDriver : public SingerObject<ShareManagerDriver> {
public:
    bool blnInitNativeShare = false;
    std::string shareDefaultText;

    void Init();
    void ShareWithNative();

private:
    friend class SingerObject<ShareManagerDriver>;
    ShareManagerDriver() = default;

    engine::Routine CaptureAndShare();
    void OnShareSuccess(const std::string& platform);
    void OnShareCancel(const std::string& platform);
    void RemoveSharedPicture();

    std::filesystem::path sharedPicture_;  // handed to the share sheet, not yet answered
};
