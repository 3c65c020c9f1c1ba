/*
 * Reads a year and a hyphen, then lets the next token choose the form: an identifier starting with
 * `W` leads to a week date, anything else to a calendar or ordinal date. Each form is read to its
 * end before its week, month, day or ordinal is range-checked, so a syntax error comes before a
 * range error. All forms end as a year and a day of the year, which are written out as arguments
 * of an unchecked constructor. One cursor passes through the readers and is not put back on
 * failure.
 */
#include "kairo/literals/date.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "kairo/base/help.h"
#include "kairo/base/to_tokens.h"
#include "kairo/calendar/calendar.h"
#include "kairo/helpers/probe.h"
#include "kairo/helpers/read.h"
#include "kairo/literals/arguments.h"
#include "kairo/literals/messages.h"

namespace kairo::date {

namespace {

namespace name = literals::name;

// The reported range runs from the start of the first token to the end of the last, so a value
// spread over two tokens, such as `W 60`, is marked whole.
Error invalid_over(StaticText component, std::string value, Span start, Span end) {
    return Error::invalid_component(component, std::move(value), start.start(), end.end());
}

template <class T>
Error invalid_number(StaticText component, const SpannedNumber<T>& number) {
    return invalid_over(component, std::to_string(number.value), number.span, number.span);
}

// `token` is null when no sign was written, which tells `+2021` from `2021` when an error has to
// start at the sign.
struct Sign {
    bool negative = false;
    const TokenTree* token = nullptr;
};

// sign := '-' | '+'
Sign consume_sign(Cursor& cursor) {
    if (const TokenTree* minus = probe_punct('-', cursor)) return {true, minus};
    if (const TokenTree* plus = probe_punct('+', cursor)) return {false, plus};
    return {};
}

// [sign] year, within -9999..=9999.
Result<std::int32_t> parse_year(Cursor& cursor) {
    const Sign sign = consume_sign(cursor);
    // Peeked before the read, because the help note depends on the token that failed and the
    // cursor may have moved past it by then.
    const TokenTree* written = cursor.peek();
    auto digits = consume_number<std::int32_t>(name::year, cursor);
    if (!digits) return std::move(digits).error().with_help(help::unread(help::note(Help::Kind::Years), written));
    const std::int32_t year = sign.negative ? -digits->value : digits->value;
    // The limit is tested on the signed value, so `-10000` is reported as -10000 with the sign
    // inside the marked range. `-0` passes as year 0.
    if (std::abs(year) > calendar::max_year) {
        return Error::invalid_component(name::year, std::to_string(year),
                                        sign.token != nullptr ? sign.token->span() : digits->span.start(),
                                        digits->span.end())
            .with_help(help::note(Help::Kind::Years));
    }
    return year;
}

struct WeekPart {
    Span start;  // the `W`
    Span end;    // the week number
    std::uint8_t week;
};

// True for empty text as well; the caller has already handled a bare `W`, so it passes at least
// one character.
bool all_digits(std::string_view text) noexcept {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// week-part := 'W' week | W<digits>, the latter one identifier such as `W05`.
Result<WeekPart> parse_week_part(std::int32_t year, const TokenTree& w, Cursor& cursor) {
    const Span span = w.span();
    if (w.text() == "W") {
        const TokenTree* written = cursor.peek();
        auto week = consume_number<std::uint8_t>(name::week, cursor);
        if (!week) return std::move(week).error().with_help(help::unread(help::weeks_in_year(year), written));
        return WeekPart{span, week->span, week->value};
    }
    const std::string_view digits = w.text().substr(1);
    // `W5x` is refused here without a note on the range. `W300` is all digits but does not fit the
    // 8-bit week, so it fails below and gets the note on the year's weeks.
    if (!all_digits(digits)) return invalid_over(name::week, std::string(digits), span, span);
    if (const Result<std::uint8_t> week = parse_number<std::uint8_t>(name::week, digits))
        return WeekPart{span, span, *week};
    return invalid_over(name::week, std::string(digits), span, span).with_help(help::weeks_in_year(year));
}

// week-date := week-part '-' day
Result<Date> parse_week_date(std::int32_t year, Cursor& cursor) {
    // Dereferenced without a test because `parse` enters here only after peeking at a token that
    // starts with `W`.
    const TokenTree& w = *cursor.next();
    Result<WeekPart> week = parse_week_part(year, w, cursor);
    if (!week) return std::move(week).error();
    if (Result<Span> hyphen = consume_punct('-', cursor); !hyphen) return std::move(hyphen).error();
    const TokenTree* written = cursor.peek();
    auto day = consume_number<std::uint8_t>(name::day, cursor);
    if (!day) return std::move(day).error().with_help(help::unread(help::note(Help::Kind::DaysOfWeek), written));
    // The week is judged by its own year: 53 is accepted only in a year that has 53 weeks. Both
    // range checks must pass before the conversion below.
    if (week->week == 0 || week->week > calendar::weeks_in_year(year))
        return invalid_over(name::week, std::to_string(week->week), week->start, week->end)
            .with_help(help::weeks_in_year(year));
    if (day->value == 0 || day->value > 7)
        return invalid_number(name::day, *day).with_help(help::note(Help::Kind::DaysOfWeek));
    // The result can lie in a neighbouring year: 2020-W53-5 is 1 January 2021, so year 2021 and
    // ordinal 1. The year returned must therefore be the converted one, not the one written.
    const std::optional<calendar::YearOrdinal> date = calendar::ywd_to_yo(year, week->week, day->value);
    // Only a week date after the last supported day leaves the years.
    if (!date)
        return Error::invalid_component(name::weekday, std::to_string(day->value), day->span, day->span)
            .with_help(help::note(Help::Kind::LastWeekDate));
    return Date{date->year, date->ordinal};
}

// `w09` for the week `W09`.
Help lower_case_week(const TokenTree* written) {
    const bool lower_case = written != nullptr && written->is_ident() && written->text().starts_with('w');
    return help::note(lower_case ? Help::Kind::LowerCaseWeek : Help::Kind::None);
}

// calendar-or-ordinal := number ['-' day]
Result<Date> parse_calendar_or_ordinal(std::int32_t year, Cursor& cursor) {
    const TokenTree* written = cursor.peek();
    // Whether this is a month or an ordinal is known only once the next token is seen, so it is
    // read 16 bits wide to hold ordinals up to 366, under a name that covers both.
    auto number = consume_number<std::uint16_t>(name::month_or_ordinal, cursor);
    if (!number) return std::move(number).error().with_help(lower_case_week(written));
    // No hyphen means an ordinal date. `2020-366` is accepted, while `2021-366` is refused because
    // that year has 365 days.
    if (!probe_punct('-', cursor)) {
        if (number->value == 0 || number->value > calendar::days_in_year(year))
            return invalid_number(name::ordinal, *number).with_help(help::days_in_year(year));
        return Date{year, number->value};
    }
    const TokenTree* written_day = cursor.peek();
    auto day = consume_number<std::uint8_t>(name::day, cursor);
    if (!day)
        return std::move(day).error().with_help(help::unread(help::days_in_month(year, number->value), written_day));
    // This has to precede the narrowing below, where 257 would turn into month 1 and pass as
    // January.
    if (number->value == 0 || number->value > 12)
        return invalid_number(name::month, *number).with_help(help::note(Help::Kind::Months));
    const auto month = static_cast<std::uint8_t>(number->value);
    if (day->value == 0 || day->value > calendar::days_in_year_month(year, month))
        return invalid_number(name::day, *day).with_help(help::days_in_month(year, month));
    // 2020-03-01 becomes 31 + 29 + 1, ordinal 61.
    const calendar::YearOrdinal date = calendar::ymd_to_yo(year, month, day->value);
    return Date{date.year, date.ordinal};
}

// Only the capital counts. `w09` goes to the calendar reader, fails there as a number and gets the
// lower-case note.
bool starts_week_date(const TokenTree* token) noexcept {
    return token != nullptr && token->is_ident() && token->text().starts_with('W');
}

}  // namespace

// date := [sign] year '-' (week-date | calendar-or-ordinal)
Result<Date> parse(Cursor& cursor) {
    Result<std::int32_t> year = parse_year(cursor);
    if (!year) return std::move(year).error();
    if (Result<Span> hyphen = consume_punct('-', cursor); !hyphen) return std::move(hyphen).error();
    // The token is only peeked at, since the week reader takes it from the cursor itself.
    if (starts_week_date(cursor.peek())) return parse_week_date(*year, cursor);
    return parse_calendar_or_ordinal(*year, cursor);
}

// The cursor is a copy, so the caller's position does not move. The literal is not checked to be a
// number, so true does not promise that `parse` will succeed.
bool begins_date(Cursor cursor) noexcept {
    consume_sign(cursor);
    const TokenTree* year = cursor.next();
    return year != nullptr && year->is_literal() && probe_punct('-', cursor) != nullptr;
}

// The constructor called does no checking, so `date` must already satisfy the ranges stated on
// `Date`, as results of `parse` do.
void append_to(TokenStream& stream, Date date) {
    append_unchecked_call(stream, {"kairo", "Date", "__from_ordinal_date_unchecked"},
                          comma_terminated(date.year, date.ordinal));
}

}  // namespace kairo::date
