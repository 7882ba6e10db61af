/*
 * Turns game-service results and submitted scores into log lines. HandleAuthenticated is the one
 * handler that also keeps its result, in GameCenterState.
 */
#include "promo/SocialManager.h"

#include "engine/log/Log.h"

namespace {
// Gives words for the log, where std::to_string would print a bool as 1 or 0.
const char* TrueFalse(bool v) {
    return v ? "True" : "False";
}
}  // namespace

void SocialManager::HandleAuthenticated(bool success) {
    GameCenterState = success;
    engine::Log::Info(std::string("初始化GameCenter: success=") + TrueFalse(success));
}

void SocialManager::ReportLeaderboard(const std::string& /*key*/, long long score) {
    engine::Log::Info("发送排行榜:" + std::to_string(score));
}

void SocialManager::HandleScoreReported(bool success) {
    engine::Log::Info(std::string("上传排行榜得分: success=") + TrueFalse(success));
}

void SocialManager::HandleProgressReported(bool success) {
    engine::Log::Info(std::string("设置玩家成就: success=") + TrueFalse(success));
}
