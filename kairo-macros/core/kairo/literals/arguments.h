// The argument lists of the runtime constructor calls that the literal
// macros write.
#pragma once

#include "kairo/base/to_tokens.h"
#include "kairo/base/token.h"

namespace kairo {

// `a, b, c,`: every argument followed by a comma.
template <ToTokenTree... Args>
TokenStream comma_terminated(Args... args) {
    TokenStream stream;
    stream.reserve(2 * sizeof...(Args));
    ((append_to(stream, args), append_punct(stream, ',')), ...);
    return stream;
}

}  // namespace kairo
