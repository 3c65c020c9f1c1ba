// How a written name, key or value is compared with a keyword.
#pragma once

#include <cstddef>
#include <string_view>

#include "kairo/base/version.h"

namespace kairo::format_description::format_item {

// A byte as a description compares it with a keyword: v3 wants it exactly,
// v1 and v2 take ASCII letters in any case. Keywords are lower case; bytes
// outside ASCII stay as they are.
constexpr char folded(FormatDescriptionVersion version, char c) noexcept {
    return !version.is_at_least_v3() && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Inline: every name lookup compares the written name with each keyword in
// turn, and most differ in length.
inline bool ident_eq(FormatDescriptionVersion version, std::string_view written, std::string_view keyword) noexcept {
    if (version.is_at_least_v3()) return written == keyword;
    if (written.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < written.size(); ++i)
        if (folded(version, written[i]) != keyword[i]) return false;
    return true;
}

}  // namespace kairo::format_description::format_item
