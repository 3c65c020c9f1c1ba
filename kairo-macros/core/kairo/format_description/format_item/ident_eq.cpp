/*
 * Matches a written word against a keyword, folding only the written side, so `FORMAT` matches
 * `format` in v2 but not in v3.
 */
#include "kairo/format_description/format_item/ident_eq.h"

#include <algorithm>

namespace kairo::format_description::format_item {

namespace ident_eq_detail {
namespace {

char to_ascii_lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace
}  // namespace ident_eq_detail

bool ident_eq(FormatDescriptionVersion version, std::string_view written, std::string_view keyword) noexcept {
    if (version.is_at_least_v3()) return written == keyword;
    // The sizes must agree first, because this form of `std::equal` reads as many keyword bytes as
    // written ones.
    return written.size() == keyword.size() &&
           std::equal(written.begin(), written.end(), keyword.begin(),
                      [](char w, char k) { return ident_eq_detail::to_ascii_lower(w) == k; });
}

}  // namespace kairo::format_description::format_item
