// What one invocation of a macro produces.
#pragma once

#include <optional>
#include <string>

#include "kairo/base/error.h"
#include "kairo/base/help.h"
#include "kairo/base/token.h"

namespace kairo {

// What one invocation produces: the output stream, or the message of a panic
// when an internal invariant broke. A compile error about part of a format
// description also says which bytes of it, and one whose fix is known carries
// its help note; only kairo-expand reads either.
struct Expansion {
    TokenStream tokens;
    std::optional<std::string> panic;
    std::optional<DescriptionBytes> description_bytes = {};
    Help help = {};
};

// What an invocation that failed with `error` expands to: its compile error,
// or a panic when the error is a broken invariant.
inline Expansion expansion_of(const Error& error) {
    if (error.is_internal()) return {{}, error.message()};
    return {error.to_compile_error(), {}, error.description_bytes(), error.help()};
}

}  // namespace kairo
