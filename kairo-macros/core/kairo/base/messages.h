// The messages of the errors that every macro shares (`Error`'s fixed
// kinds), each once. A row that ends in `: ` or stands between spaces is
// the fixed part of a message that the error's own text completes.
#pragma once

#include "kairo/base/message_table.h"

#define KAIRO_BASE_MESSAGES(X)                                                      \
    X(missing_component, "missing component: ") /* then the component's name */     \
    X(invalid_component, "invalid component: ") /* then the name, " was ", value */ \
    X(was, " was ")                                                                 \
    X(expected_string, "expected string literal")                                   \
    X(unexpected_token, "unexpected token: ") /* then the token's text */           \
    X(unexpected_end_of_input, "unexpected end of input")                           \
    X(byte_strings_not_permitted, "byte strings are not permitted")                 \
    /* A broken invariant, then its reason: the compiler shows this as a panic. */  \
    X(internal, "internal error: entered unreachable code: internal error: ")

namespace kairo::base {
KAIRO_MESSAGE_TABLE(KAIRO_BASE_MESSAGES)
}  // namespace kairo::base
