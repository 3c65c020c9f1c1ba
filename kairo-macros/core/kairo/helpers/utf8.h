// UTF-8 as the description pipeline needs it: encoding decoded characters
// and telling whether bytes form valid text.
#pragma once

#include <string>
#include <string_view>

namespace kairo::utf8 {

// Appends the encoding of `ch`, which must be a Unicode scalar value.
void append(std::string& out, char32_t ch);

// Whether `bytes` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence.
bool is_valid(std::string_view bytes) noexcept;

// Whether `ch` is a Unicode scalar value (a code point that is not a
// surrogate).
constexpr bool is_scalar_value(char32_t ch) noexcept { return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF); }

}  // namespace kairo::utf8
