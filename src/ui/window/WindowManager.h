#pragma once
// WindowManager: the window stack, bottom first, top last. The top window is the one the Back key reaches
// and is told (DoTop, then OnTop) each time it becomes or stays the top. Windows below the top stay
// active and drawn beneath it; the stack's order is also the drawing order under the window layer.
// Main thread only.
#include <typeinfo>
#include <vector>

#include "core/SingerObject.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class Window;

class WindowManager : public SingerObject<WindowManager> {
public:
    // Depth given to the bottom window, minus one; UIManager::Init sets it to the Windows band (100).
    int StartDepth = 10;
    std::vector<engine::Ref<Window>> windows;
    // The window layer; set by UIManager::Init.
    engine::Ref<engine::Node> parent;

    Window* topWindow() const;
    int WindowCount() const { return static_cast<int>(windows.size()); }
    Window* GetWindow(int index) const;

    // Puts win on top (moving it there if it is already in the stack) and tells it it is the top window.
    void AddWindow(Window* win);
    // The same without telling it; used by window transitions to keep the old top drawn for a frame.
    void SetTopUnExcuteShowTop(Window* win);
    // Takes win off the stack (if there) and tells the window then on top.
    void RemoveWindow(Window* win);

    // Exactly class T: a window of a class derived from T does not count.
    template <class T>
    bool IsWindowShowing() const {
        for (const auto& ref : windows) {
            Window* w = ref.Get();
            if (w && IsShowing(w) && TypeOf(w) == typeid(T)) return true;
        }
        return false;
    }
    template <class T>
    bool IsWindowTop() const {
        Window* w = topWindow();
        return w && TypeOf(w) == typeid(T);
    }

private:
    static bool IsShowing(const Window* w);
    // The window's own class; here, since Window is only declared in this header.
    static const std::type_info& TypeOf(const Window* w);
    void PutOnTop(Window* win);
    // Keyboard focus moves among the top window's buttons only.
    void FocusTop() const;
    // Renumbers the stack: sibling order under the layer and depth follow the stack from the bottom.
    void Fresh();
};
