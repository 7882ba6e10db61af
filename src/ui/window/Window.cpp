/*
 * Shared behaviour of full-screen windows, where the isShowing flag, the node's active state and
 * the place on WindowManager's stack change together before the hooks and callbacks run. Show and
 * Hide switch at once, while the ByTransform pair can hand the change to WindowTransformManager,
 * which itself ends up calling Show on the arriving window. Creation through Produce gets its node
 * from InstantiateWindowNode, and Bind finds children through FindPath.
 */
#include "ui/window/Window.h"

#include "core/UtilsEvent.h"
#include "engine/scene/DumpWriter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/window/UIManager.h"
#include "ui/window/UtilsNode.h"
#include "ui/window/UtilsUI.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTransformManager.h"
#include "ui/window/ZelPanel.h"

using engine::Node;

bool Window::isTop() const {
    return WindowManager::inst().topWindow() == this;
}

void Window::Awake() {
    // Looked up before DoInit so that the hook can already use it. Without a ZelPanel on the
    // window's node it stays empty, and a slide then shows the window at once.
    contentPanel = GetComponent<ZelPanel>();
    // On a screen narrower than the UI root's narrowest shape the window's own pictures (its background)
    // still fill it, while its buttons and cards keep the layout of that shape, centred.
    if (const engine::CanvasScaler* scaler = UIManager::inst().scaler.Get();
        scaler && node() && node()->HasRect())
        node()->rect().minContentAspect = scaler->minAspect;
    DoInit();
}

void Window::OnApplicationFocus(bool /*focused*/) {
    // The flag is dropped, so the hook cannot tell focus gained from focus lost.
    DoApplicationFocus();
}

void Window::Show() {
    // Flag and node are set before AddWindow, because that call runs DoTop and OnTop, which then
    // find the window showing and active.
    isShowing = true;
    if (node()) node()->SetActive(true);
    WindowManager::inst().AddWindow(this);
    DoShow();
    UtilsEvent::Excute(OnShow);
}

void Window::Hide() {
    // Cleared before RemoveWindow, whose notification runs code of the uncovered window that may
    // ask whether this one still shows.
    isShowing = false;
    if (node()) node()->SetActive(false);
    WindowManager::inst().RemoveWindow(this);
    DoHide();
    UtilsEvent::Excute(OnHide);
}

void Window::NotifyOnTop() {
    DoTop();
    UtilsEvent::Excute(OnTop);
}

void Window::DoPauseKey() {
    Hide();
}

void Window::ShowByTransform(Callback _OnEnd, int tfType) {
    WindowTransformManager::inst().PlayTransform(this, std::move(_OnEnd), tfType);
}

void Window::HideByTransform(Callback _OnEnd, int tfType) {
    WindowManager& wm = WindowManager::inst();
    // The index counts from the bottom: with three windows 3 - 2 = 1 is the one under the top.
    // With a single window it is -1, for which GetWindow returns null, and the plain hide below is
    // taken.
    Window* below = wm.GetWindow(wm.WindowCount() - 2);
    if (isTop() && below) {
        // The window below slides back in over this one; this one hides once it is covered.
        engine::Ref<Window> self(this);
        // With A under B, playing A's transition shows A again and ends with the stack as B, A.
        // Hiding B then leaves A, which is told once more that it is on top.
        WindowTransformManager::inst().PlayTransform(
            below,
            [self, _OnEnd] {
                // The window may be gone by the time the slide ends; the hide is then skipped, but
                // the caller's callback still runs.
                if (Window* w = self.Get()) w->Hide();
                UtilsEvent::Excute(_OnEnd);
            },
            tfType);
        return;
    }
    Hide();
    UtilsEvent::Excute(_OnEnd);
}

void Window::SetActive(Node* go, bool isActive) {
    UtilsNode::SetActive(go, isActive);
}

void Window::SetActive(engine::Component* go, bool isActive) {
    UtilsNode::SetActive(go, isActive);
}

void Window::SetOnClick(engine::Component* com, NodeCallback callBack) {
    UtilsUI::SetOnClick(com, std::move(callBack));
}

void Window::SetOnClick(Node* go, NodeCallback callBack) {
    UtilsUI::SetOnClick(go, std::move(callBack));
}

void Window::SetOnClick(ZelClickComponent* com, Callback callBack, float /*sec*/) {
    if (!com) return;
    // The component passes its node to the handler; a plain Callback takes no argument, so the
    // lambda discards it.
    com->OnClick = [callBack = std::move(callBack)](Node*) { UtilsEvent::Excute(callBack); };
}

void Window::SetSprite(engine::Image* sp, const std::shared_ptr<const Sprite>& _sp) {
    UtilsUI::SetSprite(sp, _sp);
}

void Window::SetText(engine::Text* lab, std::string_view txt) {
    UtilsUI::SetText(lab, txt);
}

void Window::SetText(engine::Text* lab, int32_t txt) {
    UtilsUI::SetText(lab, txt);
}

void Window::SetTexture(engine::RawImage* ui_tex, const engine::TexturePtr& tex) {
    UtilsUI::SetTexture(ui_tex, tex);
}

void Window::DumpState(engine::DumpWriter& out) const {
    out.Field("isShowing", isShowing);
}

Node* Window::InstantiateWindowNode(std::string_view uiPath) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("window \"" + std::string(uiPath) + "\": there is no scene to create it in");
        return nullptr;
    }
    Node* layer = WindowManager::inst().parent.Get();
    if (Node* copy = engine::Templates::Instantiate(uiPath, layer)) return copy;
    // The template loader has said why; an empty window keeps the game going without that screen's parts.
    std::string name(uiPath);
    // Keeps what follows the last slash, so "ui/passwindow" names the node "passwindow"; a path
    // without a slash is used whole.
    if (size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return scene->CreateNode(name, layer);
}

Node* Window::FindPath(std::string_view path) {
    Node* n = node() ? node()->Find(path) : nullptr;
    if (!n) ReportMissing(path, "node");
    return n;
}

void Window::ReportMissing(std::string_view path, const char* what) const {
    // The class name stands in when the component has no node to take a name from.
    std::string window = node() ? node()->name() : TypeName();
    engine::Log::Error(window + ": no " + what + " at \"" + std::string(path) + "\"");
}
