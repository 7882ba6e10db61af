#pragma once
// ProjectEntry: the entry component of the first scene, shared by every game on this framework. When the
// engine creates it, it brings the process up in a fixed order (frame rate, then the managers, then the
// game's DoInit); every frame it routes the Back key to the top window; when the app is paused it saves.
// Its fields are per-build settings stored with the first scene's template.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class ProjectEntry : public engine::Component {
public:
    enum class AndroidPlatform : int32_t {
        Google = 0,
        HuaWei = 1,
        Vivo = 2,
        TapTap = 3,
        C360 = 4,
        XiaoMi = 5,
        SamSung = 6,
        MeiZu = 7
    };

    int32_t TargetFrame = 60;
    std::string apple_appLink;
    std::string google_appLink;
    bool IsTest = false;
    bool isEditorPlayBanner = false;
    AndroidPlatform platform = AndroidPlatform::Google;
    int32_t tapTapId = 0;
    int32_t appID = 7;

    static inline ProjectEntry* baseEntry = nullptr;
    static ProjectEntry* GetBaseEntry() { return baseEntry; }

    // Deletes every stored preference of the app; the managers then read their stores afresh, so what they
    // held in memory is not written back at the next pause.
    void ClearCache();

protected:
    virtual void DoInit() {}
    virtual void DoSave() {}

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Save();
    // The managers that keep stored values read them again (after ClearCache).
    static void ReloadStores();
};
