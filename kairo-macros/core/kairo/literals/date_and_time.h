// The date-and-time reader that `datetime!` and `utc_datetime!` share, and
// `timestamp!` through the latter: a date followed by a time on one cursor,
// the check that nothing follows, and the `new` call that combines the two.
#pragma once

#include <string_view>

#include "kairo/base/result.h"
#include "kairo/base/token.h"
#include "kairo/literals/date.h"
#include "kairo/literals/time.h"

namespace kairo {

struct DateAndTime {
    date::Date date;
    time::Time time;
};

// date-and-time := date time
Result<DateAndTime> parse_date_and_time(Cursor& cursor);

// Fails on the first token left, if any.
Result<Unit> expect_end(const Cursor& cursor);

// `::kairo::<type>::new(date, time,)`; the arguments carry their own
// `unsafe` blocks.
void append_new_date_time(TokenStream& stream, StaticText type, date::Date date, time::Time time);

}  // namespace kairo
