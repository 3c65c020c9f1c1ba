// How a written name, key or value is compared with a keyword.
#pragma once

#include <string_view>

#include "kairo/format_description/version.h"

namespace kairo::format_description::format_item {

// v3 wants the keyword exactly; v1 and v2 accept any ASCII case. Keywords
// are lower case; bytes outside ASCII compare unchanged.
bool ident_eq(FormatDescriptionVersion version, std::string_view written, std::string_view keyword) noexcept;

}  // namespace kairo::format_description::format_item
