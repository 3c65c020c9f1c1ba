// `offset!`: a UTC offset, `UTC` or a signed hours[:minutes[:seconds]].
#pragma once

#include <cstdint>

#include "kairo/base/result.h"
#include "kairo/base/token.h"

namespace kairo::offset {

// One sign for the whole offset: no two fields have opposite signs.
struct Offset {
    std::int8_t hours;    // -25..=25
    std::int8_t minutes;  // -59..=59
    std::int8_t seconds;  // -59..=59
    bool operator==(const Offset&) const noexcept = default;
};

inline constexpr std::int8_t max_hours = 25;

// Reads one offset and leaves the cursor on the token after it.
Result<Offset> parse(Cursor& cursor);

// `unsafe { ::kairo::UtcOffset::__from_hms_unchecked(hours, minutes, seconds,) }`
void append_to(TokenStream& stream, Offset offset);

}  // namespace kairo::offset
