/*
 * Checks the date, name and random helpers that the rest of the game builds on. Dates are counted
 * in whole seconds from the start of 2020 and kept within 32 bits, and the tests set the fixture's
 * clock wherever "now" matters. The random helpers are judged by their bounds and by counts over
 * many draws, not by exact results.
 */
#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "core/DataUtils.h"
#include "core/MyTools.h"

namespace {
class DataUtilsTest : public GameFixture {};

// The text must be a valid date, because the result of parse() is dereferenced without a check.
DateTime at(const char* text) {
    return *DateTime::parse(text);
}
}  // namespace

TEST_F(DataUtilsTest, SecondsFromTheEpoch) {
    struct Case {
        DateTime date;
        int32_t seconds;
    };
    DateTime fraction = at("2020-01-01 00:00:00");
    fraction.millisecond = 999;
    DateTime justBefore = at("2019-12-31 23:59:59");
    justBefore.millisecond = 500;
    // The day count for March is 31 + 29 = 60. The 2088 case is the last second that fits in 32
    // bits; later dates stay at the maximum and dates too far back stay at the minimum.
    const Case cases[] = {
        {at("2020-01-01 00:00:00"), 0},
        {at("2020-01-02 00:00:00"), 86400},
        {fraction, 0},
        {at("2019-12-31 23:59:59"), -1},
        {justBefore, 0},                          // -0.5 s drops its fraction towards zero
        {at("2020-03-01 00:00:00"), 60 * 86400},  // 2020 is a leap year
        {at("2088-01-19 03:14:07"), 2147483647},
        {at("2100-01-01 00:00:00"), INT32_MAX},  // saturates instead of wrapping
        {at("1900-01-01 00:00:00"), INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(DataUtils::date2Second(c.date), c.seconds) << c.date.format();
    EXPECT_EQ(DataUtils::getNowSecond(), DataUtils::date2Second(at("2024-05-06 07:08:09")));
}

// What counts is the calendar date, not the time passed: two seconds across midnight make a new
// day, seven hours within one date do not. A text dated after the clock gives no new day.
TEST_F(DataUtilsTest, NewDayTest) {
    struct Case {
        const char* now;
        std::string stored;
        bool newDay;
    };
    const Case cases[] = {
        {"2024-05-06 07:08:09", "", true},
        {"2024-05-06 07:08:09", "2024-05-06 00:00:01", false},
        {"2020-01-02 00:00:01", "2020-01-01 23:59:59", true},
        {"2024-05-06 07:08:09", "2024-05-07 10:00:00", false},  // the clock went back
        {"2025-01-01 00:00:00", "2024-12-31 23:59:59", true},
    };
    for (const auto& c : cases) {
        clock.setStartDateTime(at(c.now));
        EXPECT_EQ(DataUtils::calaIsNewDay(c.stored), c.newDay) << c.now << " vs " << c.stored;
    }
}

TEST_F(DataUtilsTest, DateTextsReadBackAndForm) {
    DateTime d{2021, 3, 5, 7, 8, 9, 0};
    EXPECT_EQ(DataUtils::formatDateStr(d), "2021-03-05 07:08:09");
    // The text has no milliseconds, so the round trip is exact only because d has 0 there.
    EXPECT_EQ(DataUtils::parseDate(DataUtils::formatDateStr(d)), d);
    for (const char* bad : {"2021-13-01 00:00:00", "2021-02-30", "yesterday", "2021-01-01 24:00:00"})
        EXPECT_FALSE(DateTime::parse(bad).has_value()) << bad;
    EXPECT_EQ(DataUtils::date2020().format(), "2020-01-01 00:00:00");
    // The clock advances the local time it started from.
    clock.setStartDateTime(at("2024-12-31 23:59:59"));
    // 23:59:59 plus 1.5 s is half a second past midnight; format() leaves the half second out, and
    // day, month and year all roll over.
    clock.advance(1.5);
    EXPECT_EQ(clock.localNow().format(), "2025-01-01 00:00:00");
}

TEST_F(DataUtilsTest, NameTableHas27EntriesInOrder) {
    const auto& keys = DataUtils::nameKeyList();
    ASSERT_EQ(keys.size(), 27u);
    EXPECT_EQ(keys[0], "Windfall");
    EXPECT_EQ(keys[5], "rive");
    EXPECT_EQ(keys[26], "Obsession");
    EXPECT_EQ(DataUtils::nameMap().at("Windfall"), "风吹落的果实");
    EXPECT_EQ(DataUtils::nameMap().at("Hygge"), "喝红酒并抚摸睡着的狗");
    EXPECT_EQ(DataUtils::nameMap().size(), 27u);
}

// No element may stay in its place, so two elements must swap. With three, only BCA and CAB
// qualify; 3000 shuffles give about 1500 of each, which leaves 1300 as a wide margin.
TEST_F(DataUtilsTest, ShuffleMovesEveryElement) {
    std::vector<char> two{'A', 'B'};
    MyTools::ShuffleList(two);
    EXPECT_EQ(two, (std::vector<char>{'B', 'A'}));
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) {
        std::vector<char> three{'A', 'B', 'C'};
        MyTools::ShuffleList(three);
        ++seen[std::string(three.begin(), three.end())];
    }
    // Checked before the lookups below, since operator[] on a map adds a missing key and would
    // change the size.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen["BCA"], 1300);
    EXPECT_GT(seen["CAB"], 1300);
    // With nothing to exchange, an empty list and a single element must pass through unharmed.
    std::vector<int> none;
    MyTools::ShuffleList(none);
    std::vector<int> one{1};
    MyTools::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{1});
}

TEST_F(DataUtilsTest, RandomHelpersStayInTheirBounds) {
    for (int i = 0; i < 500; ++i) {
        // The corners may come in any order: x runs from 1 down to -1 and z from 3 up to 5. Both y
        // values are 2, so the result must be 2 exactly.
        const glm::vec3 p = DataUtils::randomPos({1, 2, 3}, {-1, 2, 5});
        EXPECT_GE(p.x, -1.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_GE(p.z, 3.0f);
        EXPECT_LE(p.z, 5.0f);
    }
    std::vector<int> list{4, 5, 6};
    std::map<int, int> picks;
    // With 600 draws from three elements, one that never turns up means it cannot be picked.
    for (int i = 0; i < 600; ++i) ++picks[DataUtils::randomEle(list)];
    EXPECT_EQ(picks.size(), 3u);
}
