#pragma once
// ProjectEntry: the entry component of the first scene, shared by every game on this framework. When the
// engine creates it, it brings the process up in a fixed order (frame rate, then the managers, then the
// game's DoInit); every frame it routes the Back key to the top window; when the app is paused it saves.
// Its fields are per-build settings stored with the first scene's template.
//
// Store links: GoToAppStore opens this app's page in the store the build was published in, either as a
// web link or as an Android view request aimed at one store app (recorded by the bridge stand-in on the
// desktop, where only web links open, in the browser). The four RateTo* routines are class-level, so the
// cross-promotion tiles open other apps' pages by the same rules. Nothing checks whether a store app took
// the request: a failed Android call is logged and the link ends there. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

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

    // The TapTap link format, "{0}" standing for the app's TapTap id.
    static std::string TAPTAP_MARKET_URL();
    // The store app that takes view requests for a store, or "" for the stores reached by a link.
    static std::string_view StorePackage(AndroidPlatform store);

    void GoToAppStore() { RateToShop(); }
    // Shares the app's store link with the localised title and message.
    void Share();
    // Asks the store app `marketPkg` to show the page of the app `appPkg`.
    static void RateToOther(const std::string& appPkg, const std::string& marketPkg);
    // Asks Android to view `url`, in any app that takes its scheme.
    static void RateToOtherURL(const std::string& url);
    static void RateToSamsung(const std::string& appPkg);
    static void RateToTapTap(int32_t id);

protected:
    virtual void DoInit() {}
    virtual void DoSave() {}

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Save();
    void RateToShop();
    // The managers that keep stored values read them again (after ClearCache).
    static void ReloadStores();
};
