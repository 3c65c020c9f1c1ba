// Typing: a syntax-tree item into a typed format item, nested descriptions
// included, its components recognised by name and their modifiers' values
// read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kairo/base/result.h"
#include "kairo/base/version.h"
#include "kairo/format_description/ast.h"
#include "kairo/format_description/format_item/item.h"
#include "kairo/format_description/location.h"
#include "kairo/format_description/vocabulary.h"

namespace kairo::format_description::format_item {

// Recurses into nested descriptions, so one call converts a whole top-level item or returns the
// first error found in it.
Result<Item> from_ast(const ast::Item& item);

// Takes the parts of an `optional` whose name and leading whitespace the caller has already
// checked. The two brackets serve only to span the error for a missing nested description.
Result<Item> optional_from_parts(FormatDescriptionVersion version, Location opening_bracket,
                                 const std::vector<ast::Modifier>& modifiers,
                                 const std::vector<ast::NestedFormatDescription>& nested_format_descriptions,
                                 Location closing_bracket);

// The first component whose name matches, in the vocabulary's order, with
// its modifiers parsed; "invalid component" at the name when none does,
// before any modifier is looked at.
Result<Component> component_from_ast(FormatDescriptionVersion version, Spanned<std::string_view> name,
                                     const std::vector<ast::Modifier>& modifiers);

// The index of the first keyword of `values` that the written value
// matches (`ident_eq`), or for a count [+] digits, 1 to 65535, in any
// version. Anything else is "invalid modifier value" at the value.
Result<std::uint16_t> from_modifier_value(FormatDescriptionVersion version, const vocabulary::Values& values,
                                          Spanned<std::string_view> value);

}  // namespace kairo::format_description::format_item
