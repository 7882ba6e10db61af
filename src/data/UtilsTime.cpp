/*
 * Turns the engine clock into local time counts and clock texts. Each "now" method takes one
 * ReadNow snapshot, so its milliseconds, UTC offset and calendar fields belong to the same moment.
 * The countdown formatters use only their argument.
 */
#include "data/UtilsTime.h"

#include <cmath>
#include <ctime>

#include "engine/time/Time.h"

namespace {

// The engine's "now" in milliseconds since the Unix epoch, and the local offset from UTC at that moment.
struct LocalNow {
    int64_t unixMs;
    int64_t offsetSeconds;
    std::tm fields;
};

LocalNow ReadNow() {
    double unixNow = engine::Time::UnixNow();
    LocalNow now{};
    now.unixMs = static_cast<int64_t>(std::floor(unixNow * 1000.0));
    std::time_t t = static_cast<std::time_t>(std::floor(unixNow));
    localtime_r(&t, &now.fields);
    now.offsetSeconds = now.fields.tm_gmtoff;
    return now;
}

std::string TwoDigits(int64_t n, bool pad) {
    return (pad ? "0" : "") + std::to_string(n);
}

}  // namespace

int64_t UtilsTime::GetNowSecond() {
    LocalNow now = ReadNow();
    // Rounds down before 1970 too, where plain division would round towards zero: -1500 ms gives
    // -(2499 / 1000) = -2.
    int64_t unixSeconds = now.unixMs >= 0 ? now.unixMs / 1000 : -((-now.unixMs + 999) / 1000);
    return unixSeconds + now.offsetSeconds + kEpochOffsetSeconds;
}

int64_t UtilsTime::GetNowMilSecond() {
    LocalNow now = ReadNow();
    return now.unixMs + (now.offsetSeconds + kEpochOffsetSeconds) * 1000;
}

std::string UtilsTime::GetMMSSString(int32_t second) {
    if (second < 0) return "00:00";
    int32_t m = second / 60;
    int32_t s = second % 60;
    // Under 600 seconds the minutes have one digit and need the zero: 65 gives "01:05", 600 gives
    // "10:00".
    return TwoDigits(m, second < 600) + ":" + TwoDigits(s, s <= 9);
}

std::string UtilsTime::GetHHMMSSString(int32_t second) {
    if (second < 0) second = 0;
    int32_t h = second / 3600;
    int32_t inHour = second % 3600;
    int32_t m = inHour / 60;
    int32_t s = second % 60;
    // 35999 is 9:59:59, the last value with a one-digit hour.
    return TwoDigits(h, second <= 35999) + ":" + TwoDigits(m, inHour < 600) + ":" + TwoDigits(s, s <= 9);
}

std::string UtilsTime::GetDateTimeString() {
    LocalNow now = ReadNow();
    const std::tm& f = now.fields;
    // Keeps the remainder in 0 to 999 for times before 1970 as well: -1 ms gives 999.
    int64_t ms = ((now.unixMs % 1000) + 1000) % 1000;
    return std::to_string(f.tm_year + 1900) + "_" + std::to_string(f.tm_mon + 1) + "_" +
           std::to_string(f.tm_mday) + "_" + std::to_string(f.tm_hour) + "_" + std::to_string(f.tm_min) +
           "_" + std::to_string(f.tm_sec) + "_" + std::to_string(ms);
}
