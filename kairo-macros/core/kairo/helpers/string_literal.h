// Taking the description's string literal off the end of the macro input.
#pragma once

#include <string>

#include "kairo/base/result.h"
#include "kairo/base/token.h"

namespace kairo {

// The literal's span and the bytes it denotes.
struct DecodedLiteral {
    Span span;
    std::string bytes;
};

// The one token left in `rest`, which must be a string literal (a byte
// string only when `allow_byte_strings`, as versions 1 and 2 of the
// description allow: the help note on a refused one names them), decoded.
Result<DecodedLiteral> get_string_literal(Cursor rest, bool allow_byte_strings);

namespace string_literal {

// Decodes a literal token after telling its kind from its prefix.
Result<DecodedLiteral> parse(const TokenTree& literal, bool allow_byte_strings);

}  // namespace string_literal

}  // namespace kairo
