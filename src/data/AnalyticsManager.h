#pragma once
// AnalyticsManager: where usage events go (a game started, a game was paused, ...). This build sends them
// nowhere: the sink accepts every event and records nothing.
#include <cstdint>

#include "core/SingerObject.h"

class AnalyticsManager : public SingerObject<AnalyticsManager> {
public:
    enum class AnalyticsType : int32_t {
        Install = 0,
        EnterApp = 1,
        ClickBanner = 2,
        ClickVideo = 3,
        Score = 4,
        GameTime = 5,
        GameTimes = 6,
        StopTimes = 7,
    };

    void SendAnalytics(AnalyticsType type, int32_t value) {
        (void)type;
        (void)value;
    }
};
