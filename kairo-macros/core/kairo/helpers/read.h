// Reading numbers, punctuation and identifiers off the input cursor.
//
// Which helper consumes a rejected token matters to callers:
// `consume_number` always takes the token it looks at, while `consume_punct`
// leaves a mismatch in place, for the next reading to report or take. An
// optional token is probed for with the helpers of probe.h instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kairo/base/result.h"
#include "kairo/base/token.h"

namespace kairo {

template <class T>
struct SpannedNumber {
    Span span;
    T value;
};

// `text` with every underscore removed, as number literals are read.
std::string without_underscores(std::string_view text);

// `text` (underscores ignored) as one or more ASCII digits of a value at most
// `max`, or nothing.
std::optional<std::uint64_t> parse_decimal(std::string_view text, std::uint64_t max) noexcept;

// Reads `text` (underscores ignored) as a decimal T: one or more ASCII digits
// that fit T. A failure is an invalid component with the text as passed in
// and no spans.
template <class T>
Result<T> parse_number(StaticText name, std::string_view text);

extern template Result<std::int8_t> parse_number<std::int8_t>(StaticText, std::string_view);
extern template Result<std::uint8_t> parse_number<std::uint8_t>(StaticText, std::string_view);
extern template Result<std::uint16_t> parse_number<std::uint16_t>(StaticText, std::string_view);
extern template Result<std::int32_t> parse_number<std::int32_t>(StaticText, std::string_view);

// Takes the next token, whatever it is, and reads it as a number literal. An
// invalid number is reported over exactly that literal.
template <class T>
Result<SpannedNumber<T>> consume_number(StaticText name, Cursor& cursor) {
    const TokenTree* token = cursor.next();
    if (token == nullptr) return Error::unexpected_end_of_input();
    if (!token->is_literal()) return Error::unexpected_token(*token);
    Result<T> value = parse_number<T>(name, token->text());
    if (!value) return std::move(value).error().with_spans(token->span().start(), token->span().end());
    return SpannedNumber<T>{token->span(), *value};
}

// fraction := [0-9_]*. Its first nine digits, padded with zeros, as
// nanoseconds; the digits after the ninth are dropped without rounding.
// Nothing when any character is neither a digit nor an underscore.
std::optional<std::uint32_t> parse_fraction(std::string_view fraction) noexcept;

// The nearest double to `0.fraction`, `fraction` being digits and
// underscores only, however many.
double read_fraction(std::string_view fraction);

// Takes the next token if it is the punct `ch` (of either spacing) and
// returns its span.
Result<Span> consume_punct(char ch, Cursor& cursor);

}  // namespace kairo
