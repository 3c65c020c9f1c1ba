// The typed format items: what a description says, with every component
// and modifier recognised but no default applied yet. Text borrows from the
// decoded description bytes, which outlive the items.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "kairo/format_description/format_item/component.h"

namespace kairo::format_description::format_item {

// Literal text that is not valid UTF-8 (v1 and v2 only).
struct Literal {
    std::string_view bytes;
};

// Literal text that is valid UTF-8.
struct StringLiteral {
    std::string_view text;
};

struct Optional;
struct First;

using Item = std::variant<Literal, StringLiteral, Component, Optional, First>;

// `[optional [...]]`: the items of its one nested description, and whether
// they are written when formatting.
struct Optional {
    std::vector<Item> items;
    bool format;
};

// `[first [...] [...]]`: one item list per nested description, as written.
struct First {
    std::vector<std::vector<Item>> descriptions;
};

}  // namespace kairo::format_description::format_item
