// The typed format items into the public model: every absent modifier takes
// its default, each component resolves to one public variant, and the last
// version rules apply: in v3 a modifier that the variant does not use is an
// error, where v1 and v2 drop it.
#pragma once

#include <vector>

#include "kairo/base/result.h"
#include "kairo/base/version.h"
#include "kairo/format_description/format_item/item.h"
#include "kairo/format_description/public/component.h"
#include "kairo/format_description/public/item.h"

namespace kairo::format_description::format_item {

Result<public_::Component> to_public(FormatDescriptionVersion version, const Component& component);

// Appends `item` converted to `out`, so that it is built in its place.
Result<Unit> append_public(FormatDescriptionVersion version, const Item& item,
                           std::vector<public_::OwnedFormatItemInner>& out);

// Always a compound; the first error in item order, depth first, ends it.
Result<public_::OwnedFormatItemInner> to_public(FormatDescriptionVersion version, const std::vector<Item>& items);

}  // namespace kairo::format_description::format_item
