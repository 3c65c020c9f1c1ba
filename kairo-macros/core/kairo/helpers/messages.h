// The messages of the helpers' errors, each once.
#pragma once

#include "kairo/base/message_table.h"

#define KAIRO_HELPER_MESSAGES(X)                                               \
    /* Text that the compiler's lexer refused but passed on, or no literal. */ \
    X(invalid_string_literal, "invalid string literal")

namespace kairo::helpers {
KAIRO_MESSAGE_TABLE(KAIRO_HELPER_MESSAGES)
}  // namespace kairo::helpers
