#pragma once
// Window: the base of every full-screen screen (main menu, game, level pass, picture book, parent gate,
// more games). A window is a component on the top node of a copy of its object template, under the UI
// root's window layer; it is created on first use through the concrete class's inst() and kept for the
// life of the process. Hiding deactivates the node and takes it off the window stack; showing reuses it.
//
// Order of the hooks: on creation (first activation of the node) contentPanel is found and DoInit runs,
// once. Show: isShowing, activate, go on top of the stack (DoTop, then OnTop), DoShow, then OnShow.
// Hide: isShowing cleared, deactivate, off the stack (the new top window gets DoTop/OnTop), DoHide, OnHide.
//
// The accessor pattern of a concrete window, with its generated "...AutoProduce" base in between:
//
//   class PassWindow : public PassWindowAutoProduce {
//   public:
//       static PassWindow* inst() { return Window::Produce(_inst, UIPath()); }
//   protected:
//       void DoInit() override { PassWindowAutoProduce::DoInit(); /* bind handlers */ }
//   private:
//       static inline engine::Ref<PassWindow> _inst;
//       static const char* UIPath() { return "passwindow"; }
//   };
//
// and the generated base finds its children with Bind(field, "tw/btnNext") in its own DoInit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "data/Sprite.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"

class ZelPanel;
class ZelClickComponent;
namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

class Window : public engine::Component {
public:
    using Callback = std::function<void()>;
    using NodeCallback = std::function<void(engine::Node*)>;

    Callback OnShow;
    Callback OnHide;
    Callback OnTop;
    engine::Ref<ZelPanel> contentPanel;
    int depth = 0;
    bool isShowing = false;

    bool isTop() const;

    void Show();
    void Hide();
    void NotifyOnTop();
    // The Back key, when this is the top window. Hides by default.
    virtual void DoPauseKey();

    // Shows or hides with a sideways slide (WindowTransformManager: tfType 0 from the left, 1 from the
    // right). Hiding slides the window below back in over this one, then hides this one and calls _OnEnd;
    // without a window below (or when this one is not on top) it hides at once.
    void ShowByTransform(Callback _OnEnd, int tfType);
    void HideByTransform(Callback _OnEnd, int tfType);

    // Small conveniences for concrete windows; all null-safe.
    void SetActive(engine::Node* go, bool isActive);
    void SetActive(engine::Component* go, bool isActive);
    void SetOnClick(engine::Component* com, NodeCallback callBack);
    void SetOnClick(engine::Node* go, NodeCallback callBack);
    // Replaces the click component's OnClick with one that calls callBack. `sec` is not used.
    void SetOnClick(ZelClickComponent* com, Callback callBack, float sec = 0);

    void SetSprite(engine::Image* sp, const std::shared_ptr<const Sprite>& _sp);
    void SetText(engine::Text* lab, std::string_view txt);
    void SetText(engine::Text* lab, int32_t txt);
    void SetTexture(engine::RawImage* ui_tex, const engine::TexturePtr& tex);

    void DumpState(engine::DumpWriter& out) const override;

    // The window accessor: the window in `slot` while its node lives, else a fresh copy of the template at
    // `uiPath` under the window layer with a new T on it. A missing template is logged and gives an empty
    // window node, so callers never hold none while a scene exists.
    template <class T>
    static T* Produce(engine::Ref<T>& slot, std::string_view uiPath) {
        if (T* w = slot.Get(); w && w->node() && !w->node()->IsDestroyPending()) return w;
        engine::Node* copy = InstantiateWindowNode(uiPath);
        if (!copy) return nullptr;
        auto comp = std::make_unique<T>();
        T* raw = comp.get();
        slot = raw;  // before attaching: DoInit may already read inst()
        copy->AttachComponent(std::move(comp));
        return raw;
    }

protected:
    virtual void DoApplicationFocus() {}
    virtual void ReLoad() {}
    virtual void DoInit() {}
    virtual void DoShow() {}
    virtual void DoHide() {}
    virtual void DoTop() {}

    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    // Used by generated window bases: the child at `path` (relative to the window's node) or its component
    // C. A missing node or component leaves the field empty and logs one line naming the window and path.
    template <class C>
    C* Bind(engine::Ref<C>& field, std::string_view path) {
        engine::Node* n = FindPath(path);
        C* c = n ? n->GetComponent<C>() : nullptr;
        if (n && !c) ReportMissing(path, engine::TypeNameOf<C>().c_str());
        field = c;
        return c;
    }
    engine::Node* Bind(engine::Ref<engine::Node>& field, std::string_view path) {
        engine::Node* n = FindPath(path);
        field = n;
        return n;
    }

private:
    static engine::Node* InstantiateWindowNode(std::string_view uiPath);
    engine::Node* FindPath(std::string_view path);
    void ReportMissing(std::string_view path, const char* what) const;
};
