/*
 * Collects the nodes a tap could click, moves the focus between them by direction and presses the
 * focused one with a made-up pointer event. Process drives this once a frame: pointer presses hide
 * the frame first, then arrows move it, then Enter or Space press. Moving and the check before a
 * press each build a fresh candidate list, so they follow what is on screen at that moment. Hiding
 * only clears visible_; focused_ keeps its node, but Focused() then returns null, which also stops
 * Draw, Hash and PressFocused.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusStart.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Vec2 Centre(const Rect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// A node without a Selectable counts as enabled.
bool Disabled(const Node* n) {
    const Selectable* s = n->GetComponent<Selectable>();
    return s && !s->IsInteractable();
}

size_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

}  // namespace

std::vector<FocusNavigator::Candidate> FocusNavigator::Candidates(Scene& scene) {
    std::vector<Candidate> out;
    UiFrame& frame = ui_.FrameFor(scene);
    Node* root = ui_.FocusRoot();
    Vec2 screen = ui_.ScreenSize();
    const Rect onScreen{0, 0, screen.x, screen.y};
    for (size_t li : frame.Order()) {
        const UiFrame::Layer& layer = frame.Layers()[li];
        for (size_t i = layer.begin; i < layer.end; ++i) {
            const UiDrawItem& item = frame.Items()[i];
            if (!item.graphic->raycastTarget || (root && !item.node->IsChildOf(root))) continue;
            // The node that answers the click may differ from the one with the graphic, so it is
            // tested against the root as well.
            Node* handler = EventSystem::GetEventHandler(item.node, PointerEventType::Click);
            if (!handler || (root && !handler->IsChildOf(root)) || Disabled(handler)) continue;
            // Several graphics can lead to one handler; it is listed once, by the first graphic
            // that gives it a visible box.
            if (std::any_of(out.begin(), out.end(),
                            [handler](const Candidate& c) { return c.node == handler; }))
                continue;
            Candidate c{handler, {}};
            Affine2D m;
            Rect local;
            // Prefers the handler's own rect; the graphic's box stands in when the handler has no
            // rect, no screen mapping or no area.
            if (FrameOf(*handler, m, local) && local.w > 0 && local.h > 0)
                c.pixels = Renderer::PixelBounds(local, m);
            else
                c.pixels = Renderer::PixelBounds(item.local, item.toPixels);
            // Clipping comes before any centre is taken, so a partly hidden object is tested at
            // the middle of its visible part: a button 100 wide at x = -40 keeps 0..60 and has its
            // centre at 30, not 10.
            if (item.clip >= 0) c.pixels = Renderer::Intersect(c.pixels, frame.Clips()[item.clip]);
            c.pixels = Renderer::Intersect(c.pixels, onScreen);
            if (c.pixels.w <= 0 || c.pixels.h <= 0) continue;
            out.push_back(c);
        }
    }
    // Only what a tap at its centre would reach: covered objects (under a blocker, behind a window) are out.
    std::vector<RaycastResult> hits;
    // Compares click handlers, not the nodes hit, so a label lying on its own button does not rule
    // the button out.
    std::erase_if(out, [&](const Candidate& c) {
        ui_.RaycastAll(scene, Centre(c.pixels), hits);
        return hits.empty() ||
               EventSystem::GetEventHandler(hits.front().node, PointerEventType::Click) != c.node;
    });
    return out;
}

// Callers may use m and local only when this returns true.
bool FocusNavigator::FrameOf(const Node& node, Affine2D& m, Rect& local) const {
    if (!node.HasRect() || !ui_.LocalToScreen(node, m)) return false;
    local = node.LocalRect();
    return true;
}

void FocusNavigator::Move(Scene& scene, Vec2 dir) {
    std::vector<Candidate> all = Candidates(scene);
    if (all.empty()) return;
    Node* cur = focused_.Get();
    auto it = std::find_if(all.begin(), all.end(), [cur](const Candidate& c) { return c.node == cur; });
    // With no visible focus among the candidates, the arrow only places the focus; its direction
    // is ignored.
    if (!visible_ || it == all.end()) {
        // Start at the top left, among the marked starting points when there are any: the top row first,
        // then the leftmost in it.
        auto first = std::min_element(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
            bool as = a.node->GetComponent<FocusStart>(), bs = b.node->GetComponent<FocusStart>();
            if (as != bs) return as;
            // Tops are compared in steps of 8 pixels so that slightly uneven objects share a row:
            // 100 and 103 both round to 13 and x decides, while 99 gives 12 and comes first.
            float ay = std::round(a.pixels.y / 8), by = std::round(b.pixels.y / 8);
            return ay != by ? ay < by : a.pixels.x < b.pixels.x;
        });
        focused_ = first->node;
        visible_ = true;
        return;
    }
    Vec2 from = Centre(it->pixels);
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : all) {
        if (c.node == cur) continue;
        Vec2 v = Centre(c.pixels) - from;
        float along = v.x * dir.x + v.y * dir.y;
        // Drops what lies beside or behind, and also an equal centre, which would make d2 zero
        // below.
        if (along <= 0) continue;
        // Nearer and straighter wins: the cosine of the angle over the distance.
        float d2 = v.x * v.x + v.y * v.y;
        // Going right, an object at (100, 0) scores 100/10000 = 0.01 and one at (60, 60) scores
        // 60/7200 = 0.0083, so the straight one wins though it is farther. On a tie the earlier
        // candidate stays.
        float score = along / d2;
        if (!best || score > bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    // With nothing in that direction the focus stays where it is; it does not wrap round.
    if (best) focused_ = best->node;
}

void FocusNavigator::PressFocused() {
    Node* n = Focused();
    if (!n || !n->activeInHierarchy()) return;
    PointerEventData d;
    d.pointerId = PointerEventData::kKeyboard;
    Affine2D m;
    Rect local;
    if (FrameOf(*n, m, local)) d.position = m.Apply({local.x + local.w * 0.5f, local.y + local.h * 0.5f});
    d.pressPosition = d.position;
    d.pointerCurrentRaycast = n;
    d.pointerPress = n;
    d.eligibleForClick = true;
    d.clickCount = 1;
    // A Down or Up handler may destroy the node, so the reference is tested again before each
    // later step.
    Ref<Node> keep(n);
    EventSystem::ExecuteHierarchy(n, PointerEventType::Down, d);
    if (keep) EventSystem::ExecuteHierarchy(keep.Get(), PointerEventType::Up, d);
    if (keep) EventSystem::Execute(keep.Get(), PointerEventType::Click, d);
}

void FocusNavigator::Process(Scene& scene) {
    for (const PointerEvent& e : Input::PointerEvents())
        if (e.phase == PointerPhase::Down) visible_ = false;
    if (Node* n = focused_.Get(); n && !n->activeInHierarchy()) visible_ = false;
    const std::pair<KeyCode, Vec2> arrows[] = {
        {KeyCode::Left, {-1, 0}}, {KeyCode::Right, {1, 0}}, {KeyCode::Up, {0, -1}}, {KeyCode::Down, {0, 1}}};
    // Arrows pressed in the same frame are applied one after another in the table's order, each
    // from where the last one left the focus.
    for (auto [key, dir] : arrows)
        if (Input::GetKeyDown(key)) Move(scene, dir);
    // Right after the screen changed a press is dropped, as a tap would be (EventSystem::Settle).
    if ((Input::GetKeyDown(KeyCode::Enter) || Input::GetKeyDown(KeyCode::Space)) &&
        !ui_.Events().IsSettling()) {
        // Only what a tap would reach now: a focus that another window or a blocker has covered since is
        // dropped rather than pressed.
        Node* n = Focused();
        // Without a visible focus the list stays empty, which saves the raycasts and ends in the
        // else branch.
        std::vector<Candidate> all = n ? Candidates(scene) : std::vector<Candidate>{};
        if (std::any_of(all.begin(), all.end(), [n](const Candidate& c) { return c.node == n; }))
            PressFocused();
        else
            visible_ = false;
    }
}

// The node is not checked against the candidates here; if it is not one of them, the next arrow
// restarts at the top left and Enter hides the frame.
void FocusNavigator::SetFocused(Node* node) {
    focused_ = node;
    visible_ = node != nullptr;
}

void FocusNavigator::Clear() {
    focused_.Reset();
    visible_ = false;
}

void FocusNavigator::Draw(Renderer& r) {
    Node* n = Focused();
    Affine2D m;
    Rect local;
    if (!n || !n->activeInHierarchy() || !FrameOf(*n, m, local)) return;
    // Dividing by the node's scale keeps the frame equally thick on screen: with frameWidth 5 and
    // 2 pixels per unit, w is 2.5 units. A node scaled to nothing draws no frame.
    float ppu = std::hypot(m.c, m.d);
    if (ppu <= 0) return;
    float unit = 1 / ppu;  // one pixel in the node's units
    float w = frameWidth * unit;
    Rect outer{local.x - 3 * w / 2, local.y - 3 * w / 2, local.w + 3 * w, local.h + 3 * w};
    Rect inner{local.x - w, local.y - w, local.w + 2 * w, local.h + 2 * w};
    // The shadow goes first so that the coloured frame lies over it.
    r.StrokeRoundedRect(outer, 14 * unit + w, w * 2, m, shadowColor);
    r.StrokeRoundedRect(inner, 14 * unit, w, m, frameColor);
}

size_t FocusNavigator::Hash() const {
    Node* n = Focused();
    Affine2D m;
    Rect local;
    if (!n || !n->activeInHierarchy() || !FrameOf(*n, m, local)) return 0;
    Rect px = Renderer::PixelBounds(local, m);
    // 0 means no frame is shown; the + 1 keeps a frame whose bounds are all zero apart from that.
    return Bits(px.x) * 31 + Bits(px.y) * 131 + Bits(px.w) * 7 + Bits(px.h) + 1;
}

}  // namespace engine
