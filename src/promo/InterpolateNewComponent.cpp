/*
 * Binds a catalogue record to a tile, loads its icon in a routine and sends a tap to the right
 * store. SetData is the entry point: it refuses records for other positions, does the one-time
 * wiring, updates badges and title, then decides whether the icon must be fetched. LoadIcon
 * finishes that work later, and iconRoutine_, iconGeneration_, hasIcon_ and iconUrl_ tell the two
 * what is running and what is on screen. A tap goes through OnInstallClick, which picks the link
 * field, to RateToShop, which picks the route.
 */
#include "promo/InterpolateNewComponent.h"

#include <charconv>

#include "core/EventBroader.h"
#include "data/LanguageManager.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "promo/StoreLinks.h"
#include "ui/widgets/ZelClickComponent.h"

namespace engine {
// These specialisations must stand before the registration below, whose pos field needs them.
template <>
struct EnumNames<InterpolateNewMgr::PosType> {
    static constexpr std::pair<std::string_view, InterpolateNewMgr::PosType> kNames[] = {
        {"All", InterpolateNewMgr::PosType::All},
        {"Parent", InterpolateNewMgr::PosType::Parent},
        {"MainPage", InterpolateNewMgr::PosType::MainPage}};
};
template <>
struct FieldTraits<InterpolateNewMgr::PosType> : EnumFieldTraits<InterpolateNewMgr::PosType> {};
}  // namespace engine

namespace {
const bool kRegistered =
    engine::RegisterComponent<InterpolateNewComponent>("InterpolateNewComponent", [](auto& t) {
        t.Field("title", &InterpolateNewComponent::title);
        t.Field("rawImg", &InterpolateNewComponent::rawImg);
        t.Field("state1", &InterpolateNewComponent::state1);
        t.Field("state2", &InterpolateNewComponent::state2);
        t.Field("adIcon", &InterpolateNewComponent::adIcon);
        t.Field("pos", &InterpolateNewComponent::pos);
        t.Field("btnInstall", &InterpolateNewComponent::btnInstall);
    });

void Show(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

void InterpolateNewComponent::SetData(std::optional<Record> _data) {
    // A tile set to All takes any record, even none. Otherwise a record must list the position: a
    // Parent tile (1) given a record listing only 2 is hidden, and data and wiring stay untouched.
    if (pos != PosType::All && (!_data || !_data->pos.Contains(static_cast<int32_t>(pos)))) {
        if (node()) node()->SetActive(false);
        return;
    }
    // Worked out before the move below overwrites the old record.
    const bool otherApp = !_data || !data || data->id != _data->id;
    data = std::move(_data);
    // Runs once per tile, so rebinding does not add the language listener again.
    if (!isInit) {
        isInit = true;
        EventBroader::inst().AddEvent(LanguageManager::OnLanguageChangeKey,
                                      EventListener(this, &InterpolateNewComponent::OnLanguageChange));
        if (btnInstall)
            btnInstall->OnClick = [self = engine::Ref<InterpolateNewComponent>(this)](engine::Node*) {
                if (InterpolateNewComponent* tile = self.Get()) tile->OnInstallClick();
            };
        if (rawImg && rawImg->node()) {
            engine::Vec2 size = rawImg->node()->RectSize();
            // The cast cuts fractions: 127.8 becomes 127.
            width = static_cast<int32_t>(size.x);
            height = static_cast<int32_t>(size.y);
        }
    }
    if (!data) return;
    Show(state1.Get(), data->state == 1);
    Show(state2.Get(), data->state == 2);
    Show(adIcon.Get(), data->adIcon == 1);
    SetTitle();
    if (!rawImg) return;
    // The same app with its icon already shown: nothing to download again.
    const std::string url = IconUrl(*data);
    // The address is compared too, because serverUrl may have changed since the icon was loaded.
    if (!otherApp && hasIcon_ && iconUrl_ == url) return;
    // A download still running for the record shown before must not land on this one.
    if (iconRoutine_) StopRoutine(iconRoutine_);
    iconRoutine_ = 0;
    // The old picture goes at once, so the new title does not stand beside another app's icon
    // during the download.
    if (otherApp && hasIcon_) {
        rawImg->SetTexture(nullptr);
        hasIcon_ = false;
    }
    // A tile that is inactive in the hierarchy starts no download; a later SetData has to ask
    // again.
    if (node() && node()->activeInHierarchy()) iconRoutine_ = StartRoutine(LoadIcon(url, ++iconGeneration_));
}

std::string InterpolateNewComponent::IconUrl(const Record& r) {
    return InterpolateNewMgr::inst().serverUrl + "InterpolateIcon/" + std::to_string(r.id) + ".jpg";
}

// url is taken by value because the coroutine can outlive SetData, whose local string it is copied
// from.
engine::Routine InterpolateNewComponent::LoadIcon(std::string url, uint64_t generation) {
    auto request = engine::HttpRequest::GetTexture(url);
    engine::HttpClient::Get().Send(request);
    co_await engine::HttpClient::Await(request);
    // Each started download has its own number: if this one is 3 and the counter has reached 4,
    // the answer is dropped. The test comes before iconRoutine_ is cleared, so the newer routine's
    // id survives.
    if (generation != iconGeneration_) co_return;
    iconRoutine_ = 0;
    // A failure leaves hasIcon_ and iconUrl_ as they were, so the next SetData for this record
    // tries again.
    if (!request->error.empty()) {
        engine::Log::Warning("icon not loaded: " + request->error);
        co_return;
    }
    if (!request->texture || !rawImg) co_return;
    rawImg->SetTexture(request->texture);
    hasIcon_ = true;
    iconUrl_ = url;
    if (OnLoadedImg) OnLoadedImg();
}

void InterpolateNewComponent::SetTitle() {
    if (!title || !data) return;
    const LanguageType lang = LanguageManager::inst().languageType();
    title->text = (lang == LanguageType::CN || lang == LanguageType::HANT) ? data->cn : data->en;
}

void InterpolateNewComponent::OnLanguageChange(const std::any&) {
    SetTitle();
}

void InterpolateNewComponent::OnInstallClick() {
    if (!data) return;
    // A custom action replaces the store route and gets web_and whatever the platform is.
    if (ClickCustomAction) {
        ClickCustomAction(data->web_and);
        return;
    }
    // The field must suit what RateToShop does with it on the same platform: a number as text for
    // TapTap, a URL for Google, and andID for the rest.
    switch (InterpolateNewMgr::inst().platformAndroid) {
        case InterpolateNewMgr::AndroidPlatform::TapTap:
            RateToShop(data->tapId);
            break;
        case InterpolateNewMgr::AndroidPlatform::Google:
            RateToShop(data->web_and);
            break;
        default:
            RateToShop(data->andID);
            break;
    }
}

void InterpolateNewComponent::RateToShop(const std::string& appLink_android) {
    using P = InterpolateNewMgr::AndroidPlatform;
    switch (InterpolateNewMgr::inst().platformAndroid) {
        case P::Google:
            RateToOtherURL(appLink_android);
            break;
        case P::HuaWei:
            RateToOther(appLink_android, "com.huawei.appmarket");
            break;
        case P::Vivo:
            RateToOther(appLink_android, "com.bbk.appstore");
            break;
        case P::TapTap: {
            int32_t id = 0;
            auto [end, ec] =
                std::from_chars(appLink_android.data(), appLink_android.data() + appLink_android.size(), id);
            // The whole text must be a number that fits: "123" gives 123, while "123a", an empty
            // text or an overflowing value gives 0.
            if (ec != std::errc() || end != appLink_android.data() + appLink_android.size()) id = 0;
            RateToTapTap(id);
            break;
        }
        case P::C360:
            RateToOther(appLink_android, "com.qihoo.appstore");
            break;
        case P::XiaoMi:
            RateToOther(appLink_android, "com.xiaomi.market");
            break;
        case P::SamSung:
            RateToSamsung(appLink_android);
            break;
        case P::MeiZu:
            RateToOther(appLink_android, "com.meizu.mstore");
            break;
        default:  // ALi, BaiDu and unknown stores have no route
            break;
    }
}

void InterpolateNewComponent::RateToOther(std::string_view appPkg, std::string_view marketPkg) {
    StoreLinks::RateToOther(appPkg, marketPkg);
}
void InterpolateNewComponent::RateToOtherURL(std::string_view url) {
    StoreLinks::RateToOtherURL(url);
}
void InterpolateNewComponent::RateToSamsung(std::string_view appPkg) {
    StoreLinks::RateToSamsung(appPkg);
}
void InterpolateNewComponent::RateToTapTap(int32_t id) {
    StoreLinks::RateToTapTap(id);
}

void InterpolateNewComponent::DumpState(engine::DumpWriter& out) const {
    out.Field("id", data ? data->id : 0);
    out.Field("title", title ? title->text : std::string());
    out.Field("hasIcon", hasIcon_);
}

void InterpolateNewComponent::OnDestroy() {
    // A tile that never got past the position test in SetData has added no listener.
    if (isInit)
        EventBroader::inst().RemoveEvent(LanguageManager::OnLanguageChangeKey,
                                         EventListener(this, &InterpolateNewComponent::OnLanguageChange));
}
