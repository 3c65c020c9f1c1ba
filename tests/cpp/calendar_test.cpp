// The calendar rules and conversions, checked against plain reference
// arithmetic over every day of the supported years.
#include "kairo/calendar/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace kairo::calendar {
namespace {

bool reference_is_leap(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int reference_month_length(std::int32_t year, int month) {
    switch (month) {
    case 2: return reference_is_leap(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

// A leap year's 366 days move the next January 1 on by two weekdays, a
// common year's by one: the leap rule against the running count of leap days
// that the weekday is computed from, over the whole 32-bit range.
TEST(IsLeapYear, AgreesWithHowFarTheNextYearsWeekdayMoves) {
    const auto check = [](std::int64_t year) {
        const auto this_year = static_cast<std::int32_t>(year);
        const int shift = (weekday_of_january_1(this_year + 1) - weekday_of_january_1(this_year) + 7) % 7;
        ASSERT_EQ(is_leap_year(this_year), shift == 2) << year;
    };
    for (std::int64_t year = -2'000'000; year <= 2'000'000; ++year) check(year);
    // A stride through the whole range, and both ends.
    for (std::int64_t year = INT32_MIN; year < INT32_MAX; year += 9'973) check(year);
    for (std::int64_t offset = 0; offset < 1'000; ++offset) {
        check(INT32_MIN + offset);
        check(INT32_MAX - 1 - offset);
    }
}

// The same rule seen from both ends of the year: 53 weeks exactly when the
// year begins or ends on a Thursday.
TEST(WeeksInYear, IsLongExactlyWhenTheYearBeginsOrEndsOnAThursday) {
    constexpr std::uint8_t thursday = 3;
    const auto check = [](std::int32_t year) {
        const bool long_year = weekday_of(year, 1) == thursday || weekday_of(year, days_in_year(year)) == thursday;
        ASSERT_EQ(weeks_in_year(year), long_year ? 53 : 52) << year;
    };
    for (std::int32_t year = -20'000; year <= 20'000; ++year) check(year);
    for (std::int32_t offset = 0; offset < 800; ++offset) {
        check(INT32_MIN + offset);
        check(INT32_MAX - offset);
    }
}

// Walks every day from -9999-01-01 to 9999-12-31 with a running weekday and
// checks each conversion against that walk.
TEST(Calendar, EveryDayOfTheSupportedYearsAgreesWithAWalkOverTheDays) {
    // -9999-01-01 is a Monday: 2024-01-01 (a Monday) lies 4,391,310 days
    // after it, a multiple of 7.
    int weekday = 0;  // Monday = 0
    // -9999-01-01 is 4,371,587 days before 1970-01-01 (the runtime's
    // earliest timestamp, -377,705,116,800 s); from there the walk counts.
    std::int64_t days = -4'371'587;
    std::int32_t iso_year = -9999;
    int last_week = 0;
    for (std::int32_t year = -9999; year <= 9999; ++year) {
        ASSERT_EQ(days_in_year(year), reference_is_leap(year) ? 366 : 365);
        int ordinal = 0;
        for (int month = 1; month <= 12; ++month) {
            const int length = reference_month_length(year, month);
            ASSERT_EQ(days_in_year_month(year, static_cast<std::uint8_t>(month)), length);
            for (int day = 1; day <= length; ++day) {
                ++ordinal;
                const YearOrdinal date{year, static_cast<std::uint16_t>(ordinal)};
                ASSERT_EQ(ymd_to_yo(year, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)), date);
                ASSERT_EQ(weekday_of(year, ordinal), weekday) << year << "-" << ordinal;
                if (year == 2024 && ordinal == 1) {
                    ASSERT_EQ(weekday, 0);
                }

                // The ISO week is the one holding this week's Thursday.
                int thursday = ordinal - weekday + 3;
                std::int32_t week_year = year;
                if (thursday < 1)
                    thursday += days_in_year(--week_year);
                else if (thursday > days_in_year(year))
                    thursday -= days_in_year(week_year++);
                const int week = (thursday - 1) / 7 + 1;
                if (week_year != iso_year) {
                    ASSERT_EQ(last_week, weeks_in_year(iso_year)) << iso_year;
                    iso_year = week_year;
                }
                last_week = week;
                const std::optional<YearOrdinal> converted =
                    ywd_to_yo(week_year, static_cast<std::uint8_t>(week), static_cast<std::uint8_t>(weekday + 1));
                ASSERT_TRUE(converted) << year << "-" << ordinal;
                ASSERT_EQ(*converted, date);
                ASSERT_EQ(days_since_epoch(date), days) << year << "-" << ordinal;
                ++days;

                weekday = (weekday + 1) % 7;
            }
        }
        ASSERT_EQ(ordinal, days_in_year(year));
    }
}

TEST(YwdToYo, MovesIntoTheNeighbouringYears) {
    struct Case {
        std::int32_t year;
        std::uint8_t week, weekday;
        YearOrdinal expected;
    };
    const Case cases[] = {
        {2024, 1, 1, {2024, 1}},  {2021, 1, 1, {2021, 4}},   {2022, 1, 1, {2022, 3}},
        {2020, 53, 7, {2021, 3}}, {2019, 1, 1, {2018, 365}}, {9999, 52, 5, {9999, 365}},
    };
    for (const Case& c : cases) {
        const std::optional<YearOrdinal> converted = ywd_to_yo(c.year, c.week, c.weekday);
        ASSERT_TRUE(converted);
        EXPECT_EQ(*converted, c.expected) << c.year << "-W" << int{c.week} << "-" << int{c.weekday};
    }
}

TEST(YwdToYo, IsEmptyOnlyPastTheLastSupportedDay) {
    EXPECT_EQ(ywd_to_yo(max_year, 52, 5), (YearOrdinal{max_year, 365}));
    EXPECT_FALSE(ywd_to_yo(max_year, 52, 6));
    EXPECT_FALSE(ywd_to_yo(max_year, 52, 7));
}

}  // namespace
}  // namespace kairo::calendar
