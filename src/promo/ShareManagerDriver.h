#pragma once
// ShareManagerDriver: shares what is on screen with `shareDefaultText` through ShareManager: at the end of
// the frame the screen is captured to a picture file in the data folder, handed to NativeShare and removed.
// Nothing in the game calls it. Main thread only.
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
    void OnShareSuccess(const std::string& platform) { (void)platform; }
    void OnShareCancel(const std::string& platform) { (void)platform; }
};
