// Builders for public description trees in tests, and a compact text form
// that GoogleTest shows when two trees differ.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kairo-expand/print.h"
#include "kairo/format_description/public/item.h"

namespace kairo::format_description::public_ {

// The index of `keyword` among the keywords of `values`, or a count.
inline std::uint16_t value_written_as(const vocabulary::Values& values, std::string_view keyword) {
    // A count stands for itself, so "9" gives 9 and not a position. std::stoi throws on a keyword
    // that doesn't start with a number, which ends the test by exception instead of the failure
    // below.
    if (values.is_count()) return static_cast<std::uint16_t>(std::stoi(std::string(keyword)));
    for (std::size_t i = 0; i < values.keywords.size(); ++i)
        if (values.keywords[i].written == keyword) return static_cast<std::uint16_t>(i);
    // The failure is non-fatal: the caller goes on with 0, which is also the index of the first
    // keyword, so a tree comparison after it proves nothing.
    ADD_FAILURE() << "no keyword " << keyword;
    return 0;
}

// The public component of the variant `name`: its settings named by their
// keys and given as the description writes them, the others at their
// defaults.
inline Component variant(std::string_view name,
                         std::initializer_list<std::pair<std::string_view, std::string_view>> settings = {}) {
    for (const vocabulary::ComponentDefinition& definition : vocabulary::components)
        for (const vocabulary::Variant& candidate : definition.variants()) {
            if (candidate.name != name) continue;
            Component component{&definition, &candidate};
            // Slot i of `component.values` belongs to `held[i]`; both loops below rely on this
            // shared order, while `key_index` finds the same key's place in the definition's own
            // list.
            const std::span<const vocabulary::Setting* const> held = vocabulary::settings_of(candidate);
            // Defaults fill every held slot first, so the given settings only overwrite; a key
            // given twice keeps its last value.
            for (std::size_t i = 0; i < held.size(); ++i)
                component.values[i] = definition.keys()[definition.key_index(held[i]->key)].values->default_value();
            for (const auto& [key, keyword] : settings) {
                std::size_t i = 0;
                while (i < held.size() && held[i]->key != key) ++i;
                // The search ran off the end, so there is no slot to write. Skipping just this
                // setting still lets the remaining ones be applied and checked.
                if (i == held.size()) {
                    ADD_FAILURE() << name << " holds no setting of " << key;
                    continue;
                }
                // The keyword is looked up among the values of its own key, since an index means
                // nothing under another key.
                component.values[i] = value_written_as(*definition.keys()[definition.key_index(key)].values, keyword);
            }
            return component;
        }
    ADD_FAILURE() << "no variant " << name;
    return {};
}

inline OwnedFormatItemInner text(std::string_view value) { return OwnedFormatItemInner::string_literal(value); }
inline OwnedFormatItemInner bytes(std::string_view value) { return OwnedFormatItemInner::literal(value); }
inline OwnedFormatItemInner component(Component component) { return component; }
inline OwnedFormatItemInner compound(std::vector<OwnedFormatItemInner> items) {
    return OwnedFormatItemInner::compound(std::move(items));
}
inline OwnedFormatItemInner first(std::vector<OwnedFormatItemInner> items) {
    return OwnedFormatItemInner::first(std::move(items));
}
// The flag comes last here, unlike in the factory, so that a test names it only when it is false.
inline OwnedFormatItemInner optional(OwnedFormatItemInner item, bool format = true) {
    return OwnedFormatItemInner::optional(format, std::move(item));
}

// Declared ahead because it and the item's PrintTo call each other for nested lists.
inline void describe_list(const char* name, const std::vector<OwnedFormatItemInner>& items, std::ostream* os);

// As emitted: Component::Day({ Day::default().with_padding(Padding::Space) }).
inline void PrintTo(const Component& component, std::ostream* os) {
    // GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
    // namespace of the types they print.
    TokenStream stream;
    append_to(stream, component);
    *os << expand::print(stream);
}

// text("a"), bytes(ff 61), Day, compound[...], first[...], optional(...)
inline void PrintTo(const OwnedFormatItemInner& item, std::ostream* os) {
    switch (item.kind) {
    // The text is written unescaped: a"b shows as text("a"b").
    case OwnedFormatItemInner::Kind::StringLiteral: *os << "text(\"" << item.text << "\")"; return;
    case OwnedFormatItemInner::Kind::Literal:
        *os << "bytes(";
        // The cast to unsigned char keeps each byte at two digits: where char is signed, 0xff
        // would widen to ffffffff and the four-byte buffer would cut it to fff.
        for (std::size_t i = 0; i < item.text.size(); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(item.text[i]));
            *os << (i == 0 ? "" : " ") << hex;
        }
        *os << ")";
        return;
    case OwnedFormatItemInner::Kind::Component: PrintTo(item.component, os); return;
    case OwnedFormatItemInner::Kind::Compound: describe_list("compound", item.items, os); return;
    case OwnedFormatItemInner::Kind::First: describe_list("first", item.items, os); return;
    case OwnedFormatItemInner::Kind::Optional:
        *os << "optional(" << (item.format ? "" : "format:false ");
        // The wrapped item is the front of `items`, which must not be empty here.
        PrintTo(item.items.front(), os);
        *os << ")";
        return;
    }
}

inline void describe_list(const char* name, const std::vector<OwnedFormatItemInner>& items, std::ostream* os) {
    *os << name << "[";
    // Each item goes back through PrintTo, so nesting recurses; two texts in a compound give
    // compound[text("a"), text("b")], and an empty list gives just the brackets.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) *os << ", ";
        PrintTo(items[i], os);
    }
    *os << "]";
}

}  // namespace kairo::format_description::public_
