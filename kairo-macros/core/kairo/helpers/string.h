// Decoding the source text of a string literal into the bytes it denotes.
//
// The compiler reports a cooked literal that its lexer refuses (a malformed
// escape, `\x` above 0x7F in a string, a bare CR, a non-ASCII byte in a byte
// string) and still runs the macro on its text as written, and no proc_macro
// API tells the macro so. Such text, and text that is no literal at all,
// comes back as the ordinary error "invalid string literal" at the mixed
// site, for the caller to place on the literal: an expansion without an
// error would have to build a value from text it cannot read. Nothing is
// read past the end of the text. Each function takes the text that follows
// what its caller already consumed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kairo/base/result.h"

namespace kairo::string {

template <class T>
struct Escape {
    T value;
    std::string_view rest;
};

// The byte at `i`, or 0 past the end: a sentinel that no escape accepts.
constexpr std::uint8_t byte(std::string_view text, std::size_t i) noexcept {
    return i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
}

// The value of a hex digit (either case).
constexpr std::optional<std::uint8_t> hex_digit(std::uint8_t b) noexcept {
    if (b >= '0' && b <= '9') return static_cast<std::uint8_t>(b - '0');
    if (b >= 'a' && b <= 'f') return static_cast<std::uint8_t>(b - 'a' + 10);
    if (b >= 'A' && b <= 'F') return static_cast<std::uint8_t>(b - 'A' + 10);
    return std::nullopt;
}

// The character that an escape of one letter after the backslash stands
// for, the same in every kind of quoted literal.
constexpr std::optional<char> simple_escape(std::uint8_t e) noexcept {
    switch (e) {
    case '"': return '"';
    case '\'': return '\'';
    case '0': return '\0';
    case '\\': return '\\';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return std::nullopt;
    }
}

// `rest` follows the opening `"`; decoding stops at the closing `"`, and a
// suffix after it is ignored.
Result<std::string> parse_lit_str_cooked(std::string_view rest);
// `rest` follows `b"`.
Result<std::string> parse_lit_byte_str_cooked(std::string_view rest);
// `rest` follows `r` or `br`: the hashes, the quoted text, the hashes.
Result<std::string> parse_lit_str_raw(std::string_view rest);

// `rest` follows `\x`: two hex digits, any value.
Result<Escape<std::uint8_t>> backslash_x(std::string_view rest);
// `rest` follows `\u`: `{`, one to six hex digits and underscores after the
// first digit, `}`, naming a Unicode scalar value.
Result<Escape<char32_t>> backslash_u(std::string_view rest);

}  // namespace kairo::string
