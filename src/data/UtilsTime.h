#pragma once
// UtilsTime: "now" as whole seconds or milliseconds of the local date and time since 0001-01-01 00:00,
// and clock texts for the countdown bar. "Now" comes from the engine clock (engine::Time::UnixNow), so
// on the virtual clock it advances with game time.
#include <cstdint>
#include <string>

class UtilsTime {
public:
    static int64_t GetNowSecond();
    static int64_t GetNowMilSecond();

    // "mm:ss"; minutes are not reduced to hours (6000 gives "100:00"); below 0 gives "00:00".
    static std::string GetMMSSString(int32_t second);
    // "hh:mm:ss"; below 0 reads as 0.
    static std::string GetHHMMSSString(int32_t second);
    // Local year_month_day_hour_minute_second_millisecond, without leading zeros ("2024_3_7_9_5_0_12").
    static std::string GetDateTimeString();

    static std::string SecondToTimeFomat1(int32_t second) { return GetMMSSString(second); }
    // "00:" then the GetMMSSString text: 3725 gives "00:62:05".
    static std::string SecondToTimeFomat2(int32_t second) { return "00:" + GetMMSSString(second); }

    // Seconds from 0001-01-01 00:00 to 1970-01-01 00:00.
    static constexpr int64_t kEpochOffsetSeconds = 62135596800LL;
};
