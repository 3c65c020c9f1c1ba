// Units of time and the fixed ratios between them.
//
// `Second::per_t<std::uint8_t>(Minute{})` is the number of seconds in a
// minute as an 8-bit value. A ratio that the requested integer type cannot
// hold does not compile.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace kairo {

template <std::int64_t Nanoseconds>
struct TimeUnit {
    static constexpr std::int64_t nanoseconds = Nanoseconds;

    // How many of this unit make one `Larger`.
    template <class T, class Larger>
    static constexpr T per_t(Larger) noexcept {
        static_assert(Larger::nanoseconds > nanoseconds && Larger::nanoseconds % nanoseconds == 0);
        constexpr std::int64_t ratio = Larger::nanoseconds / nanoseconds;
        if constexpr (std::is_integral_v<T>) static_assert(ratio <= std::numeric_limits<T>::max());
        return static_cast<T>(ratio);
    }
};

struct Nanosecond : TimeUnit<1> {};
struct Second : TimeUnit<1'000'000'000> {};
struct Minute : TimeUnit<60 * Second::nanoseconds> {};
struct Hour : TimeUnit<60 * Minute::nanoseconds> {};
struct Day : TimeUnit<24 * Hour::nanoseconds> {};

static_assert(Second::per_t<std::uint8_t>(Minute{}) == 60);
static_assert(Minute::per_t<std::uint8_t>(Hour{}) == 60);
static_assert(Hour::per_t<std::uint8_t>(Day{}) == 24);
static_assert(Second::per_t<std::int64_t>(Day{}) == 86'400);
static_assert(Nanosecond::per_t<double>(Second{}) == 1e9);

}  // namespace kairo
