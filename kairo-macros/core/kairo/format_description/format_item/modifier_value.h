// Reading a modifier's written value.
#pragma once

#include <cstdint>
#include <string_view>

#include "kairo/base/result.h"
#include "kairo/base/version.h"
#include "kairo/format_description/location.h"
#include "kairo/format_description/vocabulary.h"

namespace kairo::format_description::format_item {

// The index of the first keyword of `values` that the written value
// matches (`ident_eq`), or for a count [+] digits, 1 to 65535, in any
// version. Anything else is "invalid modifier value" at the value.
Result<std::uint16_t> from_modifier_value(FormatDescriptionVersion version, const vocabulary::Values& values,
                                          Spanned<std::string_view> value);

}  // namespace kairo::format_description::format_item
