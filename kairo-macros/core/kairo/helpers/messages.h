// The texts of the helpers' errors, each once. Code names a text by its
// constant.
#pragma once

#include "kairo/base/static_text.h"

namespace kairo::helpers::message {

// Text that the compiler's lexer refused but passed on, or no literal at all.
inline constexpr StaticText invalid_string_literal = "invalid string literal";

}  // namespace kairo::helpers::message
