#include "kairo/datetime.h"

#include "kairo/helpers/date_time.h"
#include "kairo/to_tokens.h"

namespace kairo::datetime {

namespace {

// [offset]. An input that ends before the sign, or right after a sign or a
// colon, has no offset: the dangling tokens are consumed and ignored.
Result<std::optional<offset::Offset>> parse_optional_offset(Cursor& cursor) {
    Result<offset::Offset> parsed = offset::parse(cursor);
    if (parsed) return std::optional<offset::Offset>(*parsed);
    const Error& error = parsed.error();
    if (offset::is_missing_sign(error) || error.kind() == Error::Kind::UnexpectedEndOfInput)
        return std::optional<offset::Offset>();
    return std::move(parsed).error();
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
    stream.push_group(Delimiter::Parenthesis, into_token_stream(*datetime.offset));
}

}  // namespace kairo::datetime
