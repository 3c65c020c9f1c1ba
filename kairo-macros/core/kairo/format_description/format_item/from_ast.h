// A syntax-tree item into a typed format item, nested descriptions included.
#pragma once

#include <vector>

#include "kairo/base/result.h"
#include "kairo/base/version.h"
#include "kairo/format_description/ast.h"
#include "kairo/format_description/format_item/item.h"
#include "kairo/format_description/location.h"

namespace kairo::format_description::format_item {

Result<Item> from_ast(const ast::Item& item);

Result<Item> optional_from_parts(FormatDescriptionVersion version, Location opening_bracket,
                                 const std::vector<ast::Modifier>& modifiers,
                                 const std::vector<ast::NestedFormatDescription>& nested_format_descriptions,
                                 Location closing_bracket);

}  // namespace kairo::format_description::format_item
