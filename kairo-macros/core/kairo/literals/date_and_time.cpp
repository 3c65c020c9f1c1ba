#include "kairo/literals/date_and_time.h"

#include <cstddef>
#include <string_view>

#include "kairo/base/help.h"
#include "kairo/base/to_tokens.h"
#include "kairo/helpers/read.h"

namespace kairo {

namespace {

// For a date, read from `start` to `end`, that failed on its last token,
// when a time is to follow: a literal such as `15T13` in the place of the
// day, after the year and a hyphen and before anything but a hyphen.
Help time_joined_to_date(Cursor start, const Cursor& end) {
    const TokenTree* before_last = nullptr;
    const TokenTree* last = nullptr;
    std::size_t read = 0;
    for (; start.peek() != end.peek(); ++read) {
        before_last = last;
        last = start.next();
    }
    const TokenTree* next = end.peek();
    if (read < 3 || !before_last->is_punct('-') || !last->is_literal() || (next != nullptr && next->is_punct('-')))
        return {};
    // digits ('T' | 't') digit ...
    const std::string_view text = last->text();
    const std::size_t t = text.find_first_of("Tt");
    if (t == std::string_view::npos || !parse_decimal(text.substr(0, t), UINT64_MAX)) return {};
    if (t + 1 == text.size() || text[t + 1] < '0' || text[t + 1] > '9') return {};
    return help::note(Help::Kind::TimeJoinedToDate);
}

}  // namespace

Result<DateAndTime> parse_date_and_time(Cursor& cursor) {
    const Cursor date_start = cursor;
    Result<date::Date> date = date::parse(cursor);
    if (!date) {
        // The date's own note, unless the fault is a time joined to it.
        Help joined = time_joined_to_date(date_start, cursor);
        if (joined.kind == Help::Kind::None) return std::move(date).error();
        return std::move(date).error().with_help(std::move(joined));
    }
    Result<time::Time> time = time::parse(cursor);
    if (!time) return std::move(time).error();
    return DateAndTime{*date, *time};
}

Result<Unit> expect_end(const Cursor& cursor) {
    if (const TokenTree* leftover = cursor.peek()) return Error::unexpected_token(*leftover);
    return Unit{};
}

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
