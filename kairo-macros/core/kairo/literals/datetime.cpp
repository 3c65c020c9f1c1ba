#include "kairo/literals/datetime.h"

#include "kairo/base/to_tokens.h"
#include "kairo/literals/date_and_time.h"

namespace kairo::datetime {

namespace {

// [offset]. Only an input that ends after the time has no offset; any token
// left begins one, and what the offset parser makes of it stands.
Result<std::optional<offset::Offset>> parse_optional_offset(Cursor& cursor) {
    if (cursor.at_end()) return std::optional<offset::Offset>();
    Result<offset::Offset> parsed = offset::parse(cursor);
    if (!parsed) return std::move(parsed).error();
    return std::optional<offset::Offset>(*parsed);
}

}  // namespace

// datetime := date time [offset]
Result<DateTime> parse(Cursor& cursor) {
    Result<DateAndTime> date_and_time = parse_date_and_time(cursor);
    if (!date_and_time) return std::move(date_and_time).error();
    Result<std::optional<offset::Offset>> offset = parse_optional_offset(cursor);
    if (!offset) return std::move(offset).error();
    if (Result<Unit> end = expect_end(cursor); !end) return std::move(end).error();
    return DateTime{date_and_time->date, date_and_time->time, *offset};
}

void append_to(TokenStream& stream, DateTime datetime) {
    append_new_date_time(stream, "PlainDateTime", datetime.date, datetime.time);
    if (!datetime.offset) return;
    append_punct(stream, '.');
    append_ident(stream, "assume_offset");
    stream.push(TokenTree::group(Delimiter::Parenthesis, into_token_stream(*datetime.offset)));
}

}  // namespace kairo::datetime
