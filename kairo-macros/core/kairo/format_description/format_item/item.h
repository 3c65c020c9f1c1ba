// The typed format items: what a description says, with every component
// and modifier recognised but no default applied yet. Text borrows from the
// decoded description bytes, which outlive the items.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kairo/format_description/location.h"
#include "kairo/format_description/vocabulary.h"

namespace kairo::format_description::format_item {

// A keyword's index among its key's keywords, or the count.
using Field = Spanned<std::optional<std::uint16_t>>;

// A component as written: what its name selected, and for each of its keys
// the value written last, with the range of the whole `key:value` token, or
// nothing at the dummy range when the key was not written.
struct Component {
    const vocabulary::ComponentDefinition* definition = nullptr;
    // Indexed as the definition's keys.
    Field fields[vocabulary::max_keys]{};

    const Field& field(std::string_view key) const noexcept {
        const std::size_t index = definition->key_index(key);
        assert(index != vocabulary::max_keys);
        return fields[index];
    }
};

// One item, of the kind `kind` tells; the members of the other kinds are
// left empty.
struct Item {
    enum class Kind : std::uint8_t {
        // Literal text that is not valid UTF-8 (v1 and v2 only).
        Literal,
        // Literal text that is valid UTF-8.
        StringLiteral,
        Component,
        // `[optional [...]]`: the items of its one nested description, and
        // whether they are written when formatting.
        Optional,
        // `[first [...] [...]]`: one item list per nested description, as
        // written.
        First,
    };

    Item(Component component);
    static Item literal(std::string_view bytes);
    static Item string_literal(std::string_view text);
    static Item optional(bool format, std::vector<Item> items);
    static Item first(std::vector<std::vector<Item>> descriptions);

    // The text of either literal.
    std::string_view text;
    // The nested descriptions of an optional (exactly one) or a first.
    std::vector<std::vector<Item>> descriptions;
    Component component;
    Kind kind;
    // Whether an optional is written when formatting.
    bool format = true;

private:
    explicit Item(Kind kind) noexcept : kind(kind) {}
};

}  // namespace kairo::format_description::format_item
