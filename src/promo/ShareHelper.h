#pragma once
// ShareHelper: shares a short text (a title, a message and a link, one per line) with the phone's other
// apps through the publisher's Android share plug-in (class com.zel.mylibrary.MainActivity: static
// getInstance(), instance ShareText(text, activity)). The activity and the plug-in instance are fetched on
// the first share and kept for the process; a plug-in that gave none leaves every later share logging
// "shareObj == null". Any failure of the bridge is logged at error level and drops the share.
// Class-level state; main thread only.
#include <functional>
#include <string>

#include "engine/device/JavaObject.h"
#include "engine/scene/Component.h"

class ShareHelper : public engine::Component {
public:
    static constexpr const char* kPluginClass = "com.zel.mylibrary.MainActivity";

    static inline engine::JavaObject activity;
    static inline engine::JavaObject shareObj;
    // Declared for share results; nothing raises them.
    std::function<void(const std::string&)> onShareSuccess;
    std::function<void(const std::string&)> onShareCancel;

    // `imgPath` is not read: the plug-in shares text only.
    static void Share(const std::string& title, const std::string& content, const std::string& url,
                      const std::string& imgPath);
    // There is no picture share on Android: logs and does nothing.
    static void ShareImgIOS(const std::string& title, const std::string& content, const std::string& url,
                            const std::string& imgFile);
    // The text Share sends: title, line feed, content, line feed, url.
    static std::string ShareText(const std::string& title, const std::string& content,
                                 const std::string& url);

    // Tests only: forget the fetched activity and plug-in.
    static void ResetForTests();
};
