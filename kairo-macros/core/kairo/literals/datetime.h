// `datetime!`: a date and a time of day, and optionally the UTC offset that
// the plain date-time is then assumed to have.
#pragma once

#include <optional>

#include "kairo/base/result.h"
#include "kairo/base/token.h"
#include "kairo/literals/date.h"
#include "kairo/literals/offset.h"
#include "kairo/literals/time.h"

namespace kairo::datetime {

struct DateTime {
    date::Date date;
    time::Time time;
    std::optional<offset::Offset> offset;
    bool operator==(const DateTime&) const noexcept = default;
};

// Reads the whole input: a date, a time, an optional offset, nothing more.
Result<DateTime> parse(Cursor& cursor);

// `::kairo::PlainDateTime::new(date, time,)`, followed by
// `.assume_offset(offset)` when an offset was written.
void append_to(TokenStream& stream, DateTime datetime);

}  // namespace kairo::datetime
