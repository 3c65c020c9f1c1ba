// The seven macro entry points and their registration table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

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
Expansion expansion_of(const Error& error);

// The entry points live apart from the modules of the same names
// (`kairo::date`, `kairo::format_description`, ...), which C++ cannot hold
// beside a function in one namespace.
namespace entry {
Expansion date(const TokenStream& input);
Expansion datetime(const TokenStream& input);
Expansion utc_datetime(const TokenStream& input);
Expansion offset(const TokenStream& input);
Expansion time(const TokenStream& input);
Expansion timestamp(const TokenStream& input);
// Defined beside its driver, so that the literal macros' unit does not
// include the description's item model.
Expansion format_description(const TokenStream& input);
}  // namespace entry

struct MacroEntry {
    std::string_view name;
    Expansion (*expand)(const TokenStream& input);
};

// The registration table, in the order the host sees it.
extern const std::array<MacroEntry, 7> macros;

// The entry of the macro with this name, or null.
const MacroEntry* find_macro(std::string_view name) noexcept;

}  // namespace kairo
