#pragma once
// FocusNavigator: keyboard focus for UiSystem. The arrow keys move a visible frame between the objects a
// tap could click (the click handlers of the raycast-target graphics under the focus root whose centre a tap
// would reach, skipping widgets that are not interactable); Enter or Space press the focused one as a tap
// would (Down, Up, Click). A tap with the pointer hides the frame. The first arrow press focuses the
// object nearest the top left, among those marked FocusStart when any is on screen.
#include <cstddef>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;
class Renderer;
class Scene;
class UiSystem;

class FocusNavigator {
public:
    explicit FocusNavigator(UiSystem& ui) : ui_(ui) {}

    struct Candidate {
        Node* node = nullptr;
        Rect pixels;  // on-screen bounds
    };
    // The objects the arrows move between now.
    std::vector<Candidate> Candidates(Scene& scene);
    // Arrow keys and Enter/Space of this frame (Input).
    void Process(Scene& scene);
    // Moves the focus one step; direction in screen space (x right, y down).
    void Move(Scene& scene, Vec2 direction);
    void PressFocused();

    Node* Focused() const { return visible_ ? focused_.Get() : nullptr; }
    void SetFocused(Node* node);
    void Clear();

    void Draw(Renderer& r);
    size_t Hash() const;

    Color frameColor{1.0f, 0.70f, 0.0f, 1};
    Color shadowColor{0.1f, 0.1f, 0.1f, 0.8f};
    float frameWidth = 5;  // pixels

private:
    bool FrameOf(const Node& node, Affine2D& m, Rect& local) const;

    UiSystem& ui_;
    Ref<Node> focused_;
    bool visible_ = false;
};

}  // namespace engine
