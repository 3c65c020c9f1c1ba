#include "kairo/format_description/public/item.h"

#include <string_view>
#include <utility>

#include "kairo/to_tokens.h"

namespace kairo::format_description::public_ {

namespace item_detail {

using Item = OwnedFormatItemInner;

namespace message {
constexpr std::string_view optional_not_formatted =
    "internal error: entered unreachable code: internal error: v1 and v2 format descriptions must format optional "
    "items";
constexpr std::string_view v3_byte_literal =
    "internal error: entered unreachable code: internal error: v3 format descriptions should never have non-UTF8 "
    "literals";
}  // namespace message

// The runtime's item type of each version.
constexpr std::string_view v1_item = "BorrowedFormatItem";
constexpr std::string_view v3_item = "FormatDescriptionV3Inner";

kairo::Result<Unit> append_item(TokenStream& stream, Item&& item, FormatDescriptionVersion version);

// `Type::Variant`
void append_variant(TokenStream& stream, std::string_view type, std::string_view variant) {
    append_ident(stream, type);
    append_colons(stream);
    append_ident(stream, variant);
}

void append_group(TokenStream& stream, Delimiter delimiter, TokenStream content) {
    stream.push_group(delimiter, std::move(content));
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
kairo::Result<Unit> append_slice(TokenStream& stream, std::vector<Item>& elements, FormatDescriptionVersion version) {
    TokenStream list;
    for (Item& element : elements) {
        if (kairo::Result<Unit> appended = append_item(list, std::move(element), version); !appended)
            return std::move(appended).error();
        append_punct(list, ',');
    }
    append_punct(stream, '&');
    append_group(stream, Delimiter::Bracket, std::move(list));
    return Unit{};
}

// `&I`
kairo::Result<Unit> append_reference(TokenStream& stream, Item&& item, FormatDescriptionVersion version) {
    append_punct(stream, '&');
    return append_item(stream, std::move(item), version);
}

// `const { &[E, ] }`: the slice of a v3 list, promoted to a constant of its own.
TokenStream const_block(TokenStream slice) {
    TokenStream block;
    append_ident(block, "const");
    append_group(block, Delimiter::Brace, std::move(slice));
    return block;
}

// Variant(L)
void append_literal_variant(TokenStream& stream, std::string_view type, std::string_view variant, TokenTree literal) {
    append_variant(stream, type, variant);
    TokenStream argument;
    argument.push(std::move(literal));
    append_group(stream, Delimiter::Parenthesis, std::move(argument));
}

// `BorrowedFormatItem::Variant { 0: & [E, ] }` for a compound or a first.
kairo::Result<Unit> append_v1_list(TokenStream& stream, std::string_view variant, std::vector<Item>& elements,
                                   FormatDescriptionVersion version) {
    TokenStream field = field_zero();
    if (kairo::Result<Unit> appended = append_slice(field, elements, version); !appended) return appended;
    append_variant(stream, v1_item, variant);
    append_group(stream, Delimiter::Brace, std::move(field));
    return Unit{};
}

// `FormatDescriptionV3Inner::Variant(const { &[E, ] })` for a compound or a first.
kairo::Result<Unit> append_v3_list(TokenStream& stream, std::string_view variant, std::vector<Item>& elements,
                                   FormatDescriptionVersion version) {
    TokenStream elements_slice;
    if (kairo::Result<Unit> appended = append_slice(elements_slice, elements, version); !appended) return appended;
    append_variant(stream, v3_item, variant);
    append_group(stream, Delimiter::Parenthesis, const_block(std::move(elements_slice)));
    return Unit{};
}

// `BorrowedFormatItem::Optional { 0: &I }`; the format flag is not written,
// since these versions always format the item.
kairo::Result<Unit> append_v1_optional(TokenStream& stream, bool format, Item&& item,
                                       FormatDescriptionVersion version) {
    if (!format) return kairo::Error::internal(message::optional_not_formatted);
    TokenStream field = field_zero();
    if (kairo::Result<Unit> appended = append_reference(field, std::move(item), version); !appended) return appended;
    append_variant(stream, v1_item, "Optional");
    append_group(stream, Delimiter::Brace, std::move(field));
    return Unit{};
}

// v1 and v2 items: values of `BorrowedFormatItem`.
kairo::Result<Unit> append_v1_item(TokenStream& stream, Item&& item, FormatDescriptionVersion version) {
    switch (item.kind) {
    case Item::Kind::Literal:
        append_literal_variant(stream, v1_item, "Literal", TokenTree::byte_string(std::move(item.text)));
        return Unit{};
    case Item::Kind::StringLiteral:
        append_literal_variant(stream, v1_item, "StringLiteral", TokenTree::string(std::move(item.text)));
        return Unit{};
    case Item::Kind::Component: {
        TokenStream field = field_zero();
        append_to(field, *item.component);
        append_variant(stream, v1_item, "Component");
        append_group(stream, Delimiter::Brace, std::move(field));
        return Unit{};
    }
    case Item::Kind::Compound: return append_v1_list(stream, "Compound", item.items, version);
    case Item::Kind::Optional: return append_v1_optional(stream, item.format, std::move(item.items.front()), version);
    case Item::Kind::First: break;
    }
    return append_v1_list(stream, "First", item.items, version);
}

// `FormatDescriptionV3Inner::BorrowedOptional { format: B, item: &I }`
kairo::Result<Unit> append_v3_optional(TokenStream& stream, bool format, Item&& item,
                                       FormatDescriptionVersion version) {
    TokenStream fields;
    append_ident(fields, "format");
    append_punct(fields, ':');
    append_to(fields, format);
    append_punct(fields, ',');
    append_ident(fields, "item");
    append_punct(fields, ':');
    if (kairo::Result<Unit> appended = append_reference(fields, std::move(item), version); !appended) return appended;
    append_variant(stream, v3_item, "BorrowedOptional");
    append_group(stream, Delimiter::Brace, std::move(fields));
    return Unit{};
}

// v3 items: values of `FormatDescriptionV3Inner`.
kairo::Result<Unit> append_v3_item(TokenStream& stream, Item&& item, FormatDescriptionVersion version) {
    switch (item.kind) {
    case Item::Kind::Literal: return kairo::Error::internal(message::v3_byte_literal);
    case Item::Kind::StringLiteral:
        append_literal_variant(stream, v3_item, "BorrowedLiteral", TokenTree::string(std::move(item.text)));
        return Unit{};
    case Item::Kind::Component:
        // `FormatDescriptionV3Inner::Day(M)`.
        append_to(stream, *item.component, v3_item);
        return Unit{};
    case Item::Kind::Compound: return append_v3_list(stream, "BorrowedCompound", item.items, version);
    case Item::Kind::Optional: return append_v3_optional(stream, item.format, std::move(item.items.front()), version);
    case Item::Kind::First: break;
    }
    return append_v3_list(stream, "BorrowedFirst", item.items, version);
}

kairo::Result<Unit> append_item(TokenStream& stream, Item&& item, FormatDescriptionVersion version) {
    if (version.is_at_least_v3()) return append_v3_item(stream, std::move(item), version);
    return append_v1_item(stream, std::move(item), version);
}

}  // namespace item_detail

OwnedFormatItemInner::OwnedFormatItemInner(Component component) : component(component), kind(Kind::Component) {}

OwnedFormatItemInner OwnedFormatItemInner::literal(std::string bytes) {
    OwnedFormatItemInner item(Kind::Literal);
    item.text = std::move(bytes);
    return item;
}

OwnedFormatItemInner OwnedFormatItemInner::string_literal(std::string text) {
    OwnedFormatItemInner item(Kind::StringLiteral);
    item.text = std::move(text);
    return item;
}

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

kairo::Result<Unit> append_to(TokenStream& stream, OwnedFormatItem item) {
    return item_detail::append_item(stream, std::move(item.inner), item.version);
}

kairo::Result<Unit> append_static_slice(TokenStream& stream, OwnedFormatItem item) {
    if (item.inner.kind == OwnedFormatItemInner::Kind::Compound)
        return item_detail::append_slice(stream, item.inner.items, item.version);
    TokenStream element;
    if (kairo::Result<Unit> appended = item_detail::append_item(element, std::move(item.inner), item.version);
        !appended)
        return appended;
    append_punct(stream, '&');
    item_detail::append_group(stream, Delimiter::Bracket, std::move(element));
    return Unit{};
}

}  // namespace kairo::format_description::public_
