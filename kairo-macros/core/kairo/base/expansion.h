// What one invocation of a macro produces.
#pragma once

#include "kairo/base/result.h"
#include "kairo/base/token.h"

namespace kairo {

// The output stream, or the error that ends the invocation, as it is: the C
// entry answers it as the compiler shows it (a compile error, or a panic for
// a broken invariant), and kairo-expand reads its message, spans,
// description bytes and help note from the value itself.
using Expansion = Result<TokenStream>;

}  // namespace kairo
