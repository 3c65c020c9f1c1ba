// Conversions of calendar dates and ISO week dates into ordinal dates (a year
// and a day of that year), the form the runtime takes.
#pragma once

#include <array>
#include <cstdint>

#include "kairo/result.h"
#include "kairo/token.h"
#include "kairo/util.h"

namespace kairo {

struct YearOrdinal {
    std::int32_t year;
    std::uint16_t ordinal;  // 1..=days_in_year(year)
    constexpr bool operator==(const YearOrdinal&) const noexcept = default;
};

namespace calendar_detail {

inline constexpr std::array<std::uint8_t, 12> month_lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array<std::uint16_t, 12> days_before_month = {0,   31,  59,  90,  120, 151,
                                                                    181, 212, 243, 273, 304, 334};

}  // namespace calendar_detail

// `month` is 1..=12; the callers check it first.
constexpr std::uint8_t days_in_year_month(std::int32_t year, std::uint8_t month) noexcept {
    const std::uint8_t length = calendar_detail::month_lengths[month - 1];
    return month == 2 && is_leap_year(year) ? length + 1 : length;
}

// `month` is 1..=12 and `day` is valid for it.
constexpr YearOrdinal ymd_to_yo(std::int32_t year, std::uint8_t month, std::uint8_t day) noexcept {
    const std::uint16_t leap_day = month > 2 && is_leap_year(year) ? 1 : 0;
    return {year, static_cast<std::uint16_t>(calendar_detail::days_before_month[month - 1] + day + leap_day)};
}

// The weekday (Monday = 0) of day `day` of `year`, counting January 1 as 1.
constexpr std::uint8_t jan_weekday(std::int32_t year, std::int32_t day) noexcept {
    // Wide enough for every 32-bit day.
    const std::int64_t weekday = (std::int64_t{weekday_of_january_1(year)} + day - 1) % 7;
    return static_cast<std::uint8_t>(weekday < 0 ? weekday + 7 : weekday);
}

// The ordinal date of the ISO week date (`year`, `week`, `weekday`). `week`
// is 1..=weeks_in_year(year) and `weekday` 1..=7 (Monday = 1); the callers
// check both first. Only a day after the last day of year 9999 fails, as an
// invalid weekday at `weekday_span`.
Result<YearOrdinal> ywd_to_yo(std::int32_t year, std::uint8_t week, std::uint8_t weekday, Span weekday_span);

static_assert(days_in_year_month(2024, 2) == 29 && days_in_year_month(2023, 2) == 28);
static_assert(days_in_year_month(1900, 2) == 28 && days_in_year_month(2000, 2) == 29);
static_assert(days_in_year_month(2023, 12) == 31 && days_in_year_month(2023, 4) == 30);
static_assert(ymd_to_yo(2024, 2, 29) == YearOrdinal{2024, 60} && ymd_to_yo(2024, 3, 1) == YearOrdinal{2024, 61});
static_assert(ymd_to_yo(2024, 12, 31) == YearOrdinal{2024, 366} && ymd_to_yo(2023, 12, 31) == YearOrdinal{2023, 365});
static_assert(jan_weekday(2024, 1) == 0 && jan_weekday(2024, 4) == 3);
static_assert(jan_weekday(1970, 1) == 3 && jan_weekday(2000, 1) == 5);
// January 4 of the first supported year is a Thursday, so its week 1 begins
// within that year: only the last year can leave the range.
static_assert(jan_weekday(-9999, 4) == 3);

}  // namespace kairo
