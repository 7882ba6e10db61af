#pragma once
// EngineAdsManager: the adapter of the engine vendor's own ad network. Its SDK is not part of this
// build, so the adapter only stands by: it reads its game ids from the text asset "absSetting" (a list
// text: the iOS id, then the Android id), answers every readiness query with false and logs instead of
// showing an ad. The ad facade does not route to it. A component on its own node "EngineAdsManager",
// made on first use of inst(). Main thread only.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class EngineAdsManager : public engine::Component {
public:
    static constexpr const char* ZONE_REWARD = "rewardedVideo";
    static constexpr const char* ZONE_NORMAL = "video";

    std::string iosGameID = "0";
    std::string androidGameID = "0";
    bool enableTestMode = false;

    // Null only when there is no scene to put it in.
    static EngineAdsManager* inst();

    bool isShowing() const { return false; }
    bool isSupported() const { return false; }
    bool isInitialized() const { return false; }
    bool IsReady() const { return false; }
    bool IsReady(const std::string& zoneID) const { return (void)zoneID, false; }

    void ShowAd();
    void ShowAd(const std::string& zoneID);
    void ShowAd(const std::string& zoneID, std::function<void()> handleFinished);
    void ShowAd(const std::string& zoneID, std::function<void()> handleFinished,
                std::function<void()> handleSkipped);
    void ShowAd(const std::string& zoneID, std::function<void()> handleFinished,
                std::function<void()> handleSkipped, std::function<void()> handleFailed);
    void ShowAd(const std::string& zoneID, std::function<void()> handleFinished,
                std::function<void()> handleSkipped, std::function<void()> handleFailed,
                std::function<void()> onContinue);

    // Reads "absSetting" into the two ids (more than one value needed); public for tests.
    void ReadSettings();

protected:
    void Start() override;

private:
    std::function<void()> _handleFinished, _handleSkipped, _handleFailed, _onContinue;
    static inline engine::Ref<EngineAdsManager> _inst;
};
