// The vibration switch: stored, absent means on, and off means the device is never asked to vibrate.
#include "SoundFixture.h"
#include "data/ShakeManager.h"

namespace {

// Adds the shake manager to the shared fixture. It is reset before the base class takes the
// vibration device away.
class ShakeManagerTest : public SoundFixture {
protected:
    void TearDown() override {
        ShakeManager::ResetInstanceForTests();
        SoundFixture::TearDown();
    }
};

TEST_F(ShakeManagerTest, ShakesOnlyWhileTheStoredSwitchIsOn) {
    struct Case {
        int stored;  // -1: absent
        // Absent and 1 mean on; 0 and also 2 mean off, so the switch is not a plain nonzero test.
        int vibrations;
    } cases[] = {{-1, 1}, {1, 1}, {0, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Clears the value of the case before, without which -1 would not really mean absent.
        engine::Prefs::Instance().DeleteAll();
        if (c.stored != -1) engine::Prefs::Instance().SetInt("Tinsu_IsOpenShake", c.stored);
        // A new recorder per case starts its count at zero. It replaces the fixture's device, so
        // `v` is used here instead of `vibration`.
        auto vib = std::make_unique<engine::RecordingVibration>();
        engine::RecordingVibration* v = vib.get();
        engine::Vibration::SetCurrent(std::move(vib));
        // The same instance serves all cases, and Init makes it read the switch again.
        ShakeManager::inst().Init();
        ShakeManager::inst().Shake();
        EXPECT_EQ(v->Count(), c.vibrations);
    }
}

TEST_F(ShakeManagerTest, WritingTheSwitchStoresIt) {
    ShakeManager& sm = ShakeManager::inst();
    sm.Init();
    sm.IsOpenShake(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::Instance().GetInt("Tinsu_IsOpenShake", -1), 0);
    sm.Shake();
    EXPECT_EQ(vibration->Count(), 0);
    sm.IsOpenShake(true);
    EXPECT_EQ(engine::Prefs::Instance().GetInt("Tinsu_IsOpenShake", -1), 1);
    sm.Shake();
    sm.Shake();
    EXPECT_EQ(vibration->Count(), 2);
}

}  // namespace
