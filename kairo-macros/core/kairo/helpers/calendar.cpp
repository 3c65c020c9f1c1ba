/*
 * Converts an ISO week date by counting days from the start of week 1, then moving into the
 * neighbouring year when the count falls outside this one.
 */
#include "kairo/helpers/calendar.h"

#include <string>

namespace kairo {

namespace {

constexpr std::string_view weekday_name = "weekday";
constexpr std::int32_t max_year = 9999;

}  // namespace

Result<YearOrdinal> ywd_to_yo(std::int32_t year, std::uint8_t week, std::uint8_t weekday, Span weekday_span) {
    // At most 7 + 7 * 53, so the sums below stay small.
    const std::int32_t w = static_cast<std::uint16_t>(weekday + 7 * week);
    // January 4 always lies in week 1; k is 4..=10.
    const std::int32_t k = jan_weekday(year, 4) + 4;
    // For 2025, k is 9, so Monday of week 1 has w = 8 and becomes day 8 - 9 + 366 = 365 of 2024.
    if (w <= k) return YearOrdinal{year - 1, static_cast<std::uint16_t>(w - k + days_in_year(year - 1))};
    const std::int32_t ordinal = w - k;
    const std::int32_t length = days_in_year(year);
    if (ordinal <= length) return YearOrdinal{year, static_cast<std::uint16_t>(ordinal)};
    if (year == max_year)
        return Error::invalid_component(weekday_name, std::to_string(weekday), weekday_span, weekday_span);
    // Sunday of week 53 of 2020 gives 378 - 9 = 369, hence day 3 of 2021.
    return YearOrdinal{year + 1, static_cast<std::uint16_t>(ordinal - length)};
}

}  // namespace kairo
