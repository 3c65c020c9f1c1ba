// `timestamp!`: seconds and nanoseconds since 1970-01-01T00:00:00 UTC,
// written as a UTC date-time or as a number of seconds.
#pragma once

#include <cstdint>

#include "kairo/base/result.h"
#include "kairo/base/token.h"

namespace kairo::timestamp {

// The instant `seconds + nanoseconds / 1e9`: the seconds are floored, and
// the nanoseconds count upward from them.
struct Timestamp {
    std::int64_t seconds;       // -377_705_116_800..=253_402_300_799
    std::uint32_t nanoseconds;  // 0..=999_999_999
    bool operator==(const Timestamp&) const noexcept = default;
};

// The instants of 9999-12-31T23:59:59 and -9999-01-01T00:00:00 UTC.
inline constexpr std::int64_t max_seconds = 253'402'300'799;
inline constexpr std::int64_t min_seconds = -377'705'116'800;

// Reads one timestamp and leaves the cursor on the token after it.
Result<Timestamp> parse(Cursor& cursor);

// `unsafe { ::kairo::Timestamp::__new_unchecked(seconds, nanoseconds) }`
void append_to(TokenStream& stream, Timestamp timestamp);

}  // namespace kairo::timestamp
