/*
 * Answers questions about single code points by binary search in sorted constant tables, and
 * normalizes identifiers with two more such tables. One search finds the range that holds a
 * character, the other an exact code point; a miss is an ordinary answer, which callers see as
 * false, nullopt or a width of 1. Normalization works in UTF-32, so that the last character can be
 * replaced in place, and encodes to UTF-8 at the end. The returned views are the ones the tables
 * hold.
 */
#include "source-reader/unicode.h"

#include <algorithm>
#include <tuple>

#include "kairo/helpers/utf8.h"

#include "source-reader/unicode_tables.h"

namespace kairo::source_reader {

namespace {

// The range of a sorted table that holds `ch`, or null.
template <typename Range>
const Range* range_holding(const Range* table, std::size_t size, char32_t ch) noexcept {
    const Range* end = table + size;
    // Ordering by `last` finds the first range that does not end before `ch`, which is the sole
    // candidate as long as the ranges are sorted and disjoint. It may still begin after `ch`: with
    // ranges 10-20 and 30-40, 25 lands on 30-40, and the check of `first` turns that into null.
    const Range* it = std::lower_bound(table, end, ch, [](const Range& r, char32_t c) { return r.last < c; });
    return it != end && it->first <= ch ? it : nullptr;
}

// The text a sorted table gives a code point, if it holds it.
std::optional<std::string_view> text_of(const unicode_tables::CodePointText* table, std::size_t size,
                                        char32_t ch) noexcept {
    const unicode_tables::CodePointText* end = table + size;
    const unicode_tables::CodePointText* it = std::lower_bound(
        table, end, ch, [](const unicode_tables::CodePointText& s, char32_t c) { return s.code_point < c; });
    // The search stops at the first entry not below `ch`, which may be a greater code point, so
    // equality is checked too.
    if (it == end || it->code_point != ch) return std::nullopt;
    return it->text;
}

// The character that NFC composes of a pair, if any.
std::optional<char32_t> composite_of(char32_t first, char32_t second) noexcept {
    const unicode_tables::Composition* end = unicode_tables::compositions + unicode_tables::compositions_size;
    const unicode_tables::Composition* it =
        std::lower_bound(unicode_tables::compositions, end, std::pair{first, second},
                         [](const unicode_tables::Composition& c, const std::pair<char32_t, char32_t>& p) {
                             // Compares by `first`, then by `second`; the table must be sorted in
                             // this same order for the search to work.
                             return std::tie(c.first, c.second) < std::tie(p.first, p.second);
                         });
    if (it == end || it->first != first || it->second != second) return std::nullopt;
    return it->composite;
}

// Appends a character after the text so far, composed with its last
// character where NFC composes the two.
void append_composed(std::u32string& out, char32_t ch) {
    if (!out.empty())
        if (const std::optional<char32_t> composite = composite_of(out.back(), ch)) {
            // The composite becomes the new last character, so a following mark can compose with
            // it in turn. A mark that composes with nothing is pushed instead and becomes the
            // partner for the next one.
            out.back() = *composite;
            return;
        }
    out.push_back(ch);
}

// Appends valid UTF-8 text, each character normalized alone (which is
// stable: normalized again, it stays as it is) and composed.
void append_normalized(std::u32string& out, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Char ch = *utf8::decode(text.substr(at));
        at += ch.length;
        const std::optional<std::string_view> alone =
            text_of(unicode_tables::normalized_alone, unicode_tables::normalized_alone_size, ch.value);
        if (alone) {
            // The replacement may hold several characters, and its first may compose with what
            // `out` already ends in, so it takes the same path as source text. The recursion ends
            // because the replacement's characters are stable and have no entry of their own.
            append_normalized(out, *alone);
        } else {
            append_composed(out, ch.value);
        }
    }
}

}  // namespace

std::optional<std::string> normalized_identifier(std::string_view text) {
    // NFC leaves ASCII as it is, so such names need no buffer or lookup.
    if (utf8::is_ascii(text)) return std::nullopt;
    std::u32string chars;
    append_normalized(chars, text);
    std::string out;
    for (char32_t ch : chars) utf8::append(out, ch);
    if (out == text) return std::nullopt;
    return out;
}

bool starts_identifier(char32_t ch) noexcept {
    return range_holding(unicode_tables::identifier_start, unicode_tables::identifier_start_size, ch) != nullptr;
}

bool continues_identifier(char32_t ch) noexcept {
    return range_holding(unicode_tables::identifier_continue, unicode_tables::identifier_continue_size, ch) != nullptr;
}

bool emoji_starts_identifier(char32_t ch) noexcept {
    return range_holding(unicode_tables::emoji_start, unicode_tables::emoji_start_size, ch) != nullptr;
}

bool emoji_continues_identifier(char32_t ch) noexcept {
    return range_holding(unicode_tables::emoji_continue, unicode_tables::emoji_continue_size, ch) != nullptr;
}

std::optional<std::string_view> looked_like_token(char32_t ch) noexcept {
    return text_of(unicode_tables::token_looked_like, unicode_tables::token_looked_like_size, ch);
}

std::size_t display_width(char32_t ch) noexcept {
    const unicode_tables::WidthRange* range =
        range_holding(unicode_tables::display_widths, unicode_tables::display_widths_size, ch);
    // Tests the pointer and not the width, since a range found with width 0 is a real answer.
    return range == nullptr ? 1 : range->width;
}

std::optional<std::string_view> shown_in_diagnostic(char32_t ch) noexcept {
    return text_of(unicode_tables::shown_as, unicode_tables::shown_as_size, ch);
}

bool is_escaped_by_debug(char32_t ch) noexcept {
    return range_holding(unicode_tables::escaped_by_debug, unicode_tables::escaped_by_debug_size, ch) != nullptr;
}

}  // namespace kairo::source_reader
