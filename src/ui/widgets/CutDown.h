#pragma once
// CutDown: counts `second` seconds down to zero on the fixed time step and reports the end (OnTimeEnd).
// It is created halted; StartCutDown runs it, Stop/Continue pause and resume it. As a game element it
// only counts while its node is shown and, when linked to a ZelGame, while that game is playing.
#include <functional>

#include "data/GameElement.h"

class CutDown : public GameElement {
public:
    std::function<void(CutDown*)> OnTimeEnd;
    float second = 0;     // the total
    float curSecond = 0;  // the remaining seconds
    bool isLoop = false;
    bool isStop = true;

    void StartCutDown(float _second, bool _isLoop);
    void Stop() { isStop = true; }
    void Continue() { isStop = false; }

protected:
    void DoFixedUpdate() override;
    // Display hook: sees the remaining time before each step is taken off, and once more when a count
    // that does not loop has ended.
    virtual void DoTimeChange() {}
};
