/*
 * Reads a date and a time that must fill the whole input, and writes the pair back as a
 * constructor call. When tokens are left over, the error gains a note chosen by reading them again
 * as an offset.
 */
#include "kairo/literals/utc_datetime.h"

#include "kairo/base/help.h"
#include "kairo/literals/date_and_time.h"
#include "kairo/literals/offset.h"

namespace kairo::utc_datetime {

namespace {

// The note for an offset where the input ends in UTC.
Help offset_after(Cursor cursor) {
    // The cursor is a copy, so this trial read leaves the caller's position alone. An offset
    // followed by further tokens gets no note.
    const bool offset = offset::parse(cursor) && cursor.at_end();
    return help::note(offset ? Help::Kind::OffsetInUtcDateTime : Help::Kind::None);
}

}  // namespace

// utc-datetime := date time
Result<UtcDateTime> parse(Cursor& cursor) {
    Result<DateAndTime> date_and_time = parse_date_and_time(cursor);
    if (!date_and_time) return std::move(date_and_time).error();
    if (Result<Unit> end = expect_end(cursor); !end) return std::move(end).error().with_help(offset_after(cursor));
    return UtcDateTime{date_and_time->date, date_and_time->time};
}

void append_to(TokenStream& stream, UtcDateTime datetime) {
    append_new_date_time(stream, "UtcDateTime", datetime.date, datetime.time);
}

}  // namespace kairo::utc_datetime
