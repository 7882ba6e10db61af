#pragma once
// ShowFPS: a frame-rate counter for development. Every UpdateInterval seconds it takes the frames counted
// since the last reading, divided by the time they took and cut to a whole number, and shows "FPS:" and that
// number in red at 40 units, in the box x 100, y 100, 200 x 200 from the top left of the UI root, above
// everything. Offered to games on this framework; Tinsu does not create it. Main thread only.
#include <cstdint>

#include "core/SingerMonoObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class ShowFPS : public SingerMonoObject<ShowFPS> {
public:
    float UpdateInterval = 0.5f;
    float _lastInterval = 0;
    int32_t _frames = 0;
    float _fps = 0;
    float curTime = 0;
    engine::Ref<engine::Text> bb;  // the label

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
};
