#pragma once
// SocialManager: the game-service calls (leaderboards, achievements). Game Center is absent on Android,
// so the operations only record and log their results. Nothing in the game calls them. Main thread only.
#include <optional>
#include <string>

#include "core/SingerObject.h"

class SocialManager : public SingerObject<SocialManager> {
public:
    bool GameCenterState = false;
    std::optional<std::string> userInfo;  // declared; nothing sets or reads it

    void Init() {}
    void OpenLeaderboard() {}
    void OpenAchievenments() {}
    void ReportLeaderboard(const std::string& key, long long score);
    void ReportProgress(const std::string& key, double process) { (void)key, (void)process; }
    void HandleScoreReported(bool success);

    // Public for tests; the platform's authentication and progress reports would call them.
    void HandleAuthenticated(bool success);
    void HandleProgressReported(bool success);

private:
    friend class SingerObject<SocialManager>;
    SocialManager() = default;
};
