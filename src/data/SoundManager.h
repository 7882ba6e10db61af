#pragma once
// SoundManager: plays the game's short sound effects and its looping background track, and owns the two
// switches for them, kept in stored preferences under "<product name>_IsOpenSe" and "_IsOpenBGM" (1 on,
// anything else off; absent means on).
//
// It is a scene-component singleton on its own node "SoundManager" that survives scene changes. The audio
// sources live on that node: `bgm` loops the track, `ses` holds the effect sources. An effect takes the
// first source that is not playing, or a new one when all are busy, so the list ends as long as the most
// effects that ever overlapped; it never shrinks.
//
// The entry calls Init(false) once at start-up, before anything plays. In one-toggle mode the effects switch
// governs the track too. The game plays effects only; the track is ready but unused. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/SingerMonoObject.h"
#include "data/SoundClassify.h"
#include "data/SoundClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

class SoundManager : public SingerMonoObject<SoundManager> {
public:
    bool IsOneToggle = false;
    bool isOpenSe = true;
    bool isOpenBGM = true;
    engine::Ref<engine::AudioSource> bgm;
    std::vector<engine::Ref<engine::AudioSource>> ses;
    SoundClassify::BGMType _type = SoundClassify::BGMType::BGM1;

    void Init(bool isOneToggle);

    void PlaySe(SoundClassify::SeType type);
    void PlaySe(const std::string& se);
    void PlaySe(const std::shared_ptr<const SoundClip>& ac);
    void PlayBgm(SoundClassify::BGMType type);
    void StopBgm();

    // The switches; writing one stores it (and starts or stops the track where it governs it).
    bool IsOpenSe() const { return isOpenSe; }
    void IsOpenSe(bool value);
    bool IsOpenBGM() const { return IsOneToggle ? isOpenSe : isOpenBGM; }
    void IsOpenBGM(bool value);

    static std::string SeKey();
    static std::string BGMKey();

    void DumpState(engine::DumpWriter& out) const override;

private:
    void PlayBgmPrev();
    static engine::AudioClipPtr ToAudio(const std::shared_ptr<const SoundClip>& clip);
};
