#pragma once
// CutDown2: a count-up timer with a callback on every step, one per whole second and one on completion.
// The last one created is reachable as CutDown2::inst(). It counts whatever the state of a linked game.
#include <functional>

#include "engine/scene/Ref.h"
#include "data/GameElement.h"

class CutDown2 : public GameElement {
public:
    using HeartBeat = std::function<void(CutDown2*)>;

    static CutDown2* inst() { return _inst.Get(); }

    bool IsLoop = false;
    bool iStop = true;
    HeartBeat heartBeat;
    HeartBeat oneSeceondEvent;
    float allTime = 0;  // 0 or less counts without end
    float currentTime = 0;
    HeartBeat completedEvent;

    void reset();
    void start(float _allTime);
    void stop() { iStop = true; }
    void continues() { iStop = false; }
    void stopHeartBeatEvent() {}
    int CurrentTime() const { return static_cast<int>(currentTime); }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    static inline engine::Ref<CutDown2> _inst;
};
