#include "source-reader/unicode.h"

#include <algorithm>

#include "source-reader/unicode_tables.h"

namespace kairo::source_reader {

namespace {

// The range of a sorted table that holds `ch`, or null.
template <typename Range>
const Range* range_holding(const Range* table, std::size_t size, char32_t ch) noexcept {
    const Range* end = table + size;
    const Range* it = std::lower_bound(table, end, ch, [](const Range& r, char32_t c) { return r.last < c; });
    return it != end && it->first <= ch ? it : nullptr;
}

}  // namespace

std::size_t display_width(char32_t ch) noexcept {
    const unicode_tables::WidthRange* range =
        range_holding(unicode_tables::display_widths, unicode_tables::display_widths_size, ch);
    return range == nullptr ? 1 : range->width;
}

std::optional<std::string_view> shown_in_diagnostic(char32_t ch) noexcept {
    const unicode_tables::ShownAs* end = unicode_tables::shown_as + unicode_tables::shown_as_size;
    const unicode_tables::ShownAs* it =
        std::lower_bound(unicode_tables::shown_as, end, ch,
                         [](const unicode_tables::ShownAs& s, char32_t c) { return s.code_point < c; });
    if (it == end || it->code_point != ch) return std::nullopt;
    return it->text;
}

bool is_escaped_by_debug(char32_t ch) noexcept {
    return range_holding(unicode_tables::escaped_by_debug, unicode_tables::escaped_by_debug_size, ch) != nullptr;
}

}  // namespace kairo::source_reader
