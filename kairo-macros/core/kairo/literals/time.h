// `time!`: a time of day on the 24-hour or the 12-hour clock, with optional
// seconds and a fraction of a second read digit by digit.
#pragma once

#include <cstdint>

#include "kairo/base/result.h"
#include "kairo/base/token.h"

namespace kairo::time {

// Always a valid time of day.
struct Time {
    std::uint8_t hour;         // 0..=23
    std::uint8_t minute;       // 0..=59
    std::uint8_t second;       // 0..=59
    std::uint32_t nanosecond;  // 0..=999_999_999
    bool operator==(const Time&) const noexcept = default;
};

// Reads one time and leaves the cursor on the token after it.
Result<Time> parse(Cursor& cursor);

// `unsafe { ::kairo::Time::__from_hms_nanos_unchecked(hour, minute, second, nanosecond,) }`
void append_to(TokenStream& stream, Time time);

}  // namespace kairo::time
