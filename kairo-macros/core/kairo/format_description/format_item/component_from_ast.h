// Recognising a component by its name and parsing its modifiers.
#pragma once

#include <string_view>
#include <vector>

#include "kairo/base/result.h"
#include "kairo/base/version.h"
#include "kairo/format_description/ast.h"
#include "kairo/format_description/format_item/component.h"
#include "kairo/format_description/location.h"

namespace kairo::format_description::format_item {

// The first component whose name matches, in the vocabulary's order, with
// its modifiers parsed; "invalid component" at the name when none does,
// before any modifier is looked at.
Result<Component> component_from_ast(FormatDescriptionVersion version, Spanned<std::string_view> name,
                                     const std::vector<ast::Modifier>& modifiers);

}  // namespace kairo::format_description::format_item
