#pragma once
// ShareManager: the screenshot share path. Its device-side part (share a text with a picture and report
// back through OnNativeShareSuccess / OnNativeShareCancel, called by name) does not exist on Android, so
// NativeShare only logs. A component manager on its own node; main thread only.
#include <filesystem>
#include <functional>
#include <string>

#include "core/SingerMonoObject.h"

class ShareManager : public SingerMonoObject<ShareManager> {
public:
    std::function<void(const std::string&)> onShareSuccess;
    std::function<void(const std::string&)> onShareCancel;

    // `picture` is the screen captured to a picture file.
    void NativeShare(const std::string& text, const std::filesystem::path& picture);
    void OnNativeShareSuccess(const std::string& result);
    void OnNativeShareCancel(const std::string& result);
};
