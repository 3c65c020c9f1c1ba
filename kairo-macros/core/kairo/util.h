// The calendar rules: leap years and the lengths of years in days and in ISO
// weeks. Proleptic Gregorian with astronomical years: year 0 is a leap year,
// and the year before it is -1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kairo {

// Divisible by 4 and either not by 100 or by 400, a negative year going by
// its magnitude. Multiplying by this constant turns both divisibility tests
// into checks of a few bits of the low 64-bit product; the mask keeps those
// bits, and the result is small exactly for leap years. Exact for every
// 32-bit year.
constexpr bool is_leap_year(std::int32_t year) noexcept {
    const std::int64_t wide = year;  // so that the magnitude of the minimum fits
    const auto magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
    return ((magnitude * 0x4000000028F5C28FULL) & 0xC000000F8000000FULL) <= 0xF80000000ULL;
}

constexpr std::uint16_t days_in_year(std::int32_t year) noexcept { return is_leap_year(year) ? 366 : 365; }

namespace util_detail {

// The years of a 400-year cycle that have 53 ISO weeks: those whose January 1
// is a Thursday, or a Wednesday in a leap year.
inline constexpr std::array<std::uint16_t, 71> long_years_of_cycle = {
    4,   9,   15,  20,  26,  32,  37,  43,  48,  54,  60,  65,  71,  76,  82,  88,  93,  99,
    105, 111, 116, 122, 128, 133, 139, 144, 150, 156, 161, 167, 172, 178, 184, 189, 195, 201,
    207, 212, 218, 224, 229, 235, 240, 246, 252, 257, 263, 268, 274, 280, 285, 291, 296, 303,
    308, 314, 320, 325, 331, 336, 342, 348, 353, 359, 364, 370, 376, 381, 387, 392, 398,
};

// One bit per year of the cycle.
using CycleBits = std::array<std::uint64_t, 7>;

constexpr CycleBits long_year_bits() noexcept {
    CycleBits bits{};
    for (std::uint16_t year : long_years_of_cycle) bits[year / 64] |= std::uint64_t{1} << (year % 64);
    return bits;
}

inline constexpr CycleBits long_years = long_year_bits();

}  // namespace util_detail

constexpr std::uint8_t weeks_in_year(std::int32_t year) noexcept {
    // -399..=399 after the truncating remainder; a negative one is the same
    // year of the cycle shifted by -400.
    std::int32_t position = year % 400;
    if (position < 0) position += 400;
    const auto index = static_cast<std::size_t>(position);
    return (util_detail::long_years[index / 64] >> (index % 64)) & 1 ? 53 : 52;
}

static_assert(is_leap_year(2000) && is_leap_year(2024) && is_leap_year(0) && is_leap_year(-4) && is_leap_year(-400));
static_assert(!is_leap_year(1900) && !is_leap_year(2023) && !is_leap_year(2100) && !is_leap_year(-100));
static_assert(!is_leap_year(2147483647) && is_leap_year(-2147483648));
static_assert(days_in_year(2024) == 366 && days_in_year(2023) == 365);
static_assert(weeks_in_year(2015) == 53 && weeks_in_year(2020) == 53 && weeks_in_year(2026) == 53);
static_assert(weeks_in_year(2021) == 52 && weeks_in_year(2023) == 52);
static_assert(weeks_in_year(-1996) == 53 && weeks_in_year(-400) == 52);

}  // namespace kairo
