// Probes for an optional token. Unlike a failed `consume_punct`, a miss
// builds no error, which keeps the many probes of a literal cheap.
#pragma once

#include <initializer_list>
#include <string_view>

#include "kairo/base/token.h"

namespace kairo {

// Takes the next token if it is the punct `ch` and returns it; null, and
// nothing taken, otherwise.
inline const TokenTree* probe_punct(char ch, Cursor& cursor) noexcept {
    const TokenTree* token = cursor.peek();
    if (token == nullptr || !token->is_punct(ch)) return nullptr;
    return cursor.next();
}

// Takes the next token if it is an identifier spelled as one of `texts`,
// likewise.
inline const TokenTree* probe_ident(std::initializer_list<std::string_view> texts, Cursor& cursor) noexcept {
    const TokenTree* token = cursor.peek();
    if (token == nullptr || !token->is_ident()) return nullptr;
    for (std::string_view text : texts)
        if (token->text() == text) return cursor.next();
    return nullptr;
}

}  // namespace kairo
