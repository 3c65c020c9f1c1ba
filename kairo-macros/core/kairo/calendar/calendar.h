// The calendar: leap years, the lengths of years, months and ISO week years,
// the conversions of calendar and ISO week dates into ordinal dates (a year
// and a day of that year, the form the runtime takes), and the count of days
// since the Unix epoch. Proleptic Gregorian with astronomical years: year 0
// is a leap year, and the year before it is -1.
//
// Everything here is integer arithmetic on values the callers have checked;
// a conversion that can leave the supported years says so with an empty
// optional, and the macro that asked builds the error.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kairo::calendar {

inline constexpr std::int32_t min_year = -9999;
inline constexpr std::int32_t max_year = 9999;

struct YearOrdinal {
    std::int32_t year;
    std::uint16_t ordinal;  // 1..=days_in_year(year)
    constexpr bool operator==(const YearOrdinal&) const noexcept = default;
};

// Divisible by 4 and either not by 100 or by 400. The remainders truncate
// toward zero, so a negative year goes by its magnitude.
constexpr bool is_leap_year(std::int32_t year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr std::uint16_t days_in_year(std::int32_t year) noexcept { return is_leap_year(year) ? 366 : 365; }

namespace detail {

inline constexpr std::array<std::uint8_t, 12> month_lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array<std::uint16_t, 12> days_before_month = {0,   31,  59,  90,  120, 151,
                                                                    181, 212, 243, 273, 304, 334};

// Division rounded toward negative infinity, for the years before 1.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) noexcept {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace detail

// The weekday of January 1 of `year`, Monday = 0. January 1 of year 1 is a
// Monday, and each year moves it on by one day (365 = 52 * 7 + 1), and by one
// more for each leap day in between.
constexpr std::uint8_t weekday_of_january_1(std::int32_t year) noexcept {
    using detail::floor_div;
    // Wide enough for every 32-bit year.
    const std::int64_t before = std::int64_t{year} - 1;
    const std::int64_t leap_days = floor_div(before, 4) - floor_div(before, 100) + floor_div(before, 400);
    const std::int64_t weekday = (before + leap_days) % 7;  // -6..=6
    return static_cast<std::uint8_t>(weekday < 0 ? weekday + 7 : weekday);
}

// The weekday (Monday = 0) of day `ordinal` of `year`, counting January 1 as
// 1. The ordinal may lie outside the year: day 0 is December 31 before it.
constexpr std::uint8_t weekday_of(std::int32_t year, std::int32_t ordinal) noexcept {
    // Wide enough for every 32-bit day.
    const std::int64_t weekday = (std::int64_t{weekday_of_january_1(year)} + ordinal - 1) % 7;
    return static_cast<std::uint8_t>(weekday < 0 ? weekday + 7 : weekday);
}

// An ISO week belongs to the year that holds its Thursday, so a year has as
// many weeks as Thursdays. Its days are 52 weeks and the first one (two in a
// leap year) again: 53 Thursdays exactly when it begins on a Thursday, or a
// leap year on a Wednesday.
constexpr std::uint8_t weeks_in_year(std::int32_t year) noexcept {
    constexpr std::uint8_t wednesday = 2, thursday = 3;
    const std::uint8_t first = weekday_of_january_1(year);
    return first == thursday || (first == wednesday && is_leap_year(year)) ? 53 : 52;
}

// `month` is 1..=12; the callers check it first.
constexpr std::uint8_t days_in_year_month(std::int32_t year, std::uint8_t month) noexcept {
    const std::uint8_t length = detail::month_lengths[month - 1];
    return month == 2 && is_leap_year(year) ? length + 1 : length;
}

// `month` is 1..=12 and `day` is valid for it.
constexpr YearOrdinal ymd_to_yo(std::int32_t year, std::uint8_t month, std::uint8_t day) noexcept {
    const std::uint16_t leap_day = month > 2 && is_leap_year(year) ? 1 : 0;
    return {year, static_cast<std::uint16_t>(detail::days_before_month[month - 1] + day + leap_day)};
}

// The ordinal date of the ISO week date (`year`, `week`, `weekday`). `week`
// is 1..=weeks_in_year(year) and `weekday` 1..=7 (Monday = 1); the callers
// check both first. Empty only for a day after the last day of `max_year`.
constexpr std::optional<YearOrdinal> ywd_to_yo(std::int32_t year, std::uint8_t week, std::uint8_t weekday) noexcept {
    // January 4 always lies in week 1, so week 1 begins `k` - 7 days before
    // January 1 (k is 4..=10), and the day's ordinal is `w` - k.
    const std::int32_t w = weekday + 7 * week;  // 8..=378
    const std::int32_t k = weekday_of(year, 4) + 4;
    if (w <= k) return YearOrdinal{year - 1, static_cast<std::uint16_t>(w - k + days_in_year(year - 1))};
    const std::int32_t ordinal = w - k;
    const std::int32_t length = days_in_year(year);
    if (ordinal <= length) return YearOrdinal{year, static_cast<std::uint16_t>(ordinal)};
    if (year == max_year) return std::nullopt;
    return YearOrdinal{year + 1, static_cast<std::uint16_t>(ordinal - length)};
}

// The number of days from 1970-01-01 to the ordinal date, negative before it.
//
// The Gregorian calendar repeats every 400 years, an era of 146'097 days
// (400 * 365 + 97 leap days), so a date is its era and its year of the era:
//     era = floor(year / 400)              -25..=24 for the supported years
//     yoe = year - era * 400               0..=399
// Years 0, 400, ... begin their eras, and each era's first year is leap. The
// leap years before year `yoe` of its era are those in 0..yoe divisible by 4,
// less those divisible by 100, and year 0 itself when yoe > 0; counting the
// multiples of n in 0..yoe as ceil(yoe / n) = (yoe + n - 1) / n:
//     doe = 365 * yoe + (yoe + 3) / 4 - (yoe + 99) / 100 + (yoe + 399) / 400
//         + ordinal - 1                    0..=146'096, the day of the era
// The day number from 0000-01-01 is era * 146'097 + doe, and 1970-01-01 is
// day 719'528 of it (era 4, yoe 370: 4 * 146'097 + 135'140).
constexpr std::int64_t days_since_epoch(YearOrdinal date) noexcept {
    constexpr std::int64_t days_per_era = 146'097;
    constexpr std::int64_t epoch = 719'528;
    const std::int64_t era = detail::floor_div(date.year, 400);
    const std::int64_t yoe = date.year - era * 400;
    const std::int64_t doe = 365 * yoe + (yoe + 3) / 4 - (yoe + 99) / 100 + (yoe + 399) / 400 + date.ordinal - 1;
    return era * days_per_era + doe - epoch;
}

static_assert(is_leap_year(2000) && is_leap_year(2024) && is_leap_year(0) && is_leap_year(-4) && is_leap_year(-400));
static_assert(!is_leap_year(1900) && !is_leap_year(2023) && !is_leap_year(2100) && !is_leap_year(-100));
static_assert(!is_leap_year(2147483647) && is_leap_year(-2147483648));
static_assert(days_in_year(2024) == 366 && days_in_year(2023) == 365);
static_assert(weeks_in_year(2015) == 53 && weeks_in_year(2020) == 53 && weeks_in_year(2026) == 53);
static_assert(weeks_in_year(2021) == 52 && weeks_in_year(2023) == 52);
static_assert(weeks_in_year(-1996) == 53 && weeks_in_year(-400) == 52);
static_assert(weekday_of_january_1(1) == 0 && weekday_of_january_1(2024) == 0 && weekday_of_january_1(1970) == 3);
static_assert(days_in_year_month(2024, 2) == 29 && days_in_year_month(2023, 2) == 28);
static_assert(days_in_year_month(1900, 2) == 28 && days_in_year_month(2000, 2) == 29);
static_assert(days_in_year_month(2023, 12) == 31 && days_in_year_month(2023, 4) == 30);
static_assert(ymd_to_yo(2024, 2, 29) == YearOrdinal{2024, 60} && ymd_to_yo(2024, 3, 1) == YearOrdinal{2024, 61});
static_assert(ymd_to_yo(2024, 12, 31) == YearOrdinal{2024, 366} && ymd_to_yo(2023, 12, 31) == YearOrdinal{2023, 365});
static_assert(weekday_of(2024, 1) == 0 && weekday_of(2024, 4) == 3);
static_assert(weekday_of(1970, 1) == 3 && weekday_of(2000, 1) == 5);
// January 4 of the first supported year is a Thursday, so its week 1 begins
// within that year: only the last year can leave the range.
static_assert(weekday_of(min_year, 4) == 3);
static_assert(ywd_to_yo(2020, 53, 7) == YearOrdinal{2021, 3} && ywd_to_yo(2019, 1, 1) == YearOrdinal{2018, 365});
static_assert(ywd_to_yo(max_year, 52, 5) == YearOrdinal{max_year, 365} && !ywd_to_yo(max_year, 52, 6));
static_assert(days_since_epoch({1970, 1}) == 0 && days_since_epoch({1969, 365}) == -1);
static_assert(days_since_epoch({2000, 1}) == 10'957 && days_since_epoch({0, 1}) == -719'528);
static_assert(days_since_epoch({min_year, 1}) == -4'371'587 && days_since_epoch({max_year, 365}) == 2'932'896);

}  // namespace kairo::calendar
