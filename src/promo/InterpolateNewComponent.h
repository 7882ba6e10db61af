#pragma once
// InterpolateNewComponent: one house-ad tile inside an object template: the promoted app's icon (downloaded
// from the content server on every SetData), its localised title, the New/Hot badges, the ad marker and the
// install button, which opens the app in the store this game was published in.
//
// The first SetData listens for "OnLanguageChange" (removed when the tile goes) and binds the install
// button. A tile whose `pos` the record does not list hides its node and keeps its record. Rebinding to
// another app clears the icon and stops the earlier download, so a late answer never shows the icon of the
// record the tile showed before. An icon that fails to download leaves the picture as it was.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "promo/InterpolateNewMgr.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine
class ZelClickComponent;

class InterpolateNewComponent : public engine::Component {
public:
    using Record = Zel::Extends::InterpolateNew;
    using PosType = InterpolateNewMgr::PosType;

    std::function<void(const std::string&)> ClickCustomAction;
    std::function<void()> OnLoadedImg;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::RawImage> rawImg;
    engine::Ref<engine::Node> state1;
    engine::Ref<engine::Node> state2;
    engine::Ref<engine::Node> adIcon;
    PosType pos = PosType::All;
    engine::Ref<ZelClickComponent> btnInstall;
    std::optional<Record> data;
    bool isInit = false;
    int32_t width = 0;
    int32_t height = 0;

    // Declared for custom titles; nothing sets or calls it.
    static inline std::function<std::string(const Record&)> GetTitleTxtNoLanguage;

    void SetData(std::optional<Record> _data);
    // Opens the promoted app's page in the game's store (InterpolateNewMgr::platformAndroid).
    void RateToShop(const std::string& appLink_android);
    void OnLanguageChange(const std::any& obj);

    static void RateToOther(std::string_view appPkg, std::string_view marketPkg);
    static void RateToOtherURL(std::string_view url);
    static void RateToSamsung(std::string_view appPkg);
    static void RateToTapTap(int32_t id);

    // The icon URL of a record on the manager's server.
    static std::string IconUrl(const Record& r);

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void OnDestroy() override;

private:
    void SetTitle();
    void OnInstallClick();
    engine::Routine LoadIcon(std::string url, uint64_t generation);

    engine::RoutineId iconRoutine_ = 0;
    uint64_t iconGeneration_ = 0;
    bool hasIcon_ = false;
    std::string iconUrl_;  // where the shown icon came from
};
