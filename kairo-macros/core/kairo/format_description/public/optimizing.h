// Simplifies a description tree in place before it is written out: fewer,
// larger items with the same meaning. It cannot fail.
#pragma once

#include "kairo/format_description/public/item.h"

namespace kairo::format_description::public_ {

// Optimizes the children of `node` first, then applies each rule once to
// `node` itself; a node that a rule replaced is not optimized again.
void optimize(OwnedFormatItemInner& node);

}  // namespace kairo::format_description::public_
