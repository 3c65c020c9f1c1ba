#include "kairo/helpers/read.h"

#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

namespace kairo {

std::string without_underscores(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != '_') digits.push_back(c);
    return digits;
}

namespace {

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// digits := ([0-9] | '_')+ with at least one digit, value at most `max`.
// The underscores are skipped where they stand, so that reading an integer
// copies nothing.
bool parse_decimal(std::string_view text, std::uint64_t max, std::uint64_t& out) noexcept {
    std::uint64_t value = 0;
    bool any_digit = false;
    for (char c : text) {
        if (c == '_') continue;
        if (!is_digit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (max - digit) / 10) return false;
        value = value * 10 + digit;
        any_digit = true;
    }
    out = value;
    return any_digit;
}

// float := digit* ['.' digit*] [('e' | 'E') ['+' | '-'] digit+], with at
// least one digit before the exponent.
bool is_decimal_float(std::string_view text) noexcept {
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++mantissa_digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    while (i < text.size() && is_digit(text[i])) ++i;
    return i == text.size();
}

}  // namespace

template <class T>
Result<T> parse_number(std::string_view name, std::string_view text) {
    if constexpr (std::is_floating_point_v<T>) {
        const std::string digits = without_underscores(text);
        T value{};
        if (is_decimal_float(digits)) {
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error == std::errc() && end == digits.data() + digits.size()) return value;
            // Out of range: from_chars leaves the value at zero, where the
            // host's parser gives infinity for a huge value. The one reader,
            // the fraction of a timestamp, makes 0 nanoseconds of either.
            if (error == std::errc::result_out_of_range) return value;
        }
    } else {
        std::uint64_t value = 0;
        if (parse_decimal(text, static_cast<std::uint64_t>(std::numeric_limits<T>::max()), value))
            return static_cast<T>(value);
    }
    return Error::invalid_component(name, std::string(text));
}

template Result<std::int8_t> parse_number<std::int8_t>(std::string_view, std::string_view);
template Result<std::uint8_t> parse_number<std::uint8_t>(std::string_view, std::string_view);
template Result<std::uint16_t> parse_number<std::uint16_t>(std::string_view, std::string_view);
template Result<std::int32_t> parse_number<std::int32_t>(std::string_view, std::string_view);
template Result<std::int64_t> parse_number<std::int64_t>(std::string_view, std::string_view);
template Result<double> parse_number<double>(std::string_view, std::string_view);

Result<Span> consume_punct(char ch, Cursor& cursor) {
    const TokenTree* token = cursor.peek();
    if (token == nullptr) return Error::unexpected_end_of_input();
    if (!token->is_punct(ch)) return Error::unexpected_token(*token);
    cursor.next();
    return token->span();
}

Result<Span> consume_any_ident(std::initializer_list<std::string_view> texts, Cursor& cursor) {
    const TokenTree* token = cursor.peek();
    if (token == nullptr) return Error::unexpected_end_of_input();
    if (token->is_ident()) {
        for (std::string_view text : texts) {
            if (token->text() == text) {
                cursor.next();
                return token->span();
            }
        }
    }
    return Error::unexpected_token(*token);
}

}  // namespace kairo
