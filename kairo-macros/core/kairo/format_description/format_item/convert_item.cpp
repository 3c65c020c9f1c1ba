/*
 * Converts the parsed item tree into public items that own their contents. The overload for one
 * item branches on its kind; the one for a list converts each element in order and wraps them in a
 * compound. Optional and first items call the list overload for their nested descriptions, so the
 * two recurse as deep as the nesting goes. The first error ends the conversion, and what was built
 * so far is discarded.
 */
#include "kairo/format_description/format_item/convert.h"

#include <string>
#include <utility>

namespace kairo::format_description::format_item {

namespace convert_item_detail {

using Owned = public_::OwnedFormatItemInner;

Result<Owned> component_to_public(FormatDescriptionVersion version, const Component& component) {
    Result<public_::Component> converted = to_public(version, component);
    if (!converted) return std::move(converted).error();
    return Owned(std::move(converted).value());
}

Result<Owned> optional_to_public(FormatDescriptionVersion version, const Item& optional) {
    // An optional holds its body as the first description. The list must not be empty, as `front`
    // on an empty vector is undefined.
    Result<Owned> body = to_public(version, optional.descriptions.front());
    if (!body) return std::move(body).error();
    return Owned::optional(optional.format, std::move(body).value());
}

Result<Owned> first_to_public(FormatDescriptionVersion version, const Item& first) {
    std::vector<Owned> alternatives;
    alternatives.reserve(first.descriptions.size());
    // Alternatives keep their written order, and each becomes a compound of its own.
    for (const std::vector<Item>& description : first.descriptions) {
        Result<Owned> alternative = to_public(version, description);
        if (!alternative) return std::move(alternative).error();
        alternatives.push_back(std::move(alternative).value());
    }
    return Owned::first(std::move(alternatives));
}

}  // namespace convert_item_detail

Result<public_::OwnedFormatItemInner> to_public(FormatDescriptionVersion version, const Item& item) {
    using Owned = public_::OwnedFormatItemInner;
    switch (item.kind) {
    // The text is copied into a string, so the result does not depend on the description bytes.
    case Item::Kind::Literal: return Owned::literal(std::string(item.text));
    case Item::Kind::StringLiteral: return Owned::string_literal(std::string(item.text));
    // The component is dereferenced unchecked, so an item of this kind has to hold one.
    case Item::Kind::Component: return convert_item_detail::component_to_public(version, *item.component);
    case Item::Kind::Optional: return convert_item_detail::optional_to_public(version, item);
    // Leaves the switch so that the function ends in a return on every path.
    case Item::Kind::First: break;
    }
    return convert_item_detail::first_to_public(version, item);
}

Result<public_::OwnedFormatItemInner> to_public(FormatDescriptionVersion version, const std::vector<Item>& items) {
    using Owned = public_::OwnedFormatItemInner;
    std::vector<Owned> converted;
    converted.reserve(items.size());
    for (const Item& item : items) {
        Result<Owned> element = to_public(version, item);
        if (!element) return std::move(element).error();
        converted.push_back(std::move(element).value());
    }
    // A list is wrapped whatever its length: one item gives a compound of one, and none an empty
    // compound.
    return Owned::compound(std::move(converted));
}

}  // namespace kairo::format_description::format_item
