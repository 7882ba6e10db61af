#pragma once
// ListItem: the base of every entry of a ListView (a picture card, a book entry, a promotion tile). The
// view clones entries from its item template, calls DoInit once per entry, then OnDisplay whenever the
// entry is bound to a record; subclasses call the base OnDisplay and then draw the record. A tap on the
// entry's button (clickObj, added when the template has none) selects it and reports its index.
//
// Records are held as std::any: GetData<T> reads them back (none when absent or of another type).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Tweener;
class Image;
class RawImage;
class Text;
}  // namespace engine

class ListView;

class ListItem : public engine::Component {
public:
    std::function<void(ListItem*, const std::any&)> OnDisplayEvent;
    std::function<void(ListItem*)> OnInitEvent;
    engine::Ref<engine::Node> beSelected;  // shown while this entry is the selected one
    engine::Ref<engine::Button> clickObj;
    std::any data;
    engine::Ref<ListView> view;
    std::map<std::string, std::any, std::less<>> customObjs;

    virtual void OnDisplay(const std::any& _data);
    virtual void SetBeSelected(bool flag, const std::any& param);
    virtual void DoInit(ListView* _view);
    // The tween that pops this entry in when its list appears (TwGroups plays them); none by default.
    virtual engine::Tweener* AppearTween() const { return nullptr; }

    // The record as a T (pointers and handles read as null when absent or of another type).
    template <class T>
    T GetData() const {
        const T* p = std::any_cast<T>(&data);
        return p ? *p : T{};
    }

    // Free per-entry storage for the owner; an empty key does nothing.
    void AddCustomObj(std::string_view key, std::any obj);
    void RemoveCustomObj(std::string_view key);
    template <class T>
    T GetCustomObj(std::string_view key) const {
        auto it = customObjs.find(key);
        if (it == customObjs.end()) return T{};
        const T* p = std::any_cast<T>(&it->second);
        return p ? *p : T{};
    }

protected:
    // For subclasses; all null-safe.
    void SetText(engine::Text* lab, std::string_view txt);
    void SetTexture(engine::RawImage* img, const engine::TexturePtr& tex);
    void SetSprite(engine::Image* img, const std::shared_ptr<const Sprite>& sp);
    void SetActive(engine::Node* go, bool isActive);
    void SetActive(engine::Component* com, bool isActive);
};
