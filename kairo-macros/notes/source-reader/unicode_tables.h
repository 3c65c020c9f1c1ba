// Character tables measured from rustc (unicode_tables.py writes them):
// sorted, disjoint ranges, searched by `unicode.cpp`.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace kairo::source_reader::unicode_tables {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

struct WidthRange {
    char32_t first;
    char32_t last;
    unsigned char width;
};

struct CodePointText {
    char32_t code_point;
    std::string_view text;
};

struct Composition {
    char32_t first;
    char32_t second;
    char32_t composite;
};

// The characters beyond ASCII that start an identifier, and those that
// continue one.
extern const CodePointRange identifier_start[];
extern const std::size_t identifier_start_size;
extern const CodePointRange identifier_continue[];
extern const std::size_t identifier_continue_size;
// The emoji that the compiler's lexer takes into an identifier, to start
// one and to continue one, and then refuses. The two differ: `➕` and `➖`
// continue a name but start a `+` and a `-`, as look-alikes.
extern const CodePointRange emoji_start[];
extern const std::size_t emoji_start_size;
extern const CodePointRange emoji_continue[];
extern const std::size_t emoji_continue_size;
// Characters that start no token and look like an ASCII token, which the
// lexer makes in their place.
extern const CodePointText token_looked_like[];
extern const std::size_t token_looked_like_size;
// What `char::escape_debug` writes as `\u{...}`.
extern const CodePointRange escaped_by_debug[];
extern const std::size_t escaped_by_debug_size;
// The columns of every character that a diagnostic draws other than one
// column wide.
extern const WidthRange display_widths[];
extern const std::size_t display_widths_size;
// What the compiler makes of an identifier character on its own when it
// normalizes identifiers (NFC), where that is not the character itself;
// sorted by code point.
extern const CodePointText normalized_alone[];
extern const std::size_t normalized_alone_size;
// The pairs that NFC composes into one character, sorted by the pair.
extern const Composition compositions[];
extern const std::size_t compositions_size;
// What a diagnostic prints in place of a character in a source line.
extern const CodePointText shown_as[];
extern const std::size_t shown_as_size;

}  // namespace kairo::source_reader::unicode_tables
