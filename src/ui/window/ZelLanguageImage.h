#pragma once
// ZelLanguageImage: keeps an image showing the picture of `key` in the current language. GetSpriteName
// (set by the game; none by default, and then the image is left alone) maps a key to the resource path of
// an object template whose SpriteRenderer holds the picture; the image takes its picture and size. It
// refreshes when created and on every "OnLanguageChange" broadcast; `img` defaults to the image on its own
// node. A missing template leaves the image as it is.
#include <functional>
#include <string>
#include <string_view>

#include "core/EventListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

class ZelLanguageImage : public engine::Component {
public:
    std::string key;
    engine::Ref<engine::Image> img;

    static inline std::function<std::string(std::string_view key)> GetSpriteName;

protected:
    virtual void Agree();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLanguageChange(const EventListener::Param&);
};
