// UTF-8 as the description pipeline and kairo-expand need it: encoding and
// decoding characters, and telling whether bytes form valid text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kairo::utf8 {

// A character and the length of its encoding.
struct Char {
    char32_t value;
    std::size_t length;  // bytes, 1 to 4
};

// Appends the encoding of `ch`, which must be a Unicode scalar value.
void append(std::string& out, char32_t ch);

// The length of the sequence that the lead byte `lead` starts, 1 to 4, or
// 0 for a byte that cannot start one.
std::size_t sequence_length(std::uint8_t lead) noexcept;

// Whether `second` may follow `lead` as the second byte of a sequence: the
// range excludes overlong forms, surrogates and code points above U+10FFFF.
bool second_byte_fits(std::uint8_t lead, std::uint8_t second) noexcept;

// Whether `byte` is a continuation byte, 0x80 to 0xBF, as every byte after
// the second is.
constexpr bool is_continuation(std::uint8_t byte) noexcept { return (byte & 0xC0) == 0x80; }

// The character whose encoding `text` starts with; nothing for empty text
// or for a start that is not well-formed UTF-8 (see `is_valid`).
std::optional<Char> decode(std::string_view text) noexcept;

// Whether every byte of `bytes` is ASCII, below 0x80.
bool is_ascii(std::string_view bytes) noexcept;

// Whether `bytes` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence.
bool is_valid(std::string_view bytes) noexcept;

// Whether `ch` is a Unicode scalar value (a code point that is not a
// surrogate).
constexpr bool is_scalar_value(char32_t ch) noexcept { return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF); }

}  // namespace kairo::utf8
