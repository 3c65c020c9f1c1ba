// Builders for public description trees in tests, and a compact text form
// that GoogleTest shows when two trees differ.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kairo-expand/source.h"
#include "kairo/format_description/public/item.h"

namespace kairo::format_description::public_ {

using Item = OwnedFormatItemInner;

inline Item text(std::string value) { return Item::string_literal(std::move(value)); }
inline Item bytes(std::string value) { return Item::literal(std::move(value)); }
inline Item component(Component component) { return component; }
inline Item compound(std::vector<Item> items) { return Item::compound(std::move(items)); }
inline Item first(std::vector<Item> items) { return Item::first(std::move(items)); }
inline Item optional(Item item, bool format = true) { return Item::optional(format, std::move(item)); }

inline void describe_list(const char* name, const std::vector<Item>& items, std::ostream* os);

// As emitted: Component::Day({ Day::default().with_padding(Padding::Space) }).
inline void PrintTo(const Component& component, std::ostream* os) {
    TokenStream stream;
    append_to(stream, component);
    *os << expand::print(stream);
}

// text("a"), bytes(ff 61), Day, compound[...], first[...], optional(...)
inline void PrintTo(const Item& item, std::ostream* os) {
    switch (item.kind) {
    case Item::Kind::StringLiteral: *os << "text(\"" << item.text << "\")"; return;
    case Item::Kind::Literal:
        *os << "bytes(";
        for (std::size_t i = 0; i < item.text.size(); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(item.text[i]));
            *os << (i == 0 ? "" : " ") << hex;
        }
        *os << ")";
        return;
    case Item::Kind::Component: PrintTo(*item.component, os); return;
    case Item::Kind::Compound: describe_list("compound", item.items, os); return;
    case Item::Kind::First: describe_list("first", item.items, os); return;
    case Item::Kind::Optional:
        *os << "optional(" << (item.format ? "" : "format:false ");
        PrintTo(item.items.front(), os);
        *os << ")";
        return;
    }
}

inline void describe_list(const char* name, const std::vector<Item>& items, std::ostream* os) {
    *os << name << "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) *os << ", ";
        PrintTo(items[i], os);
    }
    *os << "]";
}

}  // namespace kairo::format_description::public_
