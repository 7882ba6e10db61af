#pragma once
// ZelSpriteAnimationResources: plays numbered frames from the resources on an image at `Fps` frames a
// second, on the fixed time step (a game element). Frame n is the object template at `resources_path`
// followed by n padded with zeros to at least `IntPos` digits (an IntPos of 0 or less counts as 1):
//
//   { "type": "ZelSpriteAnimationResources", "resources_path": "Sprite/12/0", "IntPos": 2, "Fps": 12 }
//   frame 3 → "Sprite/12/003", frame 10 → "Sprite/12/010"
//
// The sequence ends at the first number without a frame: OnPlayCompeleted is called (once per step) and
// the animation either stops on its last frame or, with IsLoop, shows frame 0 again (and stops if there is
// no frame 0 either). Without a frame 0 there is no sequence: it ends after the first frame period. A step
// that covers several frame periods skips frames without showing them, but a gap among the skipped ones still
// ends the sequence there. Frames are looked up once for the life of the process (SpriteFrameCache), so later
// passes load nothing.
#include <functional>
#include <string>

#include "data/GameElement.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

class ZelSpriteAnimationResources : public GameElement {
public:
    std::function<void()> OnPlayCompeleted;
    std::string resources_path;
    int StartIndex = 0;  // not read: playing always starts at frame 0
    int IntPos = 2;
    int Fps = 30;
    bool IsPlayOnStart = true;
    bool IsLoop = false;
    engine::Ref<engine::Image> sprite;

    int curIndex = 0;
    float delta = 1.0f / 30;
    bool isPlaying = false;
    float curDelta = 0;
    bool isChange = false;

    void Reset();
    void ResetAndPlay();

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Start() override;
    void DoFixedUpdate() override;

private:
    // Shows frame curIndex; false when there is no such frame.
    bool SetSprite();
    bool HasFrame(int index) const;
    // The first number in [from, to] without a frame, or `to` + 1 when all are there.
    int FirstMissing(int from, int to) const;
    // A frame after the end is a gap in the folder: said once per sequence.
    void ReportGap(int missing) const;
};
