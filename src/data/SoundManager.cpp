/*
 * Turns sound requests into playback on audio sources of the manager's own node. The PlaySe
 * overloads taking a type or a path end in the clip overload, which alone tests the effects
 * switch. PlayBgm remembers the requested track, and the switch setters replay it. Init must come
 * first, since it reads the switches and sets `bgm`, without which no track plays.
 */
#include "data/SoundManager.h"

#include "data/AppInfo.h"
#include "data/AssetsManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/DumpWriter.h"

std::string SoundManager::SeKey() {
    return AppInfo::ProductName() + "_IsOpenSe";
}

std::string SoundManager::BGMKey() {
    return AppInfo::ProductName() + "_IsOpenBGM";
}

void SoundManager::Init(bool isOneToggle) {
    ses.clear();
    IsOneToggle = isOneToggle;
    engine::Prefs& prefs = engine::Prefs::Instance();
    isOpenSe = prefs.GetInt(SeKey(), 1) == 1;
    isOpenBGM = prefs.GetInt(BGMKey(), 1) == 1;
    engine::AudioSource* source = node()->GetComponent<engine::AudioSource>();
    if (!source) source = node()->AddComponent<engine::AudioSource>();
    source->loop = true;
    bgm = source;
    node()->dontDestroyOnLoad = true;
}

engine::AudioClipPtr SoundManager::ToAudio(const std::shared_ptr<const SoundClip>& clip) {
    return clip ? engine::AudioDevice::Current().LoadClip(clip->path) : nullptr;
}

void SoundManager::PlaySe(SoundClassify::SeType type) {
    PlaySe(SoundClassify::GetSe(type));
}

void SoundManager::PlaySe(const std::string& se) {
    PlaySe(AssetsManager::inst().Load<SoundClip>(se));
}

void SoundManager::PlaySe(const std::shared_ptr<const SoundClip>& ac) {
    if (!isOpenSe) return;
    for (auto& ref : ses) {
        engine::AudioSource* s = ref.Get();
        if (!s || s->isPlaying()) continue;
        s->clip = ToAudio(ac);
        s->Play();
        return;
    }
    auto* s = node()->AddComponent<engine::AudioSource>();
    s->clip = ToAudio(ac);
    ses.emplace_back(s);
    s->Play();
}

void SoundManager::PlayBgm(SoundClassify::BGMType type) {
    // Stored before the switch test: if BGM2 is requested while the track is off, turning it on
    // later starts BGM2.
    _type = type;
    if (!IsOpenBGM()) return;
    engine::AudioClipPtr clip = ToAudio(SoundClassify::GetBGM(type));
    if (!clip || !bgm) return;
    bgm->clip = clip;
    bgm->Play();
}

void SoundManager::PlayBgmPrev() {
    PlayBgm(_type);
}

void SoundManager::StopBgm() {
    if (bgm) bgm->Stop();
}

void SoundManager::IsOpenSe(bool value) {
    // Must precede PlayBgmPrev, because in one-toggle mode PlayBgm tests this same flag through
    // IsOpenBGM().
    isOpenSe = value;
    engine::Prefs::Instance().SetInt(SeKey(), value ? 1 : 0);
    if (!IsOneToggle) return;
    if (value)
        PlayBgmPrev();
    else
        StopBgm();
}

void SoundManager::IsOpenBGM(bool value) {
    if (IsOneToggle) {
        // Leaves isOpenBGM and its stored preference untouched in this mode.
        IsOpenSe(value);
        return;
    }
    isOpenBGM = value;
    engine::Prefs::Instance().SetInt(BGMKey(), value ? 1 : 0);
    if (value)
        PlayBgmPrev();
    else
        StopBgm();
}

void SoundManager::DumpState(engine::DumpWriter& out) const {
    out.Field("isOpenSe", isOpenSe);
    // Writes the effective value: in one-toggle mode this field shows isOpenSe.
    out.Field("isOpenBGM", IsOpenBGM());
    out.Field("ses", static_cast<int>(ses.size()));
}
