// Builders for public description trees in tests, and a compact text form
// that GoogleTest shows when two trees differ.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kairo-expand/source.h"
#include "kairo/format_description/public/item.h"

namespace kairo::format_description::public_ {

using Item = OwnedFormatItemInner;

inline Item text(std::string value) { return {Item::StringLiteral{std::move(value)}}; }
inline Item bytes(std::string value) { return {Item::Literal{std::move(value)}}; }
inline Item component(Component component) { return {component}; }
inline Item compound(std::vector<Item> items) { return {Item::Compound{std::move(items)}}; }
inline Item first(std::vector<Item> items) { return {Item::First{std::move(items)}}; }
inline Item optional(Item item, bool format = true) { return {Item::Optional{format, Box<Item>(std::move(item))}}; }

inline void describe_list(const char* name, const std::vector<Item>& items, std::ostream* os);

// As emitted: Component::Day({ Day::default().with_padding(Padding::Space) }).
inline void PrintTo(const Component& component, std::ostream* os) {
    TokenStream stream;
    append_to(stream, component);
    *os << expand::print(stream);
}

// text("a"), bytes(ff 61), Day, compound[...], first[...], optional(...)
inline void PrintTo(const Item& item, std::ostream* os) {
    std::visit(
        [os](const auto& node) {
            using Node = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<Node, Item::StringLiteral>) {
                *os << "text(\"" << node.text << "\")";
            } else if constexpr (std::is_same_v<Node, Item::Literal>) {
                *os << "bytes(";
                for (std::size_t i = 0; i < node.bytes.size(); ++i) {
                    char hex[4];
                    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(node.bytes[i]));
                    *os << (i == 0 ? "" : " ") << hex;
                }
                *os << ")";
            } else if constexpr (std::is_same_v<Node, Component>) {
                PrintTo(node, os);
            } else if constexpr (std::is_same_v<Node, Item::Compound>) {
                describe_list("compound", node.items, os);
            } else if constexpr (std::is_same_v<Node, Item::First>) {
                describe_list("first", node.items, os);
            } else {
                *os << "optional(" << (node.format ? "" : "format:false ");
                PrintTo(*node.item, os);
                *os << ")";
            }
        },
        item.value);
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
