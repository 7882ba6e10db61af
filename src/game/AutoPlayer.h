#pragma once
// AutoPlayer: a bot that plays the memory game the way a child would, through the real input path. It
// looks at the screen (which window is on top, which cards are face up), decides where to tap in design
// coordinates and hands each tap to OnTap, which the app turns into a real press and release. On the
// main menu it taps a category, on a board it turns cards, on the pass window it taps "next", and it
// closes a full-screen ad after a look at it.
//
// Its memory is small and seeded: a card it has seen face up is remembered with `rememberChance`, so it
// makes a child's mistakes now and then and still finishes every board. Same seed, same game.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class KidGameWindow;
class PicData;

class AutoPlayer : public engine::Component {
public:
    // Receives every tap, in design coordinates (origin top left, y down).
    std::function<void(engine::Vec2)> OnTap;
    uint32_t seed = 1;
    float thinkSeconds = 0.6f;    // pause between two taps
    float rememberChance = 0.8f;  // chance that a card seen face up is remembered
    // Categories tapped on the main menu, one after another.
    std::vector<std::string> categories{"animal", "shape", "traffic", "food"};

    int tapsMade = 0;
    int boardsSeen = 0;

    // Puts a bot on a node of its own at the scene root.
    static AutoPlayer* Start(std::function<void(engine::Vec2)> onTap, uint32_t seed);

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool Think();
    bool PlayMenu();
    bool PlayBoard(KidGameWindow& game);
    bool PlayPass();
    bool TapNode(const engine::Node* node);
    void LookAtBoard(KidGameWindow& game);
    int Pick(const std::vector<int>& from);

    std::mt19937 rng_;
    double nextThink_ = 0;
    double passReadyAt_ = 0;
    double adSeenAt_ = -1;  // when the full-screen ad on screen was first seen, -1 for none
    size_t nextCategory_ = 0;
    std::map<int, int> memory_;             // card index -> picture number, for closed cards it saw
    std::vector<const PicData*> boardKey_;  // tells one deal from the next
};
