// The public description model: a tree of owned items, literal text and
// components with every setting decided, which the optimizer rewrites in
// place and the emitter writes out.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "kairo/format_description/public/box.h"
#include "kairo/format_description/public/component.h"
#include "kairo/format_description/version.h"
#include "kairo/result.h"
#include "kairo/token.h"

namespace kairo::format_description::public_ {

// One node of the tree; every node exclusively owns its children.
struct OwnedFormatItemInner {
    // Literal text that is not UTF-8 (v1 and v2 only), or such text merged
    // with other literal text. The string holds bytes.
    struct Literal {
        std::string bytes;
        bool operator==(const Literal&) const = default;
    };
    // Literal text that is UTF-8.
    struct StringLiteral {
        std::string text;
        bool operator==(const StringLiteral&) const = default;
    };
    // A sequence of items, in order.
    struct Compound {
        std::vector<OwnedFormatItemInner> items;
        bool operator==(const Compound&) const = default;
    };
    // An optional part; `format` tells whether it is written when formatting.
    struct Optional {
        bool format;
        Box<OwnedFormatItemInner> item;
        bool operator==(const Optional&) const = default;
    };
    // Alternatives, in the order written.
    struct First {
        std::vector<OwnedFormatItemInner> items;
        bool operator==(const First&) const = default;
    };

    std::variant<Literal, StringLiteral, Component, Compound, Optional, First> value;

    bool operator==(const OwnedFormatItemInner&) const = default;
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
// Fails only with an internal error, on a tree that the conversion and the
// optimizer cannot produce.
kairo::Result<Unit> append_to(TokenStream& stream, OwnedFormatItem item);

}  // namespace kairo::format_description::public_
