// Clock texts, the local "now" on the engine's virtual clock, and the short number format.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "data/UtilsNumber.h"
#include "data/UtilsTime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

struct TextCase {
    int32_t seconds;
    const char* text;
};

TEST(UtilsTimeTest, MinutesAndSeconds) {
    // Minutes are not carried into hours, so 3725 seconds are 62 * 60 + 5 and read 62:05, and from
    // 6000 on the minutes take three digits. Negative times read as zero. Both functions must give
    // the same text.
    const TextCase cases[] = {{-1, "00:00"},  {0, "00:00"},   {59, "00:59"},   {61, "01:01"},
                              {599, "09:59"}, {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"},
                              {60, "01:00"},  {9, "00:09"},   {3725, "62:05"}};
    for (const TextCase& c : cases) {
        EXPECT_EQ(UtilsTime::GetMMSSString(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(UtilsTime::SecondToTimeFomat1(c.seconds), c.text) << c.seconds;
    }
}

TEST(UtilsTimeTest, HoursMinutesAndSeconds) {
    // Here the minutes do carry: 3725 = 3600 + 2 * 60 + 5 gives 01:02:05. The hours are padded to
    // two digits but not cut to two.
    const TextCase cases[] = {{0, "00:00:00"},          {3599, "00:59:59"},  {3725, "01:02:05"},
                              {35999, "09:59:59"},      {36000, "10:00:00"}, {360000, "100:00:00"},
                              {3600 + 599, "01:09:59"}, {-5, "00:00:00"}};
    for (const TextCase& c : cases) EXPECT_EQ(UtilsTime::GetHHMMSSString(c.seconds), c.text) << c.seconds;
    // This format has an hours field but doesn't carry into it: the same 3725 seconds read
    // 00:62:05.
    EXPECT_EQ(UtilsTime::SecondToTimeFomat2(3725), "00:62:05");
    EXPECT_EQ(UtilsTime::SecondToTimeFomat2(5), "00:00:05");
}

TEST(UtilsTimeTest, NowFollowsTheVirtualClock) {
    engine::Time::Reset(true);
    engine::Scene scene;
    scene.StepFrame();
    const int64_t ms0 = UtilsTime::GetNowMilSecond();
    const int64_t s0 = UtilsTime::GetNowSecond();
    scene.StepSeconds(1.5);
    const int64_t ms1 = UtilsTime::GetNowMilSecond();
    EXPECT_NEAR(static_cast<double>(ms1 - ms0), 1500.0, 20.0);
    // Whole seconds drop the fraction, so a step of 1.5 s shows as 1 or 2 depending on where in a
    // second it began. The tolerance of 1.0 accepts both.
    EXPECT_NEAR(static_cast<double>(UtilsTime::GetNowSecond() - s0), 1.5, 1.0);

    // A jump of one day moves "now" by exactly a day on the same scale.
    engine::Time::AdvanceBy(86400);
    EXPECT_NEAR(static_cast<double>(UtilsTime::GetNowMilSecond() - ms1), 86400000.0, 1.0);
}

TEST(UtilsTimeTest, NowIsLocalTimeCountedFromYearOne) {
    engine::Time::Reset(true);
    const double unixNow = engine::Time::UnixNow();
    std::time_t t = static_cast<std::time_t>(std::floor(unixNow));
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the number of seconds east of UTC, 7200 for a zone two hours ahead, and it
    // turns the Unix time into local time. The constant then moves the start of the count from
    // 1970 to year one.
    const int64_t expected = static_cast<int64_t>(t) + local.tm_gmtoff + UtilsTime::kEpochOffsetSeconds;
    EXPECT_EQ(UtilsTime::GetNowSecond(), expected);

    // The date text carries the same local fields, without leading zeros.
    const std::string text = UtilsTime::GetDateTimeString();
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions; tm_mday already starts
    // at 1.
    const std::string prefix = std::to_string(local.tm_year + 1900) + "_" + std::to_string(local.tm_mon + 1) +
                               "_" + std::to_string(local.tm_mday) + "_";
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
    int parts = 0;
    for (char ch : text) parts += ch == '_';
    // Six underscores separate seven parts. The prefix holds three of them, so four more parts
    // follow the day.
    EXPECT_EQ(parts, 6) << text;
}

TEST(UtilsNumberTest, ThousandsGetAK) {
    // The K starts above 1000, not at it, and the division drops the remainder without rounding:
    // 1999 gives 1K. Negative numbers are written out in full.
    const std::pair<int32_t, const char*> cases[] = {{1000, "1000"},          {1001, "1K"}, {1999, "1K"},
                                                     {25000, "25K"},          {-5, "-5"},   {0, "0"},
                                                     {2147483647, "2147483K"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(UtilsNumber::GetFormatNumber(n), text) << n;
}

}  // namespace
