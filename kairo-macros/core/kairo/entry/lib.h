// The seven macro entry points and their registration table.
#pragma once

#include <array>
#include <string_view>

#include "kairo/base/expansion.h"
#include "kairo/base/token.h"

namespace kairo {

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
