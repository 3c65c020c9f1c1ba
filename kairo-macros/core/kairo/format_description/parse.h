// A decoded description into its optimized public form.
#pragma once

#include <string_view>

#include "kairo/base/result.h"
#include "kairo/base/token.h"
#include "kairo/base/version.h"
#include "kairo/format_description/public/item.h"

namespace kairo::format_description {

// Lexes, parses, types and converts one top-level item at a time, so that
// the first failure of any stage ends the description even when a later
// item would fail to lex. The items form one compound, which is optimized;
// a compound left with one item is replaced by it. Errors are reported at
// `literal_span`, or at the call site for a modifier that was not written.
kairo::Result<public_::OwnedFormatItem> parse_with_version(FormatDescriptionVersion version, std::string_view bytes,
                                                           kairo::Span literal_span);

}  // namespace kairo::format_description
