/*
 * Reads a modifier's written value into a 16-bit number whose meaning depends on the `values`
 * passed in: a keyword's position, or the count itself. `from_modifier_value` picks the reader by
 * `is_count`, and both readers report a failure at the range of the whole value.
 */
#include "kairo/format_description/format_item/modifier_value.h"

#include <cstddef>
#include <cstdint>

#include "kairo/format_description/format_item/ident_eq.h"

namespace kairo::format_description::format_item {

namespace {

Result<std::uint16_t> keyword_value(FormatDescriptionVersion version, const vocabulary::Values& values,
                                    Spanned<std::string_view> value) {
    for (std::size_t i = 0; i < values.keywords.size(); ++i)
        if (ident_eq(version, value.value, values.keywords[i].written)) return static_cast<std::uint16_t>(i);
    return value.range.error(Message::invalid_modifier_value);
}

// [+] digits, read as the standard integer parse reads a nonzero `u16`.
Result<std::uint16_t> count_value(Spanned<std::string_view> value) {
    std::string_view digits = value.value;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::uint32_t count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return value.range.error(Message::invalid_modifier_value);
        // Cannot overflow: `count` is at most 65535 here, so the result is at most 655359.
        count = count * 10 + static_cast<std::uint32_t>(c - '0');
        if (count > UINT16_MAX) return value.range.error(Message::invalid_modifier_value);
    }
    // No digits at all, as in an empty value or a lone `+`, also ends up here as zero.
    if (count == 0) return value.range.error(Message::invalid_modifier_value);
    return static_cast<std::uint16_t>(count);
}

}  // namespace

Result<std::uint16_t> from_modifier_value(FormatDescriptionVersion version, const vocabulary::Values& values,
                                          Spanned<std::string_view> value) {
    if (values.is_count()) return count_value(value);
    return keyword_value(version, values, value);
}

}  // namespace kairo::format_description::format_item
