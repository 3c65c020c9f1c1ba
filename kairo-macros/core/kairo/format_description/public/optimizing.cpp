#include "kairo/format_description/public/optimizing.h"

#include <array>
#include <cstddef>
#include <utility>

namespace kairo::format_description::public_ {

namespace optimizing_detail {

using Item = OwnedFormatItemInner;
using Kind = Item::Kind;
using Items = std::vector<Item>;
using Rule = bool (*)(Item&);

// The elements of `node` if it is a list of `kind` (a compound or a first).
Items* elements_of(Item& node, Kind kind) { return node.kind == kind ? &node.items : nullptr; }

bool is_list(const Item& node) { return node.kind == Kind::Compound || node.kind == Kind::First; }

// The next three rewrite only descriptions that are used for formatting
// alone, which a macro cannot know: they never change a node.

bool only_formatting_uplift_optional(Item&) { return false; }
bool only_formatting_uplift_first(Item&) { return false; }
bool only_formatting_eliminate_end(Item&) { return false; }

// How many elements `item` stands for once every list of `kind` in it is
// spliced into its place.
std::size_t spliced_size(const Item& item, Kind kind) {
    if (item.kind != kind) return 1;
    std::size_t size = 0;
    for (const Item& element : item.items) size += spliced_size(element, kind);
    return size;
}

// Moves what `item` stands for into the slots just below `write`, last
// element first. `item` is taken out of the vector first, since its own
// slot may be among those written.
void place_spliced_before(Items& items, std::size_t& write, Item item, Kind kind) {
    if (item.kind != kind) {
        items[--write] = std::move(item);
        return;
    }
    for (std::size_t i = item.items.size(); i-- > 0;)
        place_spliced_before(items, write, std::move(item.items[i]), kind);
}

// Replaces every element that is a list of `kind` by its elements, at its
// place and recursively, as a scan would that examines a spliced element
// next. Two linear passes over the one vector: the first drops the elements
// that stand for nothing, so that in the second, which fills the grown
// vector from its end, every write lands at or after the element being read.
bool splice_nested(Items& items, Kind kind) {
    std::size_t kept = 0;
    std::size_t total = 0;
    bool nested = false;
    for (std::size_t read = 0; read < items.size(); ++read) {
        const std::size_t size = spliced_size(items[read], kind);
        nested = nested || items[read].kind == kind;
        if (size == 0) continue;
        if (kept != read) items[kept] = std::move(items[read]);
        ++kept;
        total += size;
    }
    if (!nested) return false;
    // Placeholders, each written over below.
    items.resize(total, Item::compound({}));
    std::size_t write = total;
    for (std::size_t read = kept; read-- > 0;) place_spliced_before(items, write, std::move(items[read]), kind);
    return true;
}

// A compound directly inside a compound is spliced into its place.
bool unnest_nested_compounds(Item& node) {
    Items* items = elements_of(node, Kind::Compound);
    return items != nullptr && splice_nested(*items, Kind::Compound);
}

// A first directly inside a first is spliced into its place.
bool unnest_nested_first(Item& node) {
    Items* items = elements_of(node, Kind::First);
    return items != nullptr && splice_nested(*items, Kind::First);
}

bool is_empty_string(const Item& item) { return item.kind == Kind::StringLiteral && item.text.empty(); }

// An empty string literal in a compound is dropped; an empty byte literal
// is kept. Cannot fire after parsing: no token's text is empty, and merging only lengthens text.
bool compound_containing_empty_string(Item& node) {
    Items* items = elements_of(node, Kind::Compound);
    return items != nullptr && std::erase_if(*items, is_empty_string) > 0;
}

bool is_literal(const Item& item) { return item.kind == Kind::Literal || item.kind == Kind::StringLiteral; }

// Appends the later literal to the earlier one; the earlier one becomes a
// byte literal as soon as either is one.
void merge_literal(Item& earlier, const Item& later) {
    earlier.text += later.text;
    if (later.kind == Kind::Literal) earlier.kind = Kind::Literal;
}

// Every run of adjacent literals in a compound becomes one literal.
bool merge_consecutive_literals(Item& node) {
    Items* items = elements_of(node, Kind::Compound);
    if (items == nullptr || items->empty()) return false;
    std::size_t last = 0;
    bool merged = false;
    for (std::size_t read = 1; read < items->size(); ++read) {
        Item& current = (*items)[read];
        if (is_literal((*items)[last]) && is_literal(current)) {
            merge_literal((*items)[last], current);
            merged = true;
        } else if (++last != read) {
            (*items)[last] = std::move(current);
        }
    }
    items->erase(items->begin() + static_cast<std::ptrdiff_t>(last) + 1, items->end());
    return merged;
}

// A list of `kind` with exactly one element is replaced by that element.
bool replace_by_only_element(Item& node, Kind kind) {
    Items* items = elements_of(node, kind);
    if (items == nullptr || items->size() != 1) return false;
    Item only = std::move(items->front());
    node = std::move(only);
    return true;
}

bool unnest_trivial_compounds(Item& node) { return replace_by_only_element(node, Kind::Compound); }
bool unnest_first_only_one(Item& node) { return replace_by_only_element(node, Kind::First); }

// In this order: flattening before dropping empty strings lets the
// neighbours of a dropped string meet and merge, and only a merged compound
// can be left with a single element.
constexpr std::array<Rule, 9> rules = {
    &only_formatting_uplift_optional, &only_formatting_uplift_first, &only_formatting_eliminate_end,
    &unnest_nested_compounds,         &unnest_nested_first,          &compound_containing_empty_string,
    &merge_consecutive_literals,      &unnest_trivial_compounds,     &unnest_first_only_one,
};

}  // namespace optimizing_detail

// The children of a compound, a first or an optional are all in `items`.
void optimize(OwnedFormatItemInner& node) {
    for (OwnedFormatItemInner& child : node.items) optimize(child);
    // Every rule rewrites a compound or a first alone, so the leaves and the
    // optionals, most of the nodes, are spared the nine calls.
    if (!optimizing_detail::is_list(node)) return;
    // Whether a rule changed the node does not matter: each runs once.
    for (optimizing_detail::Rule rule : optimizing_detail::rules) rule(node);
}

void optimize(OwnedFormatItem& description) { optimize(description.inner); }

}  // namespace kairo::format_description::public_
