#include "kairo/format_description/public/optimizing.h"

#include <array>
#include <cstddef>
#include <utility>
#include <variant>

namespace kairo::format_description::public_ {

namespace {

using Item = OwnedFormatItemInner;
using Items = std::vector<Item>;
using Rule = bool (*)(Item&);

// The elements of `node` if it is a `List` (a compound or a first).
template <class List>
Items* elements_of(Item& node) {
    List* list = std::get_if<List>(&node.value);
    return list == nullptr ? nullptr : &list->items;
}

// The next three rewrite only descriptions that are used for formatting
// alone, which a macro cannot know: they never change a node.

bool only_formatting_uplift_optional(Item&) { return false; }
bool only_formatting_uplift_first(Item&) { return false; }
bool only_formatting_eliminate_end(Item&) { return false; }

// How many elements `item` stands for once every `List` in it is spliced
// into its place.
template <class List>
std::size_t spliced_size(const Item& item) {
    const List* list = std::get_if<List>(&item.value);
    if (list == nullptr) return 1;
    std::size_t size = 0;
    for (const Item& element : list->items) size += spliced_size<List>(element);
    return size;
}

// Moves what `item` stands for into the slots just below `write`, last
// element first. `item` is taken out of the vector first, since its own
// slot may be among those written.
template <class List>
void place_spliced_before(Items& items, std::size_t& write, Item item) {
    List* list = std::get_if<List>(&item.value);
    if (list == nullptr) {
        items[--write] = std::move(item);
        return;
    }
    for (std::size_t i = list->items.size(); i-- > 0;)
        place_spliced_before<List>(items, write, std::move(list->items[i]));
}

// Replaces every element that is a `List` by its elements, at its place and
// recursively, as a scan would that examines a spliced element next. Two
// linear passes over the one vector: the first drops the elements that
// stand for nothing, so that in the second, which fills the grown vector
// from its end, every write lands at or after the element being read.
template <class List>
bool splice_nested(Items& items) {
    std::size_t kept = 0;
    std::size_t total = 0;
    bool nested = false;
    for (std::size_t read = 0; read < items.size(); ++read) {
        const std::size_t size = spliced_size<List>(items[read]);
        nested = nested || std::holds_alternative<List>(items[read].value);
        if (size == 0) continue;
        if (kept != read) items[kept] = std::move(items[read]);
        ++kept;
        total += size;
    }
    if (!nested) return false;
    items.resize(total);
    std::size_t write = total;
    for (std::size_t read = kept; read-- > 0;) place_spliced_before<List>(items, write, std::move(items[read]));
    return true;
}

// A compound directly inside a compound is spliced into its place.
bool unnest_nested_compounds(Item& node) {
    Items* items = elements_of<Item::Compound>(node);
    return items != nullptr && splice_nested<Item::Compound>(*items);
}

// A first directly inside a first is spliced into its place.
bool unnest_nested_first(Item& node) {
    Items* items = elements_of<Item::First>(node);
    return items != nullptr && splice_nested<Item::First>(*items);
}

bool is_empty_string(const Item& item) {
    const auto* literal = std::get_if<Item::StringLiteral>(&item.value);
    return literal != nullptr && literal->text.empty();
}

// An empty string literal in a compound is dropped; an empty byte literal
// is kept.
bool compound_containing_empty_string(Item& node) {
    Items* items = elements_of<Item::Compound>(node);
    return items != nullptr && std::erase_if(*items, is_empty_string) > 0;
}

bool is_literal(const Item& item) {
    return std::holds_alternative<Item::Literal>(item.value) || std::holds_alternative<Item::StringLiteral>(item.value);
}

// Appends the later literal to the earlier one; the earlier one becomes a
// byte literal as soon as either is one.
void merge_literal(Item& earlier, Item&& later) {
    if (auto* text = std::get_if<Item::StringLiteral>(&earlier.value)) {
        if (auto* more = std::get_if<Item::StringLiteral>(&later.value)) {
            text->text += more->text;
            return;
        }
        std::string bytes = std::move(text->text);
        bytes += std::get<Item::Literal>(later.value).bytes;
        earlier.value = Item::Literal{std::move(bytes)};
        return;
    }
    std::string& bytes = std::get<Item::Literal>(earlier.value).bytes;
    if (auto* more = std::get_if<Item::StringLiteral>(&later.value))
        bytes += more->text;
    else
        bytes += std::get<Item::Literal>(later.value).bytes;
}

// Every run of adjacent literals in a compound becomes one literal.
bool merge_consecutive_literals(Item& node) {
    Items* items = elements_of<Item::Compound>(node);
    if (items == nullptr || items->empty()) return false;
    std::size_t last = 0;
    bool merged = false;
    for (std::size_t read = 1; read < items->size(); ++read) {
        Item& current = (*items)[read];
        if (is_literal((*items)[last]) && is_literal(current)) {
            merge_literal((*items)[last], std::move(current));
            merged = true;
        } else if (++last != read) {
            (*items)[last] = std::move(current);
        }
    }
    items->resize(last + 1);
    return merged;
}

// A `List` of exactly one element is replaced by that element.
template <class List>
bool replace_by_only_element(Item& node) {
    Items* items = elements_of<List>(node);
    if (items == nullptr || items->size() != 1) return false;
    Item only = std::move(items->front());
    node = std::move(only);
    return true;
}

bool unnest_trivial_compounds(Item& node) { return replace_by_only_element<Item::Compound>(node); }
bool unnest_first_only_one(Item& node) { return replace_by_only_element<Item::First>(node); }

// In this order: flattening before dropping empty strings lets the
// neighbours of a dropped string meet and merge, and only a merged compound
// can be left with a single element.
constexpr std::array<Rule, 9> rules = {
    &only_formatting_uplift_optional, &only_formatting_uplift_first, &only_formatting_eliminate_end,
    &unnest_nested_compounds,         &unnest_nested_first,          &compound_containing_empty_string,
    &merge_consecutive_literals,      &unnest_trivial_compounds,     &unnest_first_only_one,
};

void optimize_children(Item& node) {
    if (Items* items = elements_of<Item::Compound>(node)) {
        for (Item& element : *items) optimize(element);
    } else if (Items* alternatives = elements_of<Item::First>(node)) {
        for (Item& element : *alternatives) optimize(element);
    } else if (auto* optional = std::get_if<Item::Optional>(&node.value)) {
        optimize(*optional->item);
    }
}

}  // namespace

void optimize(OwnedFormatItemInner& node) {
    optimize_children(node);
    // Whether a rule changed the node does not matter: each runs once.
    for (Rule rule : rules) rule(node);
}

void optimize(OwnedFormatItem& description) { optimize(description.inner); }

}  // namespace kairo::format_description::public_
