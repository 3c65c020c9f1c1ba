// The messages of the format-item stage.
#pragma once

#include <string_view>

namespace kairo::format_description::format_item::messages {

inline constexpr StaticText v3_literal_not_utf8 = "v3 format descriptions must be valid UTF-8";
inline constexpr StaticText missing_leading_whitespace = "missing leading whitespace before nested format description";
// Also given for an unknown name with a nested description, since nesting is checked before the
// name.
inline constexpr StaticText nested_not_supported = "this component does not support nested format descriptions";
inline constexpr StaticText first_requires_nested =
    "the `first` component requires at least one nested format description";
inline constexpr StaticText invalid_modifier_key = "invalid modifier key";
// For a second `format` on `optional`; ordinary components keep the later modifier instead.
inline constexpr StaticText duplicate_modifier_key = "duplicate modifier key";
inline constexpr StaticText optional_single_nested =
    "the `optional` component only allows a single nested format description";
inline constexpr StaticText optional_missing_nested = "missing nested format description for `optional` component";
// Raised when `format` is false, after the nested items have converted without error.
inline constexpr StaticText optional_must_format = "v1 and v2 format descriptions must format optional items";
inline constexpr StaticText invalid_component = "invalid component";
// Covers an unmatched keyword as well as a count that is empty, zero, above 65535 or not made of
// digits.
inline constexpr StaticText invalid_modifier_value = "invalid modifier value";
inline constexpr StaticText missing_required_modifier = "missing required modifier";

}  // namespace kairo::format_description::format_item::messages
