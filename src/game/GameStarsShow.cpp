/*
 * Runs the star reveal as a chain of delayed calls: Play resets the row and schedules playAni, and
 * each playAni pops one star, then either schedules the next or reports the end. The index ci
 * keeps the position between calls, and value is the limit a star's rate is held against. stars
 * and tws run in parallel, so one index serves both.
 */
#include "game/GameStarsShow.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/window/UtilsNode.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<GameStarsShow>(
    "GameStarsShow", [](auto& t) { t.Field("stars", &GameStarsShow::stars); });
}  // namespace

void GameStarsShow::Play(float v) {
    value = v;
    // A step still pending from an earlier Play would otherwise pop a star in this run.
    CancelInvoke("playAni");
    ci = 0;
    if (tws.empty()) BuildTweens();
    for (auto& t : tws) UtilsUI::UnDisableTween(t.Get());
    for (auto& star : stars) {
        if (!star) continue;
        star->Close();
        star->node()->SetLocalScale({1, 1, 1});
    }
    engine::Ref<GameStarsShow> self(this);
    Invoke("playAni", kFirstDelay, [self] {
        if (self) self->playAni();
    });
}

void GameStarsShow::playAni() {
    const int count = static_cast<int>(tws.size());
    if (ci < 0 || ci >= count) {
        if (OnAniEnd) OnAniEnd();  // nothing (more) to pop in: the window must still uncover its buttons
        return;
    }
    const size_t at = static_cast<size_t>(ci);
    UtilsUI::PlayTween(tws[at].Get(), false);
    if (at < stars.size() && stars[at]) stars[at]->Open();
    ++ci;
    const size_t next = static_cast<size_t>(ci);
    // With rates 0, 0.4 and 0.7 and a value of 0.5, stars pop at 0.5 and 1.5 s; the second call
    // ends the run because 0.7 exceeds 0.5.
    if (ci < count && next < stars.size() && stars[next] && stars[next]->openValueRate <= value) {
        engine::Ref<GameStarsShow> self(this);
        Invoke("playAni", kGap, [self] {
            if (self) self->playAni();
        });
    } else if (OnAniEnd) {
        OnAniEnd();
    }
}

// A star without a pop tween of its own gets a plain one: from nothing to full size.
void GameStarsShow::BuildTweens() {
    tws.clear();
    for (auto& star : stars) {
        engine::Node* n = star ? star->node() : nullptr;
        engine::TweenScale* t = n ? n->GetComponent<engine::TweenScale>() : nullptr;
        if (n && !t) {
            t = UtilsNode::MayComponent<engine::TweenScale>(n);
            t->from = {0, 0, 0};
            t->to = {1, 1, 1};
            t->duration = 0.35f;
            t->method = engine::EaseType::BackOut;
            t->SetEnabled(false);
        }
        // Pushed even when null, for an empty slot, so that tws keeps the indexes of stars.
        tws.push_back(t);
    }
}
