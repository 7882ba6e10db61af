#pragma once
// ZelSpriteAnimation: plays the pictures of `sps` one after another on an image at `Fps` frames a
// second, on the fixed time step (a game element: only while its game, if it has one, is playing).
//
//   { "type": "ZelSpriteAnimation", "sps": ["fx/star0", "fx/star1", "fx/star2"], "Fps": 12, "IsLoop": true }
//
// Past the last frame it calls OnPlayCompeleted and either stops on the last frame or, with IsLoop,
// starts again at frame 0. One step that covers several frame periods past the end calls it once for
// each of them. It starts on its first frame when IsPlayOnStart. An Fps of 0 or less never advances (said
// once). `sprite` is the node's own Image (added when missing) unless the template names another.
#include <functional>
#include <string>
#include <vector>

#include "data/GameElement.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

class ZelSpriteAnimation : public GameElement {
public:
    std::function<void()> OnPlayCompeleted;
    std::vector<std::string> sps;  // resource paths of the frames' pictures
    int Fps = 30;
    bool IsPlayOnStart = true;
    bool IsLoop = false;
    engine::Ref<engine::Image> sprite;

    int curIndex = 0;
    float delta = 1.0f / 30;
    bool isPlaying = false;
    float curDelta = 0;
    bool isChange = false;
    int length = 0;

    void Reset();
    void ResetAndPlay();

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Start() override;
    void DoFixedUpdate() override;

private:
    void Show(int index);
};
