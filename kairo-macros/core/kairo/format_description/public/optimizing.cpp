#include "kairo/format_description/public/optimizing.h"

#include <cstddef>
#include <utility>

namespace kairo::format_description::public_ {

namespace {

using Kind = OwnedFormatItemInner::Kind;

// The elements of `node` if it is a list of `kind` (a compound or a first).
std::vector<OwnedFormatItemInner>* elements_of(OwnedFormatItemInner& node, Kind kind) {
    return node.kind == kind ? &node.items : nullptr;
}

bool is_list(const OwnedFormatItemInner& node) { return node.kind == Kind::Compound || node.kind == Kind::First; }

// How many elements `item` stands for once every list of `kind` in it is
// spliced into its place.
std::size_t spliced_size(const OwnedFormatItemInner& item, Kind kind) {
    if (item.kind != kind) return 1;
    std::size_t size = 0;
    for (const OwnedFormatItemInner& element : item.items) size += spliced_size(element, kind);
    return size;
}

// Moves what `item` stands for into the slots just below `write`, last
// element first. `item` is taken out of the vector first, since its own
// slot may be among those written.
void place_spliced_before(std::vector<OwnedFormatItemInner>& items, std::size_t& write, OwnedFormatItemInner item,
                          Kind kind) {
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
void splice_nested(std::vector<OwnedFormatItemInner>& items, Kind kind) {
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
    if (!nested) return;
    // Placeholders, each written over below.
    items.resize(total, OwnedFormatItemInner::compound({}));
    std::size_t write = total;
    for (std::size_t read = kept; read-- > 0;) place_spliced_before(items, write, std::move(items[read]), kind);
}

// A compound directly inside a compound is spliced into its place.
void unnest_nested_compounds(OwnedFormatItemInner& node) {
    if (std::vector<OwnedFormatItemInner>* items = elements_of(node, Kind::Compound))
        splice_nested(*items, Kind::Compound);
}

// A first directly inside a first is spliced into its place.
void unnest_nested_first(OwnedFormatItemInner& node) {
    if (std::vector<OwnedFormatItemInner>* items = elements_of(node, Kind::First)) splice_nested(*items, Kind::First);
}

bool is_empty_string(const OwnedFormatItemInner& item) { return item.kind == Kind::StringLiteral && item.text.empty(); }

// An empty string literal in a compound is dropped; an empty byte literal
// is kept. Cannot fire after parsing: no token's text is empty, and merging only lengthens text.
void compound_containing_empty_string(OwnedFormatItemInner& node) {
    if (std::vector<OwnedFormatItemInner>* items = elements_of(node, Kind::Compound))
        std::erase_if(*items, is_empty_string);
}

bool is_literal(const OwnedFormatItemInner& item) {
    return item.kind == Kind::Literal || item.kind == Kind::StringLiteral;
}

// Appends the later literal to the earlier one; the earlier one becomes a
// byte literal as soon as either is one.
void merge_literal(OwnedFormatItemInner& earlier, const OwnedFormatItemInner& later) {
    earlier.text += later.text;
    if (later.kind == Kind::Literal) earlier.kind = Kind::Literal;
}

// Every run of adjacent literals in a compound becomes one literal.
void merge_consecutive_literals(OwnedFormatItemInner& node) {
    std::vector<OwnedFormatItemInner>* items = elements_of(node, Kind::Compound);
    if (items == nullptr || items->empty()) return;
    std::size_t last = 0;
    for (std::size_t read = 1; read < items->size(); ++read) {
        OwnedFormatItemInner& current = (*items)[read];
        if (is_literal((*items)[last]) && is_literal(current)) {
            merge_literal((*items)[last], current);
        } else if (++last != read) {
            (*items)[last] = std::move(current);
        }
    }
    items->erase(items->begin() + static_cast<std::ptrdiff_t>(last) + 1, items->end());
}

// A list of `kind` with exactly one element is replaced by that element.
void replace_by_only_element(OwnedFormatItemInner& node, Kind kind) {
    std::vector<OwnedFormatItemInner>* items = elements_of(node, kind);
    if (items == nullptr || items->size() != 1) return;
    OwnedFormatItemInner only = std::move(items->front());
    node = std::move(only);
}

void unnest_trivial_compounds(OwnedFormatItemInner& node) { replace_by_only_element(node, Kind::Compound); }
void unnest_first_only_one(OwnedFormatItemInner& node) { replace_by_only_element(node, Kind::First); }

}  // namespace

// The children of a compound, a first or an optional are all in `items`.
void optimize(OwnedFormatItemInner& node) {
    for (OwnedFormatItemInner& child : node.items) optimize(child);
    // Every rule rewrites a compound or a first alone, so the leaves and the
    // optionals, most of the nodes, are spared the calls.
    if (!is_list(node)) return;
    // Each rule runs once, in this order: flattening before dropping empty
    // strings lets the neighbours of a dropped string meet and merge, and
    // only a merged compound can be left with a single element.
    unnest_nested_compounds(node);
    unnest_nested_first(node);
    compound_containing_empty_string(node);
    merge_consecutive_literals(node);
    unnest_trivial_compounds(node);
    unnest_first_only_one(node);
}

}  // namespace kairo::format_description::public_
