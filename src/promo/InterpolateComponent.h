#pragma once
// InterpolateComponent: the rotating promotion tile. It plays the frame animation of one app of the
// packaged list (InterpolateList) with the app's name under it, moves on to the next app each time the
// animation completes, and opens the shown app's link (`web_and`) when tapped.
//
//   { "type": "InterpolateComponent", "btn": "/", "ani": "icon", "txt": "name" }
//
// `ani` plays "Sprite/<id>/0" + the padded frame number. The name follows the language: `hant` for
// traditional Chinese, `cn` for Chinese, `en` for every other language, and changes with it. The first app
// moved to is the second of the list: the template's own first sequence stands for the first (the label
// names it from the start when the template plays that app's frames, or names no frames). With an empty
// list the tile shows nothing and a tap does nothing.
#include <cstdint>
#include <string>

#include "core/EventListener.h"
#include "data/LanguageType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "promo/Interpolate.h"

class ZelButton;
class ZelSpriteAnimationResources;
namespace engine {
class Text;
}

class InterpolateComponent : public engine::Component {
public:
    engine::Ref<ZelButton> btn;
    engine::Ref<ZelSpriteAnimationResources> ani;
    engine::Ref<engine::Text> txt;
    int32_t curIndex = 0;

    void PlayNext();

    // The record's name in a language.
    static const std::string& NameFor(const Interpolate& app, LanguageType languageType);
    // "Sprite/12/0": where the frames of app 12 begin.
    static std::string FramesOf(const Interpolate& app);

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLanguageChange(const EventListener::Param&);
    void Clicked();
    void ShowName();
    void ShowNothing();
};
