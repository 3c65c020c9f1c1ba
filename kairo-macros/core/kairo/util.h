// The calendar rules: leap years and the lengths of years in days and in ISO
// weeks. Proleptic Gregorian with astronomical years: year 0 is a leap year,
// and the year before it is -1.
#pragma once

#include <cstdint>

namespace kairo {

// Divisible by 4 and either not by 100 or by 400. The remainders truncate
// toward zero, so a negative year goes by its magnitude.
constexpr bool is_leap_year(std::int32_t year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr std::uint16_t days_in_year(std::int32_t year) noexcept { return is_leap_year(year) ? 366 : 365; }

namespace util_detail {

// Division rounded toward negative infinity, for the years before 1.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) noexcept {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace util_detail

// The weekday of January 1 of `year`, Monday = 0. January 1 of year 1 is a
// Monday, and each year moves it on by one day (365 = 52 * 7 + 1), and by one
// more for each leap day in between.
constexpr std::uint8_t weekday_of_january_1(std::int32_t year) noexcept {
    using util_detail::floor_div;
    // Wide enough for every 32-bit year.
    const std::int64_t before = std::int64_t{year} - 1;
    const std::int64_t leap_days = floor_div(before, 4) - floor_div(before, 100) + floor_div(before, 400);
    const std::int64_t weekday = (before + leap_days) % 7;  // -6..=6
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

static_assert(is_leap_year(2000) && is_leap_year(2024) && is_leap_year(0) && is_leap_year(-4) && is_leap_year(-400));
static_assert(!is_leap_year(1900) && !is_leap_year(2023) && !is_leap_year(2100) && !is_leap_year(-100));
static_assert(!is_leap_year(2147483647) && is_leap_year(-2147483648));
static_assert(days_in_year(2024) == 366 && days_in_year(2023) == 365);
static_assert(weeks_in_year(2015) == 53 && weeks_in_year(2020) == 53 && weeks_in_year(2026) == 53);
static_assert(weeks_in_year(2021) == 52 && weeks_in_year(2023) == 52);
static_assert(weeks_in_year(-1996) == 53 && weeks_in_year(-400) == 52);
static_assert(weekday_of_january_1(1) == 0 && weekday_of_january_1(2024) == 0 && weekday_of_january_1(1970) == 3);

}  // namespace kairo
