// How a written name, key or value is compared with a keyword.
#pragma once

#include <cstddef>
#include <string_view>

#include "kairo/base/version.h"

namespace kairo::format_description::format_item {

// v3 wants the keyword exactly; v1 and v2 accept any ASCII case. Keywords
// are lower case; bytes outside ASCII compare unchanged. Inline: every name
// lookup compares the written name with each keyword in turn, and most
// differ in length.
inline bool ident_eq(FormatDescriptionVersion version, std::string_view written, std::string_view keyword) noexcept {
    if (version.is_at_least_v3()) return written == keyword;
    if (written.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char w = written[i];
        const char lower = w >= 'A' && w <= 'Z' ? static_cast<char>(w - 'A' + 'a') : w;
        if (lower != keyword[i]) return false;
    }
    return true;
}

}  // namespace kairo::format_description::format_item
