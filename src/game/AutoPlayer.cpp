#include "game/AutoPlayer.h"

#include "engine/scene/DumpWriter.h"
#include "engine/scene/Scene.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/KidGameWindow.h"
#include "game/KidMainWindow.h"
#include "game/PassWindow.h"
#include "ui/window/WindowManager.h"

namespace {
// Long enough for the buttons or cards of a fresh screen to finish popping in.
constexpr double kSettleSeconds = 1.0;
// How long it looks at its stars before it taps "next".
constexpr double kAdmireSeconds = 1.2;
// How long it looks at a full-screen ad before it closes it.
constexpr double kAdLookSeconds = 2.0;
}  // namespace

AutoPlayer* AutoPlayer::Start(std::function<void(engine::Vec2)> onTap, uint32_t seed) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::Node* n = scene->CreateNode("AutoPlayer");
    n->dontDestroyOnLoad = true;
    auto* bot = n->AddComponent<AutoPlayer>();
    bot->OnTap = std::move(onTap);
    bot->seed = seed;
    bot->rng_.seed(seed);
    return bot;
}

void AutoPlayer::Awake() {
    rng_.seed(seed);
    nextThink_ = engine::Time::time() + kSettleSeconds;
}

void AutoPlayer::Update() {
    if (engine::Time::time() < nextThink_) {
        engine::Pacing::WantFrameWithin(nextThink_ - engine::Time::time());
        return;
    }
    if (Think()) {
        ++tapsMade;
        nextThink_ = engine::Time::time() + thinkSeconds;
    } else {
        nextThink_ = engine::Time::time() + 0.1;  // nothing to do yet: look again soon
    }
    engine::Pacing::WantFrameWithin(nextThink_ - engine::Time::time());  // a resting loop wakes for it
}

bool AutoPlayer::Think() {
    // A full-screen test ad covers everything: a look at it, then close it, as a person would.
    if (engine::Scene* scene = engine::Scene::Current()) {
        for (const char* path : {"Interstitial Ad/view/panel/close", "Rewarded Ad/view/panel/close"}) {
            const engine::Node* close = scene->Find(path);
            if (!close || !close->activeInHierarchy()) continue;
            if (adSeenAt_ < 0) adSeenAt_ = engine::Time::time();
            if (engine::Time::time() < adSeenAt_ + kAdLookSeconds || !TapNode(close)) return false;
            adSeenAt_ = -1;
            nextThink_ = engine::Time::time() + kSettleSeconds;
            return true;
        }
    }
    Window* top = WindowManager::inst().topWindow();
    if (!top) return false;
    if (dynamic_cast<PassWindow*>(top)) return PlayPass();
    if (auto* game = dynamic_cast<KidGameWindow*>(top)) return PlayBoard(*game);
    if (dynamic_cast<KidMainWindow*>(top)) return PlayMenu();
    return false;
}

bool AutoPlayer::PlayMenu() {
    if (categories.empty()) return false;
    KidMainWindow* menu = KidMainWindow::inst();
    if (!menu) return false;
    std::string cat = categories[nextCategory_ % categories.size()];
    if (cat.empty()) return false;
    cat[0] = static_cast<char>(cat[0] - 'a' + 'A');
    const std::string name = "btn" + cat;
    if (!TapNode(menu->node()->Find("games/" + name + "/" + name))) return false;
    ++nextCategory_;
    nextThink_ = engine::Time::time() + kSettleSeconds;  // let the board deal and pop in
    return true;
}

bool AutoPlayer::PlayPass() {
    PassWindow* pass = PassWindow::inst();
    if (!pass) return false;
    engine::Node* cover = pass->node()->Find("top");
    if (cover && cover->activeInHierarchy()) {  // stars still popping in
        passReadyAt_ = engine::Time::time() + kAdmireSeconds;
        return false;
    }
    if (engine::Time::time() < passReadyAt_) return false;  // a look at the stars first
    if (!TapNode(pass->node()->Find("tw/btnNext"))) return false;
    nextThink_ = engine::Time::time() + kSettleSeconds;
    return true;
}

// Remembers what the face-up cards show (a child sees them while they are open), and forgets the board
// when a new one was dealt.
void AutoPlayer::LookAtBoard(KidGameWindow& game) {
    ListView* list = game.curList.Get();
    std::vector<const PicData*> key;
    for (int i = 0; list && list->GetListItem(i); ++i) {
        auto* card = list->GetItem<PicListItem>(i);
        key.push_back(card ? card->pd.get() : nullptr);
    }
    if (key != boardKey_) {
        boardKey_ = std::move(key);
        memory_.clear();
        ++boardsSeen;
    }
    std::uniform_real_distribution<float> chance(0, 1);
    for (int i = 0; list && list->GetListItem(i); ++i) {
        auto* card = list->GetItem<PicListItem>(i);
        if (!card || !card->pd || !card->isOpen) continue;
        const bool faceShown = card->forward && card->forward->activeSelf();
        if (faceShown && !memory_.count(i) && chance(rng_) < rememberChance) memory_[i] = card->pd->index;
    }
}

bool AutoPlayer::PlayBoard(KidGameWindow& game) {
    if (game.IsComparing()) return false;
    ListView* list = game.curList.Get();
    if (!list) return false;
    LookAtBoard(game);

    std::vector<int> closed, unknown;
    for (int i = 0; list->GetListItem(i); ++i) {
        auto* card = list->GetItem<PicListItem>(i);
        if (!card || card->isOpen) continue;
        closed.push_back(i);
        if (!memory_.count(i)) unknown.push_back(i);
    }
    if (closed.empty()) return false;

    int target = -1;
    if (game.prevIndex >= 0) {
        auto* first = list->GetItem<PicListItem>(game.prevIndex);
        if (!first || !first->pd) return false;
        if (!first->forward || !first->forward->activeSelf()) return false;  // wait until it shows
        const int picture = first->pd->index;
        for (int i : closed)
            if (i != game.prevIndex && memory_.count(i) && memory_[i] == picture) target = i;
    } else {
        // A pair it remembers among the closed cards comes first.
        std::map<int, int> seenOnce;
        for (int i : closed) {
            auto it = memory_.find(i);
            if (it == memory_.end()) continue;
            if (seenOnce.count(it->second)) {
                target = seenOnce[it->second];
                break;
            }
            seenOnce[it->second] = i;
        }
    }
    if (target < 0) target = Pick(unknown.empty() ? closed : unknown);
    if (target == game.prevIndex) target = Pick(closed);
    auto* card = list->GetItem<PicListItem>(target);
    memory_.erase(target);
    return card && TapNode(card->node());
}

int AutoPlayer::Pick(const std::vector<int>& from) {
    if (from.empty()) return -1;
    std::uniform_int_distribution<size_t> d(0, from.size() - 1);
    return from[d(rng_)];
}

bool AutoPlayer::TapNode(const engine::Node* node) {
    if (!node || !node->activeInHierarchy() || !OnTap) return false;
    engine::Rect r = engine::UiSystem::Get().DesignBounds(*node);
    if (r.w <= 0 || r.h <= 0) return false;
    OnTap({r.x + r.w / 2, r.y + r.h / 2});
    return true;
}

void AutoPlayer::DumpState(engine::DumpWriter& out) const {
    out.Field("taps", tapsMade);
    out.Field("boards", boardsSeen);
    out.Field("remembered", static_cast<int>(memory_.size()));
}
