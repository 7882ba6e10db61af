#pragma once
// UiSystem: the UI toolkit's per-frame work, called by the app loop, plus the mapping between screen
// pixels and design coordinates (the UI root's space, origin top left, y down).
//
// One frame, in order (the app loop):
//   poll SDL events → Input::HandleEvent(e) for each → Input::BeginFrame()
//   ui.SetScreenSize(output pixels) → ui.ProcessInput(scene)        pointer and keys to the widgets
//   scene.TickFrame() → ui.Layout(scene)                             layout groups, canvas sizes
//   if (ui.NeedsRedraw()) { renderer.Clear(...); ui.Draw(scene, renderer); renderer.Present(); }
//   scene.EndFrame()
// or, on a target that keeps its pixels, DrawChanged instead of Clear and Draw: it draws only the rects
// that changed since the last frame drawn, and PresentRects shows just those.
//
// Drawing: every active root Canvas under the scene root, by sort order, each in node order (a parent
// before its children, later siblings on top); then the keyboard focus frame. Hit testing walks the same
// list backwards, so what is drawn on top is hit first; clipped-away parts are neither drawn nor hit.
//
// NeedsRedraw compares a fingerprint of what would be drawn (placements, colours, texts, pictures,
// clips, what is active) with the one last drawn, and is also true after input, so an idle menu costs
// no drawing; a moving tween changes the fingerprint every frame. On a software renderer, what an opaque
// picture drawn later hides completely is not drawn at all (UiPainter).
//
// Keyboard: arrows move a visible focus frame between the objects that take clicks (buttons, toggles,
// cards, click components) under the focus root (SetFocusRoot: the window framework names the top
// window's node; default the whole UI), taking only those a tap at their centre would reach; Enter or
// Space presses the focused one (Down, Up, Click). The Back key is Input::GetKeyDown(KeyCode::Back).
// Main thread only.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Scene;
class Node;
class Canvas;
class TextureCache;
class TextRenderer;
class UiFrame;
class UiPainter;
class FocusNavigator;

class UiSystem {
public:
    static UiSystem& Get();
    ~UiSystem();

    // The renderer the UI draws with; also creates the TextureCache and TextRenderer it owns. Null goes
    // back to an internal recording renderer (nothing drawn, texts still measured).
    void SetRenderer(Renderer* r);
    // Output size in pixels; call every frame (a change re-lays the canvases out).
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return screen_; }
    // Called with the new size whenever the output size changes (a resized window, full screen).
    CallbackList<Vec2> OnScreenSize;

    void ProcessInput(Scene& scene);
    void Layout(Scene& scene);
    // Draws everything; with a `background` it first clears to it, except where an opaque picture will be
    // drawn over all of it.
    void Draw(Scene& scene, Renderer& r, const Color* background = nullptr);
    // Draws only what changed since the last frame drawn (everything when it must, clearing to
    // `background`), on a target that keeps its pixels; the pixel rects drawn are left in `shown`.
    // False when nothing needed drawing.
    bool DrawChanged(Scene& scene, Renderer& r, Color background, std::vector<Rect>& shown);
    bool NeedsRedraw() const;
    // The last DrawChanged drew only changes that stepped animations announced (Pacing::ChangedOnSchedule),
    // so the loop may rest until their next step instead of drawing the next frame at once.
    bool DrewOnSchedule() const { return drewOnSchedule_; }
    // Forces the next NeedsRedraw to be true, and the next DrawChanged to draw everything.
    void SetDirty() { dirty_ = redrawAll_ = true; }

    Vec2 DesignToScreen(Vec2 design) const;
    Vec2 ScreenToDesign(Vec2 screen) const;
    // The node's on-screen axis-aligned bounds in design coordinates ({0, 0, 0, 0} outside any canvas).
    Rect DesignBounds(const Node& node) const;
    // The design size of the main canvas (the first root canvas, by sort order, that has a scaler; else the
    // first root canvas; the screen size when there is none).
    Vec2 DesignSize() const;
    // Pixels per design unit of the main canvas.
    float DesignScale() const;
    // The matrix from a node's local space (y up) to screen pixels; false outside any canvas.
    bool LocalToScreen(const Node& node, Affine2D& out) const;
    // A screen point in a node's local space (y up, relative to its pivot); false outside any canvas.
    bool ScreenToLocal(const Node& node, Vec2 screen, Vec2& local) const;

    // Every raycast-target graphic under a screen point, topmost first (as of the last built frame, which
    // ProcessInput and Draw rebuild), honouring clips.
    void RaycastAll(Scene& scene, Vec2 screen, std::vector<RaycastResult>& out);
    EventSystem& Events() { return events_; }
    // The scene pointer events go to: the one being processed, else Scene::Current().
    Scene* InputScene() const;

    // Keyboard focus.
    // A focus left outside the new root (on a window now covered) is dropped, so Enter cannot press it.
    void SetFocusRoot(Node* root);
    Node* FocusRoot() const { return focusRoot_.Get(); }
    // The focused object, while the focus frame shows (after an arrow key, until the next tap).
    Node* Focused() const;
    void SetFocused(Node* node);
    FocusNavigator& Focus() { return *focus_; }

    // Sets a root canvas's design size and scale for the present screen (its rect too). Done every frame
    // for every root canvas, and at once when a canvas is enabled, so that a window's start-up code
    // already sees its final sizes.
    void UpdateCanvas(Canvas& canvas) const;

    // Lays out the layout groups and size fitters of a subtree now (ScrollRect::Rebuild).
    void LayoutSubtree(Node& node);

    TextureCache& Textures();
    TextRenderer& Texts();
    // Counts up whenever the renderer changes: rendered blocks of an older generation are stale.
    int RendererGeneration() const { return generation_; }

    // Back to a fresh state (tests): no pointers, focus or selection; screen 1920 x 1080.
    void Reset();

private:
    friend class EventSystem;
    friend class FocusNavigator;
    UiSystem();
    void UpdateCanvases(Scene& scene);
    UiFrame& FrameFor(Scene& scene, bool canvasesUpdated = false);
    Canvas* MainCanvas() const;

    Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> fallback_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> texts_;
    int generation_ = 0;
    Vec2 screen_{1920, 1080};
    std::unique_ptr<UiFrame> frame_;
    std::unique_ptr<UiPainter> painter_;
    Scene* frameScene_ = nullptr;
    bool frameStale_ = true;  // the frame is only reused inside one ProcessInput, Layout or Draw
    bool laidOut_ = false;    // ... and by a DrawChanged right after Layout, with nothing in between
    Scene* inputScene_ = nullptr;
    size_t layoutPrint_ = 0;
    size_t drawnPrint_ = 1;
    bool dirty_ = true;      // NeedsRedraw is true
    bool redrawAll_ = true;  // and not just the parts that changed
    bool drewOnSchedule_ = false;
    std::unique_ptr<FocusNavigator> focus_;
    EventSystem events_;
    Ref<Node> focusRoot_;
};

}  // namespace engine
