#pragma once
// ZelGame: the state of one game in play: its status, score and money, a callback for every change, and
// per-frame hooks (DoUpdate, DoFixedUpdate) that run only while it is playing.
//
//   StartGame  from UnStart or Over  -> Gaming   (start time stamped, score and money 0)
//   Stop       from Gaming           -> Stop
//   Continue   from Stop             -> Gaming
//   Over       from any status       -> Over
//   RestartGame from any status      -> UnStart, DoResetGame + OnReset, then StartGame
// Calls that are not allowed in the present status do nothing. Game elements (GameElement) linked to a
// ZelGame in their template follow its status. Main thread only.
#include <cstdint>
#include <functional>

#include "data/AnalyticsManager.h"
#include "engine/scene/Component.h"

enum class GameStatus : int32_t { UnStart = 0, Gaming = 1, Stop = 2, Over = 3 };

class ZelGame : public engine::Component {
public:
    std::function<void()> OnStop;
    std::function<void()> OnStart;
    std::function<void()> OnContinue;
    std::function<void()> OnOver;
    std::function<void()> OnReset;
    int64_t gameStartTime = 0;  // local time of the last start, whole seconds (UtilsTime)
    GameStatus status = GameStatus::UnStart;
    std::function<void(int32_t)> OnScoreChange;
    std::function<void(int32_t)> OnMoneyChange;
    int32_t score = 0;
    int32_t money = 0;

    void Init() { DoInit(); }
    void StartGame();
    void Stop();
    void Continue();
    void Over();
    void RestartGame();
    void AddScore(int32_t _score);
    void AddMoney(int32_t _money);

    bool isStop() const { return status == GameStatus::Stop; }
    bool isGaming() const { return status == GameStatus::Gaming; }

    void SendStatistics(AnalyticsManager::AnalyticsType type, int32_t value);

    void DumpState(engine::DumpWriter& out) const override;

protected:
    virtual void DoInit() {}
    virtual void DoOver() {}
    virtual void DoResetGame() {}
    virtual void DoStartGame() {}
    virtual void DoConinue() {}
    virtual void DoStop() {}
    virtual void DoUpdate() {}
    virtual void DoFixedUpdate() {}

    void Update() override;
    void FixedUpdate() override;
};
