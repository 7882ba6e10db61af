/*
 * Checks calls from C++ to Java classes against two backends: one that records each call and acts
 * out a few Android classes, and one for the desktop that hands web links to an opener function.
 * JavaClass and JavaObject go through whichever AndroidBridge is current, so a test installs its
 * backend before it makes any of them. A call that fails gives a result with an error text, and
 * the typed forms turn that into an empty value. Handles belong to the backend that made them and
 * mean nothing to the next one.
 */
#include <gtest/gtest.h>

#include "engine/device/DesktopAndroidBridge.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaObject.h"
#include "engine/device/RecordingAndroidBridge.h"
#include "support/LogCapture.h"

using namespace engine;
using testsupport::LogCapture;

namespace {

// Installs a backend for one test and puts a fresh default back afterwards.
template <typename Bridge>
class BridgeTest : public ::testing::Test {
protected:
    // Passes its arguments on to the backend's constructor, so one fixture serves a backend
    // without arguments and one that takes an opener. A second Install in the same test replaces
    // the first backend, and references to that one must not be used afterwards.
    template <typename... A>
    Bridge& Install(A&&... a) {
        auto b = std::make_unique<Bridge>(std::forward<A>(a)...);
        bridge = b.get();
        AndroidBridge::SetCurrent(std::move(b));
        return *bridge;
    }
    void TearDown() override { AndroidBridge::SetCurrent(nullptr); }

    Bridge* bridge = nullptr;
    // Lives as long as the fixture, so a test can count what its backend logged.
    LogCapture log;
};

using RecordingBridgeTest = BridgeTest<RecordingAndroidBridge>;

// The store-link route: a view intent restricted to one store app, started from the current activity.
void OpenInStore(const std::string& appPkg, const std::string& marketPkg) {
    // Makes eight bridge calls in a fixed order, which the first test checks by index. The
    // constant is read as an argument, so it is recorded before the setAction that uses it; in the
    // same way parse comes before setData.
    JavaObject intent("android.content.Intent");
    intent.Call("setAction", JavaClass("android.content.Intent").GetStatic<std::string>("ACTION_VIEW"));
    JavaObject uri =
        JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", "market://details?id=" + appPkg);
    intent.Call("setData", uri);
    intent.Call("setPackage", marketPkg);
    JavaObject activity = JavaClass(AndroidBridge::kPlayerClass).GetStatic<JavaObject>("currentActivity");
    activity.Call("startActivity", intent);
}

TEST_F(RecordingBridgeTest, StoreIntentIsRecordedCallByCallAndStarted) {
    auto& b = Install();
    OpenInStore("com.kid.tinsu", "com.huawei.appmarket");

    std::vector<std::string> lines = b.CallLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "new android.content.Intent()");
    EXPECT_EQ(lines[1], "android.content.Intent.ACTION_VIEW");
    // Only the end is compared, because the line starts with the object's class and an id that the
    // test does not know beforehand.
    EXPECT_TRUE(lines[2].ends_with(".setAction(\"android.intent.action.VIEW\")")) << lines[2];
    EXPECT_EQ(lines[3], "android.net.Uri.parse(\"market://details?id=com.kid.tinsu\")");
    EXPECT_TRUE(lines[5].ends_with(".setPackage(\"com.huawei.appmarket\")")) << lines[5];
    EXPECT_EQ(lines[6], "engine.Player.currentActivity");
    EXPECT_TRUE(lines[7].starts_with("android.app.Activity#")) << lines[7];
    for (const JavaCall& c : b.Calls()) EXPECT_TRUE(c.result.Ok()) << c.ToString() << ": " << c.result.error;

    // The started entry is read from the intent, so this shows that the setters really changed it
    // and were not merely written down.
    ASSERT_EQ(b.StartedActivities().size(), 1u);
    const auto& started = b.StartedActivities()[0];
    EXPECT_EQ(started.action, "android.intent.action.VIEW");
    EXPECT_EQ(started.data, "market://details?id=com.kid.tinsu");
    EXPECT_EQ(started.package, "com.huawei.appmarket");
}

TEST_F(RecordingBridgeTest, IntentConstructedWithActionAndUriAndFlags) {
    auto& b = Install();
    JavaObject uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", "https://example.org/app");
    JavaObject intent("android.content.Intent", "android.intent.action.VIEW", uri);
    // An object is false when its constructor failed, and Error() then tells why.
    ASSERT_TRUE(intent) << intent.Error();
    EXPECT_EQ(intent.ClassName(), "android.content.Intent");
    // The same handle must come back, not a copy, or flags added through the chain would miss the
    // original intent.
    EXPECT_EQ(intent.Call<JavaObject>("addFlags", 0x10000000).Handle(), intent.Handle());  // setters chain
    intent.Call("addFlags", 0x4);
    // Flags are combined, not replaced: 0x10000000 and 0x4 give 0x10000004.
    EXPECT_EQ(intent.Call<int>("getFlags"), 0x10000004);
    EXPECT_EQ(uri.Call<std::string>("getScheme"), "https");
    JavaClass(AndroidBridge::kPlayerClass)
        .GetStatic<JavaObject>("currentActivity")
        .Call("startActivity", intent);
    ASSERT_EQ(b.StartedActivities().size(), 1u);
    EXPECT_EQ(b.StartedActivities()[0].data, "https://example.org/app");
    EXPECT_EQ(b.StartedActivities()[0].flags, 0x10000004);
    EXPECT_EQ(b.StartedActivities()[0].package, "");
}

TEST_F(RecordingBridgeTest, CurrentActivityIsOneObject) {
    Install();
    JavaClass player(AndroidBridge::kPlayerClass);
    // The activity is made once and handed out again; a new object for each read would give a
    // different handle below.
    JavaObject a = player.GetStatic<JavaObject>("currentActivity");
    EXPECT_TRUE(a);
    EXPECT_EQ(player.GetStatic<JavaObject>("currentActivity").Handle(), a.Handle());
}

TEST_F(RecordingBridgeTest, PluginCallsAreRecordedAndAnsweredByResponders) {
    auto& b = Install();
    // A responder is found by class and member name and gets the recorded call with its arguments.
    // It reads the first one as a string without checking, so it must only be called with one. The
    // second part of the result is the error, left empty for success.
    b.SetResponder("com.brisko.gameplugin.BrSoundManager", "loadSound", [](const JavaCall& c) {
        return JavaResult{*JavaValueAs<std::string>(c.args.at(0)) == "click.mp3" ? 7 : -1, {}};
    });
    JavaObject activity = JavaClass(AndroidBridge::kPlayerClass).GetStatic<JavaObject>("currentActivity");
    JavaObject sound("com.brisko.gameplugin.BrSoundManager", 5, activity);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound.Call<int>("loadSound", "click.mp3"), 7);
    EXPECT_EQ(sound.Call<int>("loadSound", "none.mp3"), -1);
    // playSound has no responder, yet the call succeeds: a plug-in class accepts any method,
    // unlike the acted-out Android classes.
    EXPECT_TRUE(sound.Call("playSound", 7, 0.5f).Ok());
    EXPECT_EQ(b.CallLines().back(), "com.brisko.gameplugin.BrSoundManager#" +
                                        std::to_string(sound.Handle().id) + ".playSound(7, 0.5)");
    // Index 1, since reading the activity was call 0. An object passed as an argument is written
    // as object#id without its class, while the target of a call carries its class name.
    EXPECT_EQ(b.CallLines()[1], "new com.brisko.gameplugin.BrSoundManager(5, object#" +
                                    std::to_string(activity.Handle().id) + ")");

    // A plug-in class with no responder answers null: the share plug-in has no instance on the desktop,
    // and a call on that null instance fails cleanly instead of crashing.
    JavaObject share = JavaClass("com.zel.mylibrary.MainActivity").CallStatic<JavaObject>("getInstance");
    EXPECT_FALSE(share);
    JavaResult r = share.Call("ShareText", "hello", activity);
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("null object"), std::string::npos);
    EXPECT_EQ(b.Calls().back().member, "ShareText");  // failed calls are recorded too
}

TEST_F(RecordingBridgeTest, MisuseOfActedOutClassesFailsWithAReason) {
    auto& b = Install();
    JavaObject intent("android.content.Intent");
    // The calls run while the array is being filled; the loop only looks at their results. expect
    // needs to be just a part of the error, and where it is spelled out it includes the argument
    // types, as in setPackage(int). The misspelt startActivty is the case of a method the class
    // does not have, so it must stay misspelt.
    struct Case {
        JavaResult result;
        const char* expect;
    } cases[] = {
        {intent.Call("setPackage", 5), "no method android.content.Intent.setPackage(int)"},
        {intent.Call("setData", "not a uri"), "no method"},
        {intent.Call("startActivty"), "no method"},
        {JavaClass("android.net.Uri").CallStatic("parse"), "no static method android.net.Uri.parse()"},
        {JavaClass("android.content.Intent").GetStaticResult("ACTION_NOPE"), "no static field"},
        {AndroidBridge::Current().New("android.content.Intent", {5, true}), "no constructor"},
        {JavaClass(AndroidBridge::kPlayerClass)
             .GetStatic<JavaObject>("currentActivity")
             .Call("startActivity", 3),
         "no method"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.Ok()) << c.expect;
        EXPECT_NE(c.result.error.find(c.expect), std::string::npos) << c.result.error;
    }
    // The refused startActivity(3) left no started entry.
    EXPECT_TRUE(b.StartedActivities().empty());
    // Typed forms read failures as the type's empty value.
    EXPECT_EQ(JavaClass("android.content.Intent").GetStatic<std::string>("ACTION_NOPE"), "");
    EXPECT_EQ(intent.Call<int>("getAction"), 0);  // a string read as int
}

TEST_F(RecordingBridgeTest, RespondersCanFailBuiltInCalls) {
    auto& b = Install();
    // A responder goes before the built-in behaviour, so its failure also keeps the intent from
    // being noted as started.
    b.SetResponder("android.app.Activity", "startActivity",
                   [](const JavaCall&) { return JavaResult::Fail("ActivityNotFoundException"); });
    OpenInStore("com.kid.tinsu", "com.xiaomi.market");
    // startActivity is the last call OpenInStore makes, so the final record holds the responder's
    // error.
    EXPECT_EQ(b.Calls().back().result.error, "ActivityNotFoundException");
    EXPECT_TRUE(b.StartedActivities().empty());
}

TEST_F(RecordingBridgeTest, ObjectsOfAReplacedBackendAreUnknown) {
    Install();
    JavaObject intent("android.content.Intent");
    ASSERT_TRUE(intent);
    // Replaces the first backend while intent still holds a handle from it.
    Install();
    JavaResult r = intent.Call("setPackage", "x");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("unknown object"), std::string::npos);
    // The new backend's first intent must not get the old id again, or the stale object would
    // quietly act on the new one.
    EXPECT_EQ(JavaObject("android.content.Intent").Handle() == intent.Handle(), false);
}

class DesktopBridgeTest : public BridgeTest<DesktopAndroidBridge> {
protected:
    // The opener notes each link and returns true, as if the link had been opened.
    DesktopAndroidBridge& InstallWithOpener() {
        return Install([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Goes the whole way a game would: parse the link, build an intent around it and start it from
    // the current activity.
    void StartView(const std::string& link, const char* action = "android.intent.action.VIEW") {
        JavaObject uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", link);
        JavaObject intent("android.content.Intent", action, uri);
        JavaClass(AndroidBridge::kPlayerClass)
            .GetStatic<JavaObject>("currentActivity")
            .Call("startActivity", intent);
    }
    std::vector<std::string> opened;
};

TEST_F(DesktopBridgeTest, OnlyWebLinksOfViewIntentsReachTheOpener) {
    auto& b = InstallWithOpener();
    // To be opened, a link needs http or https in either letter case, something after the slashes,
    // and no space or line break. Other schemes are refused even when well formed.
    struct Case {
        const char* link;
        bool opens;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.kid.tinsu", true},
        {"http://apps.samsung.com/appquery/appDetail.as?appId=com.kid.tinsu", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=com.kid.tinsu", false},
        {"taptap://taptap.com/app?app_id=12345&source=outer|update", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://host/a b", false},
        {"https://host/\n--flag", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Emptied for each link so that the count is that link's own; the backend's list is left
        // to grow for the check after the loop.
        opened.clear();
        StartView(c.link);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
        if (c.opens && !opened.empty()) EXPECT_EQ(opened[0], c.link);
    }
    EXPECT_EQ(b.StartedActivities().size(), std::size(cases));  // every start is still recorded
    // A link that is not opened still shows up in the log.
    EXPECT_GE(log.Count(LogType::Info, "market://details?id=com.kid.tinsu"), 1);

    opened.clear();
    // The link alone would pass; it is the action that keeps it from the opener.
    StartView("https://example.org", "android.intent.action.SEND");
    EXPECT_TRUE(opened.empty());
}

}  // namespace
