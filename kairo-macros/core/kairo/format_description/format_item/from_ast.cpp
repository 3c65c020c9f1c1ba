#include "kairo/format_description/format_item/from_ast.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "kairo/base/help.h"
#include "kairo/format_description/format_item/component_from_ast.h"
#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/format_item/modifier_value.h"
#include "kairo/helpers/utf8.h"

namespace kairo::format_description::format_item {

// The constructors of the items live with the conversion that makes them.
Item::Item(Component component) : component(component), kind(Kind::Component) {}

Item Item::literal(std::string_view bytes) {
    Item item(Kind::Literal);
    item.text = bytes;
    return item;
}

Item Item::string_literal(std::string_view text) {
    Item item(Kind::StringLiteral);
    item.text = text;
    return item;
}

Item Item::optional(bool format, std::vector<Item> items) {
    Item item(Kind::Optional);
    item.descriptions.push_back(std::move(items));
    item.format = format;
    return item;
}

Item Item::first(std::vector<std::vector<Item>> descriptions) {
    Item item(Kind::First);
    item.descriptions = std::move(descriptions);
    return item;
}

namespace {

Result<std::vector<Item>> items_from_ast(const std::vector<ast::Item>& items) {
    std::vector<Item> out;
    out.reserve(items.size());
    for (const ast::Item& item : items) {
        Result<Item> converted = from_ast(item);
        if (!converted) return std::move(converted).error();
        out.push_back(std::move(converted).value());
    }
    return out;
}

Result<Item> literal_from_ast(const ast::Literal& literal) {
    const std::string_view bytes = literal.bytes.value;
    if (utf8::is_valid(bytes)) return Item::string_literal(bytes);
    if (literal.version.is_at_least_v3()) return literal.bytes.range.error(Message::v3_literal_not_utf8);
    return Item::literal(bytes);
}

// `first` takes no modifiers, so whatever is written there is ignored.
Result<Item> first_from_parts(const ast::Component& component) {
    const std::vector<ast::NestedFormatDescription>& nested = component.nested_format_descriptions;
    if (component.version.is_at_least_v3() && nested.empty())
        return component.range().error(Message::first_requires_nested);
    std::vector<std::vector<Item>> descriptions;
    descriptions.reserve(nested.size());
    for (const ast::NestedFormatDescription& description : nested) {
        Result<std::vector<Item>> items = items_from_ast(description.items);
        if (!items) return std::move(items).error();
        descriptions.push_back(std::move(items).value());
    }
    return Item::first(std::move(descriptions));
}

Result<Item> component_item_from_ast(const ast::Component& component) {
    const FormatDescriptionVersion version = component.version;
    const std::vector<ast::NestedFormatDescription>& nested = component.nested_format_descriptions;
    if (!nested.empty() && !nested.front().leading_whitespace)
        return nested.front().opening_bracket.error(Message::missing_leading_whitespace);
    if (ident_eq(version, component.name.value, vocabulary::nesting::optional))
        return optional_from_parts(version, component.opening_bracket, component.modifiers, nested,
                                   component.closing_bracket);
    if (ident_eq(version, component.name.value, vocabulary::nesting::first)) return first_from_parts(component);
    if (!nested.empty())
        return nested.front()
            .range()
            .error(Message::nested_not_supported)
            .with_help(help::written_instead(Help::Kind::NestingComponentName, version, component.name.value));
    Result<Component> typed = component_from_ast(version, component.name, component.modifiers);
    if (!typed) return std::move(typed).error();
    return Item(std::move(typed).value());
}

// The `format` flag of `optional`, the range of its value when written.
Result<std::optional<Spanned<bool>>> optional_format(FormatDescriptionVersion version,
                                                     const std::vector<ast::Modifier>& modifiers) {
    std::optional<Spanned<bool>> format;
    for (const ast::Modifier& modifier : modifiers) {
        if (!ident_eq(version, modifier.key.value, vocabulary::nesting::optional_format.name))
            return modifier.written_key()
                .range.error(Message::invalid_modifier_key)
                .with_help(help::written_instead(Help::Kind::OptionalModifierKey, version, modifier.key.value));
        if (format) return modifier.written_key().range.error(Message::duplicate_modifier_key);
        Result<std::uint16_t> value =
            from_modifier_value(version, *vocabulary::nesting::optional_format.values, modifier.written_value());
        if (!value)
            return std::move(value).error().with_help(
                help::written_instead(Help::Kind::OptionalModifierValue, version, modifier.written_value().value));
        format = Spanned<bool>{vocabulary::flag_of(*value), modifier.written_value().range};
    }
    return format;
}

}  // namespace

Result<Item> from_ast(const ast::Item& item) {
    if (item.kind == ast::Item::Kind::Literal) return literal_from_ast(item.literal);
    return component_item_from_ast(item.component);
}

Result<Item> optional_from_parts(FormatDescriptionVersion version, Location opening_bracket,
                                 const std::vector<ast::Modifier>& modifiers,
                                 const std::vector<ast::NestedFormatDescription>& nested_format_descriptions,
                                 Location closing_bracket) {
    Result<std::optional<Spanned<bool>>> format = optional_format(version, modifiers);
    if (!format) return std::move(format).error();
    if (nested_format_descriptions.size() > 1)
        return nested_format_descriptions[1].range().error(Message::optional_single_nested);
    if (nested_format_descriptions.empty())
        return opening_bracket.to(closing_bracket).error(Message::optional_missing_nested);
    const bool formats =
        *format ? (*format)->value : vocabulary::flag_of(vocabulary::values::false_or_true.default_value());
    Result<std::vector<Item>> items = items_from_ast(nested_format_descriptions.front().items);
    if (!items) return std::move(items).error();
    if (version.is_at_most_v2() && !formats)
        return (*format)->range.error(Message::optional_must_format).with_help(help::note(Help::Kind::AllowedInV3));
    return Item::optional(formats, std::move(items).value());
}

}  // namespace kairo::format_description::format_item
