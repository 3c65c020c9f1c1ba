#include "kairo/helpers/read.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// The exponent's digits as a number, held at 10^17 when larger: no literal
// has that many digits, so a larger exponent changes no value.
std::int64_t saturating_exponent(std::string_view digits) noexcept {
    constexpr std::int64_t cap = 100'000'000'000'000'000;
    std::int64_t value = 0;
    for (char c : digits) value = std::min(value * 10 + (c - '0'), cap);
    return value;
}

// A validated float with its point moved into the exponent ("12.5e3" is
// "125e2"): strtod reads the decimal point of the current locale, but a
// number without one alike in every locale.
std::string without_point(std::string_view digits) {
    const std::size_t e = digits.find_first_of("eE");
    const std::string_view mantissa = digits.substr(0, e);
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view written = digits.substr(e + 1);
        const bool negative = written.front() == '-';
        if (negative || written.front() == '+') written.remove_prefix(1);
        exponent = negative ? -saturating_exponent(written) : saturating_exponent(written);
    }
    std::string text;
    text.reserve(mantissa.size() + 24);
    const std::size_t point = mantissa.find('.');
    if (point == std::string_view::npos) {
        text += mantissa;
    } else {
        text += mantissa.substr(0, point);
        text += mantissa.substr(point + 1);
        exponent -= static_cast<std::int64_t>(mantissa.size() - point - 1);
    }
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

// The nearest double, however many digits: strtod rounds as the
// floating-point from_chars does, which libc++ lacks. A value too large is
// infinity, as for the host's parser.
double read_decimal_float(std::string_view digits) {
    const std::string text = without_point(digits);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

template <class T>
Result<T> parse_number(std::string_view name, std::string_view text) {
    if constexpr (std::is_floating_point_v<T>) {
        const std::string digits = without_underscores(text);
        if (is_decimal_float(digits)) return read_decimal_float(digits);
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

std::optional<std::uint32_t> parse_fraction(std::string_view fraction) noexcept {
    std::uint32_t nanosecond = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        const char c = i < fraction.size() ? fraction[i] : '0';
        if (!is_digit(c)) return std::nullopt;
        nanosecond = nanosecond * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return nanosecond;
}

Result<Span> consume_punct(char ch, Cursor& cursor) {
    const TokenTree* token = cursor.peek();
    if (token == nullptr) return Error::unexpected_end_of_input();
    if (!token->is_punct(ch)) return Error::unexpected_token(*token);
    cursor.next();
    return token->span();
}

}  // namespace kairo
