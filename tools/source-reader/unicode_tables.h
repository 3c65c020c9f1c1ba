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

struct ShownAs {
    char32_t code_point;
    std::string_view text;
};

// What `char::escape_debug` writes as `\u{...}`.
extern const CodePointRange escaped_by_debug[];
extern const std::size_t escaped_by_debug_size;
// The columns of every character that a diagnostic draws other than one
// column wide.
extern const WidthRange display_widths[];
extern const std::size_t display_widths_size;
// What a diagnostic prints in place of a character in a source line.
extern const ShownAs shown_as[];
extern const std::size_t shown_as_size;

}  // namespace kairo::source_reader::unicode_tables
