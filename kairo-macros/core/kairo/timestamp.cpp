#include "kairo/timestamp.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "kairo/date.h"
#include "kairo/helpers/probe.h"
#include "kairo/helpers/read.h"
#include "kairo/to_tokens.h"
#include "kairo/unit.h"
#include "kairo/utc_datetime.h"

namespace kairo::timestamp {

namespace {

// The texts of this module's messages.
namespace message {
constexpr std::string_view name = "timestamp";
constexpr std::string_view too_large = "timestamp is too large";
constexpr std::string_view too_small = "timestamp is too small";
}  // namespace message

// The instants of 9999-12-31T23:59:59 and -9999-01-01T00:00:00 UTC.
constexpr std::int64_t max_seconds = 253'402'300'799;
constexpr std::int64_t min_seconds = -377'705'116'800;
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

// Nearest integer, halves away from zero, saturated into 32 bits; NaN is 0.
std::uint32_t saturating_round(double value) noexcept {
    const double rounded = std::round(value);
    if (!(rounded > 0)) return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(rounded);
}

bool has_exponent(std::string_view fraction) noexcept { return fraction.find_first_of("eE") != std::string_view::npos; }

// The fraction of a second, read as a float: exact up to nine digits,
// rounded beyond. An exponent applies to the fraction alone, and the whole
// part it makes is dropped (`5e3` is 500, no fraction). Without an exponent
// the value is below one, and a reading that rounds to 1.0 means a full
// second, like any other round-up to 1e9 nanoseconds.
Result<std::uint32_t> parse_nanoseconds(std::string_view fraction) {
    // Up to nine plain digits are the nanoseconds that the reading as a
    // float gives too, without the cost of that reading.
    if (fraction.size() <= 9)
        if (const std::optional<std::uint32_t> exact = parse_fraction(fraction)) return *exact;
    std::string text = "0.";
    text += fraction;
    Result<double> value = parse_number<double>(message::name, text);
    if (!value) return std::move(value).error();
    const double part = has_exponent(fraction) ? *value - std::trunc(*value) : *value;
    return saturating_round(part * Nanosecond::per_t<double>(Second{}));
}

// From the minus sign, if one was written, to the end of the literal.
Error out_of_range(std::string_view message, Span start, Span literal) {
    return Error::custom(message, start, literal);
}

// number := ['-'] literal, the literal being seconds with an optional
// fraction.
Result<Timestamp> parse_number_form(Cursor& cursor) {
    const std::optional<Span> minus = probe_punct('-', cursor);
    const bool negative = minus.has_value();
    const TokenTree* token = cursor.next();
    if (token == nullptr) return Error::unexpected_end_of_input();
    if (!token->is_literal()) return Error::unexpected_token(*token);
    const NumberText number = split_at_point(token->text());
    Result<std::int64_t> whole = parse_number<std::int64_t>(message::name, number.integer);
    if (!whole) return std::move(whole).error();
    std::int64_t seconds = *whole;
    std::uint32_t nanoseconds = 0;
    if (number.fraction) {
        Result<std::uint32_t> fraction = parse_nanoseconds(*number.fraction);
        if (!fraction) return std::move(fraction).error();
        nanoseconds = *fraction;
    }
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
    const Span start = negative ? *minus : token->span();
    if (seconds > max_seconds) return out_of_range(message::too_large, start, token->span());
    if (seconds < min_seconds) return out_of_range(message::too_small, start, token->span());
    return Timestamp{seconds, nanoseconds};
}

}  // namespace

// timestamp := utc-datetime | number
Result<Timestamp> parse(Cursor& cursor) {
    if (date::begins_date(cursor)) {
        Cursor attempt = cursor;
        if (const Result<utc_datetime::UtcDateTime> datetime = utc_datetime::parse(attempt)) {
            cursor = attempt;
            return datetime->to_timestamp();
        }
    }
    return parse_number_form(cursor);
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
