#include "kairo/format_description/format_item/modifier_value.h"

#include <cstddef>
#include <cstdint>

#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/format_item/messages.h"

namespace kairo::format_description::format_item {

namespace modifier_value_detail {
namespace {

Result<std::uint16_t> keyword_value(FormatDescriptionVersion version, ValueKind kind, Spanned<std::string_view> value) {
    const std::span<const std::string_view> keywords = vocabulary(kind).keywords;
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (ident_eq(version, value.value, keywords[i])) return static_cast<std::uint16_t>(i);
    return value.span.error(messages::invalid_modifier_value);
}

// [+] digits, read as the standard integer parse reads a nonzero `u16`.
Result<std::uint16_t> count_value(Spanned<std::string_view> value) {
    std::string_view digits = value.value;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::uint32_t count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return value.span.error(messages::invalid_modifier_value);
        count = count * 10 + static_cast<std::uint32_t>(c - '0');
        if (count > UINT16_MAX) return value.span.error(messages::invalid_modifier_value);
    }
    if (count == 0) return value.span.error(messages::invalid_modifier_value);
    return static_cast<std::uint16_t>(count);
}

}  // namespace
}  // namespace modifier_value_detail

Result<std::uint16_t> from_modifier_value(FormatDescriptionVersion version, ValueKind kind,
                                          Spanned<std::string_view> value) {
    if (kind == ValueKind::Count) return modifier_value_detail::count_value(value);
    return modifier_value_detail::keyword_value(version, kind, value);
}

}  // namespace kairo::format_description::format_item
