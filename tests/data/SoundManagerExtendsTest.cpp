// The sound plug-in bridge on the recording Android bridge: how the plug-in is made, sounds loaded once by
// name, the "not found" report, and a call that does not go through.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SoundManagerExtends.h"
#include "engine/device/RecordingAndroidBridge.h"
#include "support/LogCapture.h"

using engine::JavaCall;
using engine::JavaResult;

namespace {

// Installs a recording bridge, so tests can script the plug-in's answers and read back each call
// made to it.
class SoundManagerExtendsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<engine::RecordingAndroidBridge>();
        bridge = b.get();
        engine::AndroidBridge::SetCurrent(std::move(b));
        // The reset follows the new bridge, so the next inst() makes its plug-in object through
        // this recorder and not through an earlier one.
        SoundManagerExtends::ResetInstanceForTests();
    }
    void TearDown() override {
        // Reverse order of SetUp: the manager holds Java objects made through the bridge, so it
        // goes while the bridge is still current.
        SoundManagerExtends::ResetInstanceForTests();
        engine::AndroidBridge::SetCurrent(nullptr);
    }
    // The plug-in knows "click" (id 7) and "win" (id 9).
    void KnowSounds() {
        // The names arrive with ".mp3" added, although callers pass "click" or "win". Any other
        // name gets -1, the plug-in's answer for an unknown sound.
        bridge->SetResponder(SoundManagerExtends::kPluginClass, "loadSound", [](const JavaCall& c) {
            std::string name = *engine::JavaValueAs<std::string>(c.args.at(0));
            return JavaResult{name == "click.mp3" ? 7 : name == "win.mp3" ? 9 : -1, {}};
        });
    }
    // Returns the text of the plug-in calls to one method, in call order, leaving out other
    // classes and the constructor.
    std::vector<std::string> PluginCalls(const std::string& method) const {
        std::vector<std::string> out;
        for (const JavaCall& c : bridge->Calls())
            if (c.className == SoundManagerExtends::kPluginClass && c.member == method)
                out.push_back(c.ToString());
        return out;
    }

    engine::RecordingAndroidBridge* bridge = nullptr;
};

TEST_F(SoundManagerExtendsTest, MakesThePluginWithTheCurrentActivity) {
    SoundManagerExtends& ext = SoundManagerExtends::inst();
    ASSERT_TRUE(ext.activityObj);
    ASSERT_TRUE(ext.soundObj);
    std::vector<std::string> lines = bridge->CallLines();
    // Exactly two calls are expected, and in this order, since the activity has to be read before
    // it can be passed to the constructor.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "engine.Player.currentActivity");
    // The bridge hands out the object id, so the expected text takes it from the handle instead of
    // fixing a number.
    EXPECT_EQ(lines[1], "new com.brisko.gameplugin.BrSoundManager(5, object#" +
                            std::to_string(ext.activityObj.Handle().id) + ")");
    EXPECT_TRUE(ext.dic.empty());
}

TEST_F(SoundManagerExtendsTest, LoadsEachSoundOnceAndPlaysItById) {
    KnowSounds();
    SoundManagerExtends& ext = SoundManagerExtends::inst();
    testsupport::LogCapture log;
    // The first load asks the plug-in and stores 7 under "click"; the second finds the name in
    // `dic` and stops there. With "win" that makes two loadSound calls for three loads.
    ext.ReloadSound("click");
    ext.ReloadSound("click");
    ext.ReloadSound("win");
    EXPECT_EQ(PluginCalls("loadSound").size(), 2u) << "the second load of click asks the plug-in nothing";
    EXPECT_EQ(ext.dic, (std::map<std::string, int32_t>{{"click", 7}, {"win", 9}}));
    // The name is turned into its stored id, so the plug-in gets 9 and the volume, never the name.
    ext.PlaySound("win", 0.5f);
    std::vector<std::string> plays = PluginCalls("playSound");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NE(plays[0].find(".playSound(9, 0.5)"), std::string::npos) << plays[0];
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(SoundManagerExtendsTest, UnknownSoundsAreReportedAndNotRemembered) {
    KnowSounds();
    SoundManagerExtends& ext = SoundManagerExtends::inst();
    testsupport::LogCapture log;
    // The answer -1 is reported and not stored, so a later load of the same name would ask the
    // plug-in again.
    ext.ReloadSound("boing");
    EXPECT_EQ(log.Count(engine::LogType::Error, "找不到对应音频,soundName=boing"), 1);
    EXPECT_FALSE(ext.dic.count("boing"));
    // Playing a name that is not in `dic` adds a second report and never reaches the plug-in.
    ext.PlaySound("boing", 1.0f);
    EXPECT_EQ(log.Count(engine::LogType::Error, "找不到对应音频,soundName=boing"), 2);
    EXPECT_TRUE(PluginCalls("playSound").empty());

    // A load that fails in the bridge, or answers without an id, has loaded nothing either.
    bridge->SetResponder(SoundManagerExtends::kPluginClass, "loadSound",
                         [](const JavaCall&) { return JavaResult::Fail("plug-in crashed"); });
    ext.ReloadSound("click");
    bridge->SetResponder(SoundManagerExtends::kPluginClass, "loadSound", [](const JavaCall&) {
        // Here the call itself succeeds but carries no value, which must not be taken for an id.
        return JavaResult{std::monostate{}, {}};
    });
    ext.ReloadSound("win");
    EXPECT_TRUE(ext.dic.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "找不到对应音频,soundName=click"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "找不到对应音频,soundName=win"), 1);
}

}  // namespace
