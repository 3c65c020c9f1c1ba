#include "kairo/helpers/read.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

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

}  // namespace

// digits := ([0-9] | '_')+ with at least one digit. The underscores are
// skipped where they stand, so that reading an integer copies nothing.
std::optional<std::uint64_t> parse_decimal(std::string_view text, std::uint64_t max) noexcept {
    std::uint64_t value = 0;
    bool any_digit = false;
    for (char c : text) {
        if (c == '_') continue;
        if (!is_digit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (digit > max || value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
        any_digit = true;
    }
    if (!any_digit) return std::nullopt;
    return value;
}

template <class T>
Result<T> parse_number(StaticText name, std::string_view text) {
    if (const std::optional<std::uint64_t> value =
            parse_decimal(text, static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
        return static_cast<T>(*value);
    return Error::invalid_component(name, std::string(text));
}

template Result<std::int8_t> parse_number<std::int8_t>(StaticText, std::string_view);
template Result<std::uint8_t> parse_number<std::uint8_t>(StaticText, std::string_view);
template Result<std::uint16_t> parse_number<std::uint16_t>(StaticText, std::string_view);
template Result<std::int32_t> parse_number<std::int32_t>(StaticText, std::string_view);

std::optional<std::uint32_t> parse_fraction(std::string_view fraction) noexcept {
    std::uint32_t nanosecond = 0;
    std::size_t digits = 0;
    for (char c : fraction) {
        if (c == '_') continue;
        if (!is_digit(c)) return std::nullopt;
        if (digits == 9) continue;
        nanosecond = nanosecond * 10 + static_cast<std::uint32_t>(c - '0');
        ++digits;
    }
    for (; digits < 9; ++digits) nanosecond *= 10;
    return nanosecond;
}

// The digits as an integer scaled down by their count ("25" is "25e-2"):
// strtod reads the decimal point of the current locale, but a number without
// one alike in every locale, and rounds to the nearest double however many
// digits there are, as the floating-point from_chars does, which libc++
// lacks.
double read_fraction(std::string_view fraction) {
    std::string text = without_underscores(fraction);
    const std::size_t digits = text.size();
    text += "e-";
    text += std::to_string(digits);
    return std::strtod(text.c_str(), nullptr);
}

Result<Span> consume_punct(char ch, Cursor& cursor) {
    const TokenTree* token = cursor.peek();
    if (token == nullptr) return Error::unexpected_end_of_input();
    if (!token->is_punct(ch)) return Error::unexpected_token(*token);
    cursor.next();
    return token->span();
}

}  // namespace kairo
