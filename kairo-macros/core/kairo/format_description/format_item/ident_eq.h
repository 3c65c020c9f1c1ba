// How a written name, key or value is compared with a keyword.
#pragma once

#include <cstddef>
#include <string_view>

#include "kairo/format_description/version.h"

namespace kairo::format_description::format_item {

// v3 wants the keyword exactly; v1 and v2 accept any ASCII case. Keywords
// are lower case; bytes outside ASCII compare unchanged. Inline, and a loop
// over the raw bytes: every name lookup compares the written name with each
// keyword in turn, and an unoptimised build would pay a call for each
// length and each byte read through the views.
inline bool ident_eq(FormatDescriptionVersion version, std::string_view written, std::string_view keyword) noexcept {
    const std::size_t size = written.size();
    if (size != keyword.size()) return false;
    const bool any_case = !version.is_at_least_v3();
    const char* const w = written.data();
    const char* const k = keyword.data();
    for (std::size_t i = 0; i < size; ++i) {
        const char lower = any_case && w[i] >= 'A' && w[i] <= 'Z' ? static_cast<char>(w[i] - 'A' + 'a') : w[i];
        if (lower != k[i]) return false;
    }
    return true;
}

}  // namespace kairo::format_description::format_item
