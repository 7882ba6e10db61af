/*
 * Turns the scene's canvases into one UiFrame per step and uses it for hit testing, change
 * detection and drawing. ProcessInput feeds events through it, Layout rebuilds it and stores its
 * fingerprint in layoutPrint_, and the draw calls paint it and store drawnPrint_, which
 * NeedsRedraw compares. FrameFor decides between reuse and rebuild by frameStale_ and frameScene_,
 * so code that moves nodes between steps has to leave the frame stale. Design and screen
 * coordinates are converted from the canvas scalers and screen_ directly, without needing a built
 * frame.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPainter.h"

namespace engine {

UiSystem& UiSystem::Get() {
    static UiSystem system;
    return system;
}

// The fallback renderer and frame_ have to exist before the body runs, because
// SetRenderer(nullptr) picks the one and calls ForgetBounds on the other. From then on textures_
// and texts_ are set, which Textures() and Texts() rely on.
UiSystem::UiSystem()
    : fallback_(std::make_unique<RecordingRenderer>()),
      frame_(std::make_unique<UiFrame>()),
      painter_(std::make_unique<UiPainter>()),
      focus_(std::make_unique<FocusNavigator>(*this)),
      events_(*this) {
    SetRenderer(nullptr);
}

UiSystem::~UiSystem() = default;

void UiSystem::SetRenderer(Renderer* r) {
    Renderer* next = r ? r : fallback_.get();
    // Naming the same renderer again keeps the caches and the generation; two nulls in a row both
    // resolve to the fallback and count as the same.
    if (next == renderer_ && textures_) return;
    // The caches hold textures of the old renderer: let them go before it does.
    texts_.reset();
    textures_.reset();
    renderer_ = next;
    textures_ = std::make_unique<TextureCache>(*renderer_);
    texts_ = std::make_unique<TextRenderer>(*renderer_);
    ++generation_;
    frame_->ForgetBounds();
    dirty_ = redrawAll_ = true;
}

TextureCache& UiSystem::Textures() {
    return *textures_;
}
TextRenderer& UiSystem::Texts() {
    return *texts_;
}

void UiSystem::SetScreenSize(Vec2 pixels) {
    // An empty size is ignored, so the last usable size stays in force and no scaler is asked to
    // fit zero pixels.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    if (pixels == screen_) return;
    screen_ = pixels;
    Input::SetScreenSize(pixels);
    dirty_ = redrawAll_ = true;
    // Invoked last, so a listener that reads ScreenSize() or Input already finds the new size.
    OnScreenSize.Invoke(pixels);
}

Scene* UiSystem::InputScene() const {
    return inputScene_ ? inputScene_ : Scene::Current();
}

void UiSystem::UpdateCanvas(Canvas& c) const {
    Node* n = c.node();
    if (!n || !c.IsRootCanvas()) return;
    const CanvasScaler* scaler = CanvasScaler::Of(*n);
    // Without a scaler one design unit is one pixel, so the design size is the screen size itself.
    Vec2 design = scaler ? scaler->DesignSizeFor(screen_) : screen_;
    float scale = scaler ? scaler->ScaleFactorFor(screen_) : 1.0f;
    c.SetScreenMapping(scale, design);
    // Read first: taking the rect to write marks the whole UI as changed.
    if (!n->HasRect() || n->rectOrNull()->sizeDelta != design) n->rect().sizeDelta = design;
}

void UiSystem::UpdateCanvases(Scene& scene) {
    for (Canvas* c : Canvas::Enabled())
        if (c->node() && c->node()->scene() == &scene) UpdateCanvas(*c);
}

UiFrame& UiSystem::FrameFor(Scene& scene, bool canvasesUpdated) {
    if (frameStale_ || frameScene_ != &scene) {
        // Layout passes canvasesUpdated because it has just sized the canvases itself; other
        // callers need them sized before Build reads their rects.
        if (!canvasesUpdated) UpdateCanvases(scene);
        frame_->Build(scene);
        frameScene_ = &scene;
        frameStale_ = false;
    }
    // Any use of the frame ends the hand-over from Layout to DrawChanged. Layout therefore sets
    // laidOut_ after its own call, and DrawChanged reads it before calling.
    laidOut_ = false;
    return *frame_;
}

Canvas* UiSystem::MainCanvas() const {
    Scene* scene = Scene::Current();
    Canvas* best = nullptr;
    bool bestScaled = false;
    for (Canvas* c : Canvas::Enabled()) {
        Node* n = c->node();
        if (!n || (scene && n->scene() != scene) || !n->activeInHierarchy() || !c->IsRootCanvas()) continue;
        bool scaled = CanvasScaler::Of(*n) != nullptr;
        // A scaler outranks sort order, and a tie keeps the canvas met first. With a plain canvas
        // at order 0 and scaled ones at 5 and 3, the 5 replaces the 0 and the 3 then replaces the
        // 5.
        if (!best || (scaled && !bestScaled) || (scaled == bestScaled && c->sortOrder < best->sortOrder)) {
            best = c;
            bestScaled = scaled;
        }
    }
    return best;
}

Vec2 UiSystem::DesignSize() const {
    Canvas* c = MainCanvas();
    const CanvasScaler* s = c ? CanvasScaler::Of(*c->node()) : nullptr;
    return s ? s->DesignSizeFor(screen_) : screen_;
}

float UiSystem::DesignScale() const {
    Canvas* c = MainCanvas();
    const CanvasScaler* s = c ? CanvasScaler::Of(*c->node()) : nullptr;
    return s ? s->ScaleFactorFor(screen_) : 1.0f;
}

Vec2 UiSystem::DesignToScreen(Vec2 design) const {
    return design * DesignScale();
}

Vec2 UiSystem::ScreenToDesign(Vec2 screen) const {
    float s = DesignScale();
    return s > 0 ? screen * (1.0f / s) : screen;
}

// Composes the matrix from the canvas down to the node, since each rect is resolved against its
// parent's size. It works from the node tree and screen_, so it also answers before the first
// Layout. For the canvas node itself the chain is empty and the result is the canvas matrix alone.
bool UiSystem::LocalToScreen(const Node& node, Affine2D& out) const {
    Canvas* root = Canvas::RootCanvasOf(&node);
    if (!root) return false;
    Node* top = root->node();
    const CanvasScaler* scaler = CanvasScaler::Of(*top);
    Vec2 design = scaler ? scaler->DesignSizeFor(screen_) : screen_;
    float scale = scaler ? scaler->ScaleFactorFor(screen_) : 1.0f;
    // Refreshed here because the screen size may have changed since the last canvas update;
    // DesignBounds also reads the scale factor right after this call.
    root->SetScreenMapping(scale, design);
    std::vector<const Node*> chain;
    for (const Node* n = &node; n && n != top; n = n->parent()) chain.push_back(n);
    Affine2D m = UiFrame::CanvasToPixels(*root);
    Vec2 size = design;
    bool hasRect = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Has to come before size is overwritten: this step needs the parent's size, the next one
        // needs this node's.
        m = m * UiFrame::LocalToParent(**it, size, hasRect);
        size = UiFrame::RectSize(**it, size, hasRect);
        hasRect = (*it)->HasRect();
    }
    out = m;
    return true;
}

bool UiSystem::ScreenToLocal(const Node& node, Vec2 screen, Vec2& local) const {
    Affine2D m;
    if (!LocalToScreen(node, m)) return false;
    // A node scaled to zero on an axis has a determinant of 0 and no inverse, so there is no local
    // point to give and local stays untouched.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

Rect UiSystem::DesignBounds(const Node& node) const {
    Affine2D m;
    if (!LocalToScreen(node, m)) return {0, 0, 0, 0};
    Rect px = Renderer::PixelBounds(node.LocalRect(), m);
    Canvas* root = Canvas::RootCanvasOf(&node);
    float s = root && root->scaleFactor() > 0 ? root->scaleFactor() : 1.0f;
    // Brings pixels back to design units: at a scale factor of 2, bounds 200 pixels wide become
    // 100 units.
    return {px.x / s, px.y / s, px.w / s, px.h / s};
}

void UiSystem::RaycastAll(Scene& scene, Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    FrameFor(scene).ForEachHit(screen, [&out](const UiDrawItem& item, int layer) {
        out.push_back(RaycastResult{item.node, item.graphic, layer});
        return true;
    });
}

void UiSystem::ProcessInput(Scene& scene) {
    inputScene_ = &scene;
    // Forces a rebuild at the first hit test, after which the events of this call can share that
    // frame until something marks it stale.
    frameStale_ = true;
    laidOut_ = false;
    if (Input::AnyEvent()) dirty_ = true;
    for (const PointerEvent& e : Input::PointerEvents()) {
        switch (e.phase) {
            case PointerPhase::Down:
                events_.PointerDown(e.id, e.position);
                break;
            case PointerPhase::Move:
                events_.PointerMove(e.id, e.position);
                break;
            case PointerPhase::Up:
                events_.PointerUp(e.id, e.position);
                break;
        }
    }
    Vec2 scroll = Input::ScrollDelta();
    if (scroll.x != 0 || scroll.y != 0) events_.Scroll(Input::PointerPosition(), scroll);
    focus_->Process(scene);
    events_.UpdateSelected();
    // Handlers may have moved, shown or hidden nodes, so the frame they were tested against must
    // not outlive this call.
    frameStale_ = true;
    inputScene_ = nullptr;
}

namespace {

struct LayoutEntry {
    int depth;
    Node* node;
    ContentSizeFitter* fitter;
    LayoutGroup* group;
};

int DepthOf(const Node* n) {
    int d = 0;
    for (; n; n = n->parent()) ++d;
    return d;
}

// Runs the enabled layout groups and size fitters of active nodes; a null scene or a null under
// leaves that filter out.
void RunLayout(Scene* scene, const Node* under) {
    std::vector<LayoutEntry> entries;
    auto wanted = [&](Node* n) {
        return n && (!scene || n->scene() == scene) && n->activeInHierarchy() &&
               (!under || n->IsChildOf(under));
    };
    for (LayoutGroup* g : LayoutGroup::Enabled())
        if (wanted(g->node())) entries.push_back({DepthOf(g->node()), g->node(), nullptr, g});
    for (ContentSizeFitter* f : ContentSizeFitter::Enabled())
        if (wanted(f->node())) entries.push_back({DepthOf(f->node()), f->node(), f, nullptr});
    if (entries.empty()) return;
    // Parents first; on one node the fitter sizes it before its group places the children.
    std::stable_sort(entries.begin(), entries.end(), [](const LayoutEntry& a, const LayoutEntry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.fitter && !b.fitter;
    });
    // A size fitted to children that are laid out further down settles in a second pass.
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        for (const LayoutEntry& e : entries) {
            // The call stands left of the || so that it runs even when changed is already true;
            // the other way round, entries after the first change would be skipped.
            if (e.fitter)
                changed = e.fitter->Fit() || changed;
            else
                changed = e.group->LayoutIfChanged() || changed;
        }
        if (!changed) break;
    }
}

}  // namespace

void UiSystem::LayoutSubtree(Node& node) {
    RunLayout(node.scene(), &node);
    // Rects may have moved, so neither a frame in use nor the one kept from Layout may be used
    // again.
    frameStale_ = true;
    laidOut_ = false;
}

// The order matters: canvases get their size first, groups and fitters work inside it, and the
// fingerprint is taken from a frame built after both.
void UiSystem::Layout(Scene& scene) {
    textures_->EndFrame();  // once a frame: rasters no one showed lately go
    UpdateCanvases(scene);
    RunLayout(&scene, nullptr);
    frameStale_ = true;
    // The focus hash is mixed in so that moving the focus alone also asks for a redraw.
    layoutPrint_ = FrameFor(scene, true).Fingerprint() ^ (focus_->Hash() * 31);
    frameStale_ = true;
    laidOut_ = true;
}

bool UiSystem::NeedsRedraw() const {
    return dirty_ || layoutPrint_ != drawnPrint_;
}

void UiSystem::Draw(Scene& scene, Renderer& r, const Color* background) {
    if (&r != renderer_) SetRenderer(&r);
    frameStale_ = true;
    UiFrame& f = FrameFor(scene);
    painter_->DrawAll(f, UiPainter::Tools{r, *textures_, *texts_, *focus_}, background);
    drewOnSchedule_ = false;
    texts_->EndFrame();
    // Taken after drawing: a label that drew at a stepped size asks for one more frame from here on.
    drawnPrint_ = f.Fingerprint() ^ (focus_->Hash() * 31);
    // Makes both prints equal, so NeedsRedraw stays false until input, SetDirty or a Layout with a
    // different fingerprint.
    layoutPrint_ = drawnPrint_;
    dirty_ = redrawAll_ = false;
    frameStale_ = true;
}

bool UiSystem::DrawChanged(Scene& scene, Renderer& r, Color background, std::vector<Rect>& shown) {
    // Comes before the redrawAll_ test because a new renderer sets that flag, and the painter must
    // then forget what it drew on the old one.
    if (&r != renderer_) SetRenderer(&r);
    if (redrawAll_) painter_->Forget();
    // Right after Layout (the app loop) the frame it built is still this frame's.
    frameStale_ = !laidOut_ || frameScene_ != &scene;
    UiFrame& f = FrameFor(scene);
    bool drew =
        painter_->DrawChanged(f, UiPainter::Tools{r, *textures_, *texts_, *focus_}, background, shown);
    drewOnSchedule_ = drew && painter_->ChangesWereScheduled();
    texts_->EndFrame();
    drawnPrint_ = f.Fingerprint() ^ (focus_->Hash() * 31);
    layoutPrint_ = drawnPrint_;
    dirty_ = redrawAll_ = false;
    frameStale_ = true;
    return drew;
}

void UiSystem::SetFocusRoot(Node* root) {
    focusRoot_ = root;
    // A null root means the whole UI, so the focus may stay where it is.
    if (Node* f = focus_->Focused(); f && root && !f->IsChildOf(root)) focus_->Clear();
}

Node* UiSystem::Focused() const {
    return focus_->Focused();
}
void UiSystem::SetFocused(Node* node) {
    focus_->SetFocused(node);
}

void UiSystem::Reset() {
    events_.Reset();
    focus_->Clear();
    focusRoot_.Reset();
    screen_ = {1920, 1080};
    Input::SetScreenSize(screen_);
    frameStale_ = true;
    // Dropped so that no pointer to a finished scene is kept. The renderer stays, and OnScreenSize
    // is not invoked for the size set above.
    frameScene_ = nullptr;
    inputScene_ = nullptr;
    laidOut_ = false;
    dirty_ = redrawAll_ = true;
    textures_->Clear();
    frame_->ForgetBounds();
}

}  // namespace engine
