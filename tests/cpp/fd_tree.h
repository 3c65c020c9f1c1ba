// Builders for public description trees in tests, and a compact text form
// that GoogleTest shows when two trees differ.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kairo/format_description/public/item.h"

namespace kairo::format_description::public_ {

using Item = OwnedFormatItemInner;

inline Item text(std::string value) { return Item::string_literal(std::move(value)); }
inline Item bytes(std::string value) { return Item::literal(std::move(value)); }
inline Item component(Component::Record record) { return Component{record}; }
inline Item compound(std::vector<Item> items) { return Item::compound(std::move(items)); }
inline Item first(std::vector<Item> items) { return Item::first(std::move(items)); }
inline Item optional(Item item, bool format = true) { return Item::optional(format, std::move(item)); }

inline void describe_list(const char* name, const std::vector<Item>& items, std::ostream* os);

// The record's name and settings: Day(padding=1), Ignore(count=3), ...
inline void PrintTo(const Component& component, std::ostream* os) {
    std::visit(
        [os](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            *os << record.name << "(";
            if constexpr (modifier::DefaultBuilt<Record>) {
                std::apply(
                    [&](auto... setting) {
                        const char* separator = "";
                        ((*os << separator << setting.builder.substr(5) << "="
                              << static_cast<int>(record.*(setting.member)),
                          separator = ", "),
                         ...);
                    },
                    Record::settings());
            } else {
                *os << "count=" << record.count.value;
            }
            *os << ")";
        },
        component.record);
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
