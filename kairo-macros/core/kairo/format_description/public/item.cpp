#include "kairo/format_description/public/item.h"

#include <cassert>
#include <string_view>
#include <utility>

#include "kairo/base/to_tokens.h"

namespace kairo::format_description::public_ {

namespace {

// The runtime's item type of each version.
constexpr StaticText v1_item = "BorrowedFormatItem";
constexpr StaticText v3_item = "FormatDescriptionV3Inner";

void append_node(TokenStream& stream, OwnedFormatItemInner&& node, FormatDescriptionVersion version);

// `Type::Variant`
void append_variant(TokenStream& stream, StaticText type, StaticText variant) {
    append_ident(stream, type);
    append_colons(stream);
    append_ident(stream, variant);
}

// `0:`, the start of the one field of a tuple variant written with braces,
// `{ 0: value }`; the value is written into the same stream.
TokenStream field_zero() {
    TokenStream field;
    field.push(TokenTree::integer(0));
    append_punct(field, ':');
    return field;
}

// `&[E, E, ]`, each element followed by a comma.
void append_slice(TokenStream& stream, std::vector<OwnedFormatItemInner>& elements, FormatDescriptionVersion version) {
    TokenStream list;
    // Every element is `Type::Variant` and one group, then its comma: a
    // long list reserved at once spares the moves of growing it.
    list.reserve(6 * elements.size());
    for (OwnedFormatItemInner& element : elements) {
        append_node(list, std::move(element), version);
        append_punct(list, ',');
    }
    append_punct(stream, '&');
    stream.push(TokenTree::group(Delimiter::Bracket, std::move(list)));
}

// `&I`
void append_reference(TokenStream& stream, OwnedFormatItemInner&& node, FormatDescriptionVersion version) {
    append_punct(stream, '&');
    append_node(stream, std::move(node), version);
}

// `const { &[E, ] }` or `const { &I }`: a v3 borrow, made a constant of its
// own. The conversion call around a v3 item does not extend the lifetime of
// a temporary that the item borrows, and a component's `default()` call is
// not promoted.
TokenStream const_block(TokenStream slice) {
    TokenStream block;
    append_ident(block, "const");
    block.push(TokenTree::group(Delimiter::Brace, std::move(slice)));
    return block;
}

// Variant(L)
void append_literal_variant(TokenStream& stream, StaticText type, StaticText variant, TokenTree literal) {
    append_variant(stream, type, variant);
    TokenStream argument;
    argument.push(std::move(literal));
    stream.push(TokenTree::group(Delimiter::Parenthesis, std::move(argument)));
}

// `BorrowedFormatItem::Variant { 0: & [E, ] }` for a compound or a first.
void append_v1_list(TokenStream& stream, StaticText variant, std::vector<OwnedFormatItemInner>& elements,
                    FormatDescriptionVersion version) {
    TokenStream field = field_zero();
    append_slice(field, elements, version);
    append_variant(stream, v1_item, variant);
    stream.push(TokenTree::group(Delimiter::Brace, std::move(field)));
}

// `FormatDescriptionV3Inner::Variant(const { &[E, ] })` for a compound or a first.
void append_v3_list(TokenStream& stream, StaticText variant, std::vector<OwnedFormatItemInner>& elements,
                    FormatDescriptionVersion version) {
    TokenStream elements_slice;
    append_slice(elements_slice, elements, version);
    append_variant(stream, v3_item, variant);
    stream.push(TokenTree::group(Delimiter::Parenthesis, const_block(std::move(elements_slice))));
}

// `BorrowedFormatItem::Optional { 0: &I }`; the format flag is not written,
// since typing rejects an optional that these versions would not format.
void append_v1_optional(TokenStream& stream, OwnedFormatItemInner&& optional, FormatDescriptionVersion version) {
    assert(optional.format);
    TokenStream field = field_zero();
    append_reference(field, std::move(optional.items.front()), version);
    append_variant(stream, v1_item, "Optional");
    stream.push(TokenTree::group(Delimiter::Brace, std::move(field)));
}

// v1 and v2 items: values of `BorrowedFormatItem`.
void append_v1_node(TokenStream& stream, OwnedFormatItemInner&& node, FormatDescriptionVersion version) {
    switch (node.kind) {
    case OwnedFormatItemInner::Kind::Literal:
        append_literal_variant(stream, v1_item, "Literal", TokenTree::byte_string(std::move(node.text)));
        return;
    case OwnedFormatItemInner::Kind::StringLiteral:
        append_literal_variant(stream, v1_item, "StringLiteral", TokenTree::string(std::move(node.text)));
        return;
    case OwnedFormatItemInner::Kind::Component: {
        TokenStream field = field_zero();
        append_to(field, node.component);
        append_variant(stream, v1_item, "Component");
        stream.push(TokenTree::group(Delimiter::Brace, std::move(field)));
        return;
    }
    case OwnedFormatItemInner::Kind::Compound: return append_v1_list(stream, "Compound", node.items, version);
    case OwnedFormatItemInner::Kind::Optional: return append_v1_optional(stream, std::move(node), version);
    case OwnedFormatItemInner::Kind::First: break;
    }
    append_v1_list(stream, "First", node.items, version);
}

// `FormatDescriptionV3Inner::BorrowedOptional { format: B, item: const { &I } }`
void append_v3_optional(TokenStream& stream, bool format, OwnedFormatItemInner&& item,
                        FormatDescriptionVersion version) {
    TokenStream fields;
    append_ident(fields, "format");
    append_punct(fields, ':');
    append_to(fields, format);
    append_punct(fields, ',');
    append_ident(fields, "item");
    append_punct(fields, ':');
    TokenStream reference;
    append_reference(reference, std::move(item), version);
    fields.extend(const_block(std::move(reference)));
    append_variant(stream, v3_item, "BorrowedOptional");
    stream.push(TokenTree::group(Delimiter::Brace, std::move(fields)));
}

// v3 items: values of `FormatDescriptionV3Inner`. v3 has no byte literals:
// typing rejects text that is not UTF-8, and only such text makes one.
void append_v3_node(TokenStream& stream, OwnedFormatItemInner&& node, FormatDescriptionVersion version) {
    assert(node.kind != OwnedFormatItemInner::Kind::Literal);
    switch (node.kind) {
    case OwnedFormatItemInner::Kind::Literal:
    case OwnedFormatItemInner::Kind::StringLiteral:
        append_literal_variant(stream, v3_item, "BorrowedLiteral", TokenTree::string(std::move(node.text)));
        return;
    case OwnedFormatItemInner::Kind::Component:
        // `FormatDescriptionV3Inner::Day(M)`.
        append_to(stream, node.component, v3_item);
        return;
    case OwnedFormatItemInner::Kind::Compound: return append_v3_list(stream, "BorrowedCompound", node.items, version);
    case OwnedFormatItemInner::Kind::Optional:
        return append_v3_optional(stream, node.format, std::move(node.items.front()), version);
    case OwnedFormatItemInner::Kind::First: break;
    }
    append_v3_list(stream, "BorrowedFirst", node.items, version);
}

void append_node(TokenStream& stream, OwnedFormatItemInner&& node, FormatDescriptionVersion version) {
    if (version.is_at_least_v3()) return append_v3_node(stream, std::move(node), version);
    append_v1_node(stream, std::move(node), version);
}

}  // namespace

OwnedFormatItemInner::OwnedFormatItemInner(Component component) : component(component), kind(Kind::Component) {}

OwnedFormatItemInner OwnedFormatItemInner::literal(std::string_view bytes) { return {Kind::Literal, bytes}; }

OwnedFormatItemInner OwnedFormatItemInner::string_literal(std::string_view text) { return {Kind::StringLiteral, text}; }

OwnedFormatItemInner OwnedFormatItemInner::compound(std::vector<OwnedFormatItemInner> items) {
    OwnedFormatItemInner item(Kind::Compound);
    item.items = std::move(items);
    return item;
}

OwnedFormatItemInner OwnedFormatItemInner::optional(bool format, OwnedFormatItemInner item) {
    OwnedFormatItemInner optional(Kind::Optional);
    optional.items.push_back(std::move(item));
    optional.format = format;
    return optional;
}

OwnedFormatItemInner OwnedFormatItemInner::first(std::vector<OwnedFormatItemInner> items) {
    OwnedFormatItemInner item(Kind::First);
    item.items = std::move(items);
    return item;
}

void append_to(TokenStream& stream, OwnedFormatItem&& item) {
    append_node(stream, std::move(item.inner), item.version);
}

void append_static_slice(TokenStream& stream, OwnedFormatItem&& item) {
    if (item.inner.kind == OwnedFormatItemInner::Kind::Compound)
        return append_slice(stream, item.inner.items, item.version);
    TokenStream element;
    append_node(element, std::move(item.inner), item.version);
    append_punct(stream, '&');
    stream.push(TokenTree::group(Delimiter::Bracket, std::move(element)));
}

}  // namespace kairo::format_description::public_
