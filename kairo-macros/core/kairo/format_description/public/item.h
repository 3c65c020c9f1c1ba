// The public description model: a tree of owned items, literal text and
// components with every setting decided, which the optimizer rewrites in
// place and the emitter writes out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kairo/base/token.h"
#include "kairo/base/version.h"
#include "kairo/format_description/public/component.h"

namespace kairo::format_description::public_ {

// One node of the tree, of the kind `kind` tells; the members of the other
// kinds are left empty. Every node exclusively owns its children.
struct OwnedFormatItemInner {
    enum class Kind : std::uint8_t {
        // Literal text that is not UTF-8 (v1 and v2 only), or such text
        // merged with other literal text.
        Literal,
        // Literal text that is UTF-8.
        StringLiteral,
        Component,
        // A sequence of items, in order.
        Compound,
        // An optional part: its one item, and whether it is written when
        // formatting.
        Optional,
        // Alternatives, in the order written.
        First,
    };

    OwnedFormatItemInner(Component component);
    // A literal of kind `Literal` or `StringLiteral`.
    OwnedFormatItemInner(Kind literal_kind, std::string_view text) : text(text), kind(literal_kind) {}
    static OwnedFormatItemInner literal(std::string_view bytes);
    static OwnedFormatItemInner string_literal(std::string_view text);
    static OwnedFormatItemInner compound(std::vector<OwnedFormatItemInner> items);
    static OwnedFormatItemInner optional(bool format, OwnedFormatItemInner item);
    static OwnedFormatItemInner first(std::vector<OwnedFormatItemInner> items);

    // The text of either literal; a `Literal`'s string holds bytes.
    std::string text;
    // The children: a compound's or a first's elements, an optional's one
    // item.
    std::vector<OwnedFormatItemInner> items;
    Component component;
    Kind kind;
    // Whether an optional is written when formatting.
    bool format = true;

    // The members of the other kinds are empty on both sides, so comparing
    // them all compares what the kind holds.
    bool operator==(const OwnedFormatItemInner&) const = default;

private:
    explicit OwnedFormatItemInner(Kind kind) noexcept : kind(kind) {}
};

// A whole description and the version it was written in, which decides the
// names it is written out with.
struct OwnedFormatItem {
    OwnedFormatItemInner inner;
    FormatDescriptionVersion version;

    bool operator==(const OwnedFormatItem&) const = default;
};

// Appends one expression that builds `item.inner`: values of
// `BorrowedFormatItem` in v1 and v2, of `FormatDescriptionV3Inner` in v3.
// The tree is one that the conversion and the optimizer make: no optional
// that v1 or v2 would not format, no byte literal in v3.
void append_to(TokenStream& stream, OwnedFormatItem&& item);

// `&[E, E, ]`, each element of a v1 or v2 description that is a compound
// followed by a comma, or `&[I]` for a description of one other item: the
// description as the static slice of the early versions.
void append_static_slice(TokenStream& stream, OwnedFormatItem&& item);

}  // namespace kairo::format_description::public_
