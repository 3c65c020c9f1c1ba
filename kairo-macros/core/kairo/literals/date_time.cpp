/*
 * Reads a date and then a time from one cursor, and writes such a pair as the arguments of a `new`
 * call.
 */
#include "kairo/literals/date_time.h"

#include "kairo/base/to_tokens.h"

namespace kairo {

// The time starts on the token where the date stopped; no separator is expected between them. The
// first failure ends the reading.
Result<DateAndTime> parse_date_and_time(Cursor& cursor) {
    Result<date::Date> date = date::parse(cursor);
    if (!date) return std::move(date).error();
    Result<time::Time> time = time::parse(cursor);
    if (!time) return std::move(time).error();
    return DateAndTime{*date, *time};
}

Result<Unit> expect_end(const Cursor& cursor) {
    if (const TokenTree* leftover = cursor.peek()) return Error::unexpected_token(*leftover);
    return Unit{};
}

// The arguments need their own stream because they enter the output as one parenthesised group.
void append_new_date_time(TokenStream& stream, StaticText type, date::Date date, time::Time time) {
    TokenStream arguments;
    date::append_to(arguments, date);
    append_punct(arguments, ',');
    time::append_to(arguments, time);
    append_punct(arguments, ',');
    append_path(stream, {"kairo", type, "new"});
    stream.push(TokenTree::group(Delimiter::Parenthesis, std::move(arguments)));
}

}  // namespace kairo
