#include "kairo/literals/timestamp.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "kairo/base/help.h"
#include "kairo/base/to_tokens.h"
#include "kairo/calendar/unit.h"
#include "kairo/helpers/probe.h"
#include "kairo/helpers/read.h"
#include "kairo/literals/date.h"
#include "kairo/literals/messages.h"
#include "kairo/literals/utc_datetime.h"

namespace kairo::timestamp {

namespace {

using literals::Message;
using literals::text_of;

constexpr std::uint32_t nanoseconds_per_second = Nanosecond::per_t<std::uint32_t>(Second{});

// A number as written: the digits before the first `.`, and those after it.
struct NumberText {
    std::string_view integer;
    std::optional<std::string_view> fraction;
};

NumberText split_at_point(std::string_view text) noexcept {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return {text, std::nullopt};
    return {text.substr(0, point), text.substr(point + 1)};
}

// The fraction of a second, exact up to nine digits and rounded to the
// nearest nanosecond beyond, where it can round up to a full second.
std::optional<std::uint32_t> parse_nanoseconds(std::string_view fraction) {
    const std::optional<std::uint32_t> first_nine = parse_fraction(fraction);
    if (!first_nine || fraction.size() <= 9) return first_nine;
    // Halves round up, as std::round does for a number that is not negative,
    // without <cmath> for the one call.
    const double nanoseconds = read_fraction(fraction) * Nanosecond::per_t<double>(Second{});
    const auto whole = static_cast<std::uint32_t>(nanoseconds);
    return nanoseconds - whole >= 0.5 ? whole + 1 : whole;
}

// The literal as written, under it: a number form that does not read.
Error invalid_number(const TokenTree& literal, bool negative) {
    const Span span = literal.span();
    return Error::invalid_component(literals::name::timestamp, std::string(literal.text()), span.start(), span.end())
        .with_help(help::unread(help::timestamps(negative), &literal));
}

// From the minus sign, if one was written, to the end of the literal.
Error out_of_range(StaticText message, Span start, Span literal) {
    return Error::custom(message, start, literal).with_help(help::note(Help::Kind::Timestamps));
}

// number := ['-'] literal, the literal being seconds with an optional
// fraction.
Result<Timestamp> parse_number_form(Cursor& cursor) {
    const TokenTree* minus = probe_punct('-', cursor);
    const bool negative = minus != nullptr;
    const TokenTree* token = cursor.next();
    if (token == nullptr) return Error::unexpected_end_of_input();
    if (!token->is_literal()) return Error::unexpected_token(*token);
    const NumberText number = split_at_point(token->text());
    const std::optional<std::uint64_t> whole =
        parse_decimal(number.integer, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    const std::optional<std::uint32_t> fraction =
        number.fraction ? parse_nanoseconds(*number.fraction) : std::optional<std::uint32_t>(0);
    if (!whole || !fraction) return invalid_number(*token, negative);
    auto seconds = static_cast<std::int64_t>(*whole);
    std::uint32_t nanoseconds = *fraction;
    if (nanoseconds >= nanoseconds_per_second) {
        // At most one second; the largest count is far out of range already.
        nanoseconds = 0;
        if (seconds < std::numeric_limits<std::int64_t>::max()) ++seconds;
    }
    if (negative) {
        // Floored seconds, with the nanoseconds counted upward from them.
        seconds = nanoseconds == 0 ? -seconds : -seconds - 1;
        if (nanoseconds != 0) nanoseconds = nanoseconds_per_second - nanoseconds;
    }
    const Span start = negative ? minus->span() : token->span();
    if (seconds > max_seconds) return out_of_range(text_of(Message::timestamp_too_large), start, token->span());
    if (seconds < min_seconds) return out_of_range(text_of(Message::timestamp_too_small), start, token->span());
    return Timestamp{seconds, nanoseconds};
}

}  // namespace

// timestamp := utc-datetime | number. No number is followed by a `-`, so
// an input that begins as a date is one, and its own error is the one to
// report.
Result<Timestamp> parse(Cursor& cursor) {
    if (!date::begins_date(cursor)) return parse_number_form(cursor);
    Result<utc_datetime::UtcDateTime> datetime = utc_datetime::parse(cursor);
    if (!datetime) return std::move(datetime).error();
    return datetime->to_timestamp();
}

void append_to(TokenStream& stream, Timestamp timestamp) {
    TokenStream arguments;
    arguments.reserve(3);
    append_to(arguments, timestamp.seconds);
    append_punct(arguments, ',');
    append_to(arguments, timestamp.nanoseconds);
    append_unchecked_call(stream, {"kairo", "Timestamp", "__new_unchecked"}, std::move(arguments));
}

}  // namespace kairo::timestamp
