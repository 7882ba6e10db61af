/*
 * Runs the status changes of a game and tells the rest of the program about them. Each change sets
 * the status first, then calls the subclass hook, then the public callback, so both already see
 * the new status. Starting and stopping also send a statistic at the end.
 */
#include "data/ZelGame.h"

#include "core/UtilsEvent.h"
#include "data/UtilsNumber.h"
#include "data/UtilsTime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelGame>("ZelGame");
}  // namespace

void ZelGame::StartGame() {
    if (status != GameStatus::UnStart && status != GameStatus::Over) return;
    status = GameStatus::Gaming;
    gameStartTime = UtilsTime::GetNowSecond();
    score = 0;
    money = 0;
    DoStartGame();
    UtilsEvent::Excute(OnStart);
    SendStatistics(AnalyticsManager::AnalyticsType::GameTimes, 1);
}

void ZelGame::Stop() {
    if (status != GameStatus::Gaming) return;
    status = GameStatus::Stop;
    DoStop();
    UtilsEvent::Excute(OnStop);
    SendStatistics(AnalyticsManager::AnalyticsType::StopTimes, 1);
}

void ZelGame::Continue() {
    if (status != GameStatus::Stop) return;
    status = GameStatus::Gaming;
    DoConinue();
    UtilsEvent::Excute(OnContinue);
}

void ZelGame::Over() {
    // No status check here, so a second call runs the hook and the callback again.
    status = GameStatus::Over;
    DoOver();
    UtilsEvent::Excute(OnOver);
}

void ZelGame::RestartGame() {
    // StartGame refuses a game that is Gaming or Stop, so the status must go back to UnStart
    // first.
    status = GameStatus::UnStart;
    DoResetGame();
    UtilsEvent::Excute(OnReset);
    StartGame();
}

void ZelGame::AddScore(int32_t _score) {
    score = UtilsNumber::SaturatingAdd(score, _score);
    // Listeners get the amount passed in, not the new total, even when the sum stopped at the end
    // of the range.
    UtilsEvent::Excute(OnScoreChange, _score);
}

void ZelGame::AddMoney(int32_t _money) {
    money = UtilsNumber::SaturatingAdd(money, _money);
    UtilsEvent::Excute(OnMoneyChange, _money);
}

void ZelGame::SendStatistics(AnalyticsManager::AnalyticsType type, int32_t value) {
    AnalyticsManager::inst().SendAnalytics(type, value);
}

void ZelGame::Update() {
    if (isGaming()) DoUpdate();
}

void ZelGame::FixedUpdate() {
    if (isGaming()) DoFixedUpdate();
}

void ZelGame::DumpState(engine::DumpWriter& out) const {
    out.Field("status", static_cast<int>(status));
    out.Field("score", score);
    out.Field("money", money);
}
