#include "kairo/format_description/format_item/modifier_value.h"

#include <cstdint>

#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/format_item/messages.h"

namespace kairo::format_description::format_item {

Result<std::size_t> keyword_index(FormatDescriptionVersion version, Spanned<std::string_view> value,
                                  std::span<const std::string_view> keywords) {
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (ident_eq(version, value.value, keywords[i])) return i;
    return value.span.error(messages::invalid_modifier_value);
}

Result<NonZeroU16> parse_from_modifier_value(Spanned<std::string_view> value) {
    std::string_view digits = value.value;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::uint32_t count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return value.span.error(messages::invalid_modifier_value);
        count = count * 10 + static_cast<std::uint32_t>(c - '0');
        if (count > UINT16_MAX) return value.span.error(messages::invalid_modifier_value);
    }
    if (count == 0) return value.span.error(messages::invalid_modifier_value);
    return NonZeroU16{static_cast<std::uint16_t>(count)};
}

}  // namespace kairo::format_description::format_item
