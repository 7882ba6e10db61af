/*
 * Plays the running game with seeded random input and checks its rules after every frame. Update
 * makes the input through the hooks, and LateUpdate then checks the window stack, the cards on the
 * board and the size of the scene. Every random choice draws from the one generator, so adding,
 * removing or reordering a draw changes the whole run that a seed gives. The text in failure is
 * the shared stop flag: once it is set, both input and checks end.
 */
#include "game/Soak.h"

#include <set>

#include "engine/device/Quit.h"
#include "engine/log/Log.h"
#include "engine/scene/DumpWriter.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"
#include "game/KidGameWindow.h"
#include "game/KidMainWindow.h"
#include "game/PassWindow.h"
#include "ui/window/WindowManager.h"

namespace {

// Counts n itself and everything below it, so a leaf gives 1 and a node with two leaves gives 3.
size_t CountNodes(const engine::Node& n) {
    size_t count = 1;
    for (size_t i = 0; i < n.ChildCount(); ++i) count += CountNodes(*n.GetChild(i));
    return count;
}

// Searches from the front of the stack, where Check expects the main menu, so the lowest window of
// type T wins. A destroyed window casts to null and is passed over.
template <class T>
T* InStack() {
    for (const auto& ref : WindowManager::inst().windows)
        if (auto* w = dynamic_cast<T*>(ref.Get())) return w;
    return nullptr;
}

// Accepts a null window or one without a node, so a failure message can be built for either.
std::string NameOf(const Window* w) {
    return w && w->node() ? w->node()->name() : std::string("(gone)");
}

}  // namespace

// Returns null when there is no current scene; otherwise the new node keeps the soak across scene
// changes.
Soak* Soak::Start(Hooks hooks, long long frames, uint32_t seed) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::Node* n = scene->CreateNode("Soak");
    n->dontDestroyOnLoad = true;
    auto* soak = n->AddComponent<Soak>();
    soak->hooks = std::move(hooks);
    soak->frames = frames;
    soak->seed = seed;
    // Awake seeds too, but if it runs inside AddComponent it still sees the default seed. Seeding
    // here makes the caller's seed hold in either order.
    soak->rng_.seed(seed);
    return soak;
}

void Soak::Awake() {
    rng_.seed(seed);
}

engine::Vec2 Soak::RandomPoint() {
    engine::Vec2 design = engine::UiSystem::Get().DesignSize();
    std::uniform_real_distribution<float> x(0, design.x), y(0, design.y);
    // Braces evaluate left to right, so x is drawn before y and a seed keeps giving the same
    // points.
    return {x(rng_), y(rng_)};
}

// The middle of a random part of the top window that answers the pointer (its buttons, cards, tabs), so
// every window's buttons get pressed, whatever windows there are; a random place when it has none.
engine::Vec2 Soak::AimedPoint() {
    Window* top = WindowManager::inst().topWindow();
    std::vector<engine::PointerHandler*> handlers;
    if (top && top->node()) top->node()->GetComponentsInChildren(handlers);
    std::vector<engine::Rect> targets;
    for (engine::PointerHandler* h : handlers) {
        // The handler interface gives no node, so it is cast across to Component; handlers without
        // a node or a rectangle cannot be aimed at.
        auto* c = dynamic_cast<engine::Component*>(h);
        if (!c || !c->node() || !c->node()->HasRect()) continue;
        engine::Rect b = engine::UiSystem::Get().DesignBounds(*c->node());
        if (b.w > 0 && b.h > 0) targets.push_back(b);
    }
    if (targets.empty()) return RandomPoint();
    // The list is not empty here, so size() - 1 cannot wrap around.
    const engine::Rect& b = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(rng_)];
    return {b.x + b.w / 2, b.y + b.h / 2};
}

void Soak::Update() {
    if (failure.empty()) Act();
}

// One input change a frame at most, so a press and its release always fall in different frames.
void Soak::Act() {
    // A drag owns its frames until it ends. With 3 frames left, two frames move the pointer and
    // the third adds the last step and releases there.
    if (dragFramesLeft_ > 0) {
        dragAt_ = dragAt_ + dragStep_;
        if (--dragFramesLeft_ == 0) {
            if (hooks.pointer) hooks.pointer(dragAt_, false);
        } else if (hooks.drag) {
            hooks.drag(dragAt_);
        }
        return;
    }
    // Releases a tap one frame after its press, at the same point, which dragAt_ still holds.
    if (pressed_) {
        pressed_ = false;
        if (hooks.pointer) hooks.pointer(dragAt_, false);
        return;
    }
    // Rolled only on frames with no press or drag under way. Of 1000 values, 0 to 39 tap (half of
    // them aimed), 40 to 45 drag, 46 to 51 press a key, and the other 948 do nothing.
    std::uniform_int_distribution<int> roll(0, 999);
    int r = roll(rng_);
    if (r < 40) {  // a tap somewhere, or on something of the top window that takes taps
        dragAt_ = r < 20 ? RandomPoint() : AimedPoint();
        if (hooks.pointer) hooks.pointer(dragAt_, true);
        pressed_ = true;
        ++taps;
    } else if (r < 46) {  // a drag across part of the screen
        dragAt_ = RandomPoint();
        engine::Vec2 to = RandomPoint();
        // At least 2 frames, so one move always falls between the press and the release.
        dragFramesLeft_ = std::uniform_int_distribution<int>(2, 30)(rng_);
        // Equal steps that add up to the whole way: 300 units over 10 frames move 30 a frame.
        dragStep_ = (to - dragAt_) * (1.0f / float(dragFramesLeft_));
        if (hooks.pointer) hooks.pointer(dragAt_, true);
        ++drags;
    } else if (r < 52) {  // a key; Back only over the main menu, since on the menu it leaves the game
        static const engine::KeyCode kKeys[] = {
            engine::KeyCode::Left,  engine::KeyCode::Right, engine::KeyCode::Up,  engine::KeyCode::Down,
            engine::KeyCode::Enter, engine::KeyCode::Space, engine::KeyCode::Tab, engine::KeyCode::Back};
        engine::KeyCode k = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng_)];
        // A refused Back is not replaced by another key and not counted; the frame passes without
        // input.
        if (k == engine::KeyCode::Back && WindowManager::inst().WindowCount() < 2) return;
        if (hooks.key) hooks.key(k);
        ++keys;
    }
}

void Soak::LateUpdate() {
    if (!failure.empty()) return;
    Check();
    ++framesChecked;
    // Equality writes the summary once, although checking goes on afterwards. With frames at 0 it
    // is never written, since the count is already 1 here.
    if (failure.empty() && framesChecked == frames)
        engine::Log::Info("soak: " + std::to_string(framesChecked) + " frames clean (" +
                          std::to_string(taps) + " taps, " + std::to_string(drags) + " drags, " +
                          std::to_string(keys) + " keys; at most " + std::to_string(peakNodes) + " nodes)");
}

void Soak::Check() {
    WindowManager& wm = WindowManager::inst();
    std::set<const Window*> seen;
    for (const auto& ref : wm.windows) {
        const Window* w = ref.Get();
        if (!w) return Fail("a destroyed window is in the window stack");
        if (!seen.insert(w).second) return Fail("window \"" + NameOf(w) + "\" is in the window stack twice");
    }
    // An empty stack passes; the rule holds only once some window is open.
    if (!wm.windows.empty() && !dynamic_cast<KidMainWindow*>(wm.windows.front().Get()))
        return Fail("the main menu is not at the bottom of the window stack (\"" +
                    NameOf(wm.windows.front().Get()) + "\" is)");
    CheckBoard();
    // CheckBoard reports only through failure. Without this return a node count over the limit
    // would overwrite the first broken rule.
    if (!failure.empty()) return;
    size_t nodes = CountNodes(*engine::Scene::Current()->Root());
    peakNodes = std::max(peakNodes, nodes);
    if (nodes > kMaxNodes)
        Fail(std::to_string(nodes) + " nodes in the scene, more than " + std::to_string(kMaxNodes));
}

void Soak::CheckBoard() {
    KidGameWindow* game = InStack<KidGameWindow>();
    PassWindow* pass = InStack<PassWindow>();
    // A pass window with no game window in the stack also breaks the rule, reported as 0 of 0
    // pairs.
    if (pass && pass->isShowing && (!game || game->twain < game->picPairs))
        return Fail("the pass window shows over an unfinished board (" +
                    std::to_string(game ? game->twain : 0) + " of " +
                    std::to_string(game ? game->picPairs : 0) + " pairs)");
    ListView* list = game && game->isShowing ? game->curList.Get() : nullptr;
    if (!list || game->IsComparing()) {
        // Forgetting all times while a compare runs, or while no board shows, makes the grace
        // period start only afterwards.
        openSince_.clear();
        return;
    }
    const long long now = engine::Time::frameCount();
    // Collects only the cards that are still open alone in this frame. It replaces openSince_ at
    // the end, so a card that closed meanwhile starts again from zero.
    std::map<const void*, long long> still;
    std::map<int, int> openPictures;  // picture number -> open cards showing it
    // The open cards must all be counted before any is judged, since a card's pair may come later
    // in the list. The list ends at the first index without an item.
    for (int i = 0; list->GetListItem(i); ++i) {
        auto* card = list->GetItem<PicListItem>(i);
        if (card && card->isOpen && card->pd) ++openPictures[card->pd->index];
    }
    for (int i = 0; list->GetListItem(i); ++i) {
        auto* card = list->GetItem<PicListItem>(i);
        // The card at prevIndex is exempt and gets no time entry, so its wait starts only once
        // prevIndex has moved off it.
        if (!card || !card->isOpen || !card->pd || i == game->prevIndex) continue;
        if (openPictures[card->pd->index] >= 2) continue;  // its pair was found
        // A card seen for the first time starts at now, with a wait of 0. First seen on frame
        // 1000, it still passes on frame 1120 and fails on 1121.
        auto it = openSince_.find(card);
        long long since = it == openSince_.end() ? now : it->second;
        if (now - since > kCardGraceFrames)
            return Fail("card " + std::to_string(i) + " stayed open " + std::to_string(now - since) +
                        " frames after its compare without its pair");
        still[card] = since;
    }
    openSince_ = std::move(still);
}

// The reason must not be empty, because an empty failure means that no rule is broken. Quitting is
// only requested here, so the callers still return by themselves.
void Soak::Fail(const std::string& why) {
    failure = why;
    engine::Log::Error("soak: frame " + std::to_string(engine::Time::frameCount()) + ": " + why);
    engine::Quit::RequestQuit(kExitCode);
}

void Soak::DumpState(engine::DumpWriter& out) const {
    out.Field("frames", framesChecked);
    out.Field("taps", taps);
    out.Field("drags", drags);
    out.Field("keys", keys);
    out.Field("failure", failure);
}
