// Probes for an optional token. Unlike a failed `consume_punct`, a miss
// builds no error, which keeps the many probes of a literal cheap.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "kairo/token.h"

namespace kairo {

// Takes the next token if it is the punct `ch` and returns its span.
inline std::optional<Span> probe_punct(char ch, Cursor& cursor) noexcept {
    const TokenTree* token = cursor.peek();
    if (token == nullptr || !token->is_punct(ch)) return std::nullopt;
    cursor.next();
    return token->span();
}

// Takes the next token if it is an identifier spelled as one of `texts`.
inline std::optional<Span> probe_ident(std::initializer_list<std::string_view> texts, Cursor& cursor) noexcept {
    const TokenTree* token = cursor.peek();
    if (token == nullptr || !token->is_ident()) return std::nullopt;
    for (std::string_view text : texts) {
        if (token->text() == text) {
            cursor.next();
            return token->span();
        }
    }
    return std::nullopt;
}

}  // namespace kairo
