/*
 * Turns one syntax-tree item into a typed format item. `from_ast` sends literals to a UTF-8 check
 * and components to name matching: `optional` and `first` convert their nested descriptions by
 * calling back into `from_ast`, while other names go to `component_from_ast`, which picks a
 * vocabulary definition and fills a field for each key written. Keys left out stay absent there,
 * but the `format` flag of `optional` gets its default here. The first error ends the conversion
 * and passes up unchanged through the enclosing items.
 */
#include "kairo/format_description/format_item/from_ast.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "kairo/base/help.h"
#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/helpers/utf8.h"

namespace kairo::format_description::format_item {

namespace {

// Returns the position of the match, not its text, so the number has a meaning only together with
// the same `values`. With keywords `a`, `b` and `c`, a written `B` gives 1 in v1 and v2 but an
// error in v3, where case counts.
Result<std::uint16_t> keyword_value(FormatDescriptionVersion version, const vocabulary::Values& values,
                                    Spanned<std::string_view> value) {
    for (std::size_t i = 0; i < values.keywords.size(); ++i)
        if (ident_eq(version, value.value, values.keywords[i].written)) return static_cast<std::uint16_t>(i);
    return value.range.error(Message::invalid_modifier_value);
}

// [+] digits, read as the standard integer parse reads a nonzero `u16`.
Result<std::uint16_t> count_value(Spanned<std::string_view> value) {
    std::string_view digits = value.value;
    // One sign at most is dropped: `+7` reads as 7, while `++7` and `-7` fail at the digit test.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::uint32_t count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return value.range.error(Message::invalid_modifier_value);
        // The bound is tested after each digit, so `count` is at most 65535 before this step and
        // 655359 after it, and cannot overflow 32 bits however long the input. `65536` gets as far
        // as 6553 and fails on its last digit.
        count = count * 10 + static_cast<std::uint32_t>(c - '0');
        if (count > UINT16_MAX) return value.range.error(Message::invalid_modifier_value);
    }
    // Catches the empty value and a lone `+`, for which the loop never runs, as well as `0` and
    // `000`.
    if (count == 0) return value.range.error(Message::invalid_modifier_value);
    return static_cast<std::uint16_t>(count);
}

}  // namespace

Result<std::uint16_t> from_modifier_value(FormatDescriptionVersion version, const vocabulary::Values& values,
                                          Spanned<std::string_view> value) {
    if (values.is_count()) return count_value(value);
    return keyword_value(version, values, value);
}

namespace {

// The first of the component's keys that the written key matches, or
// `max_keys`.
std::size_t find_key(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& definition,
                     std::string_view written) {
    const std::span<const vocabulary::Key> keys = definition.keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (ident_eq(version, written, keys[i].name)) return i;
    return vocabulary::max_keys;
}

// A later modifier with the same key replaces the earlier one.
Result<Unit> apply_modifier(FormatDescriptionVersion version, Component& component, const ast::Modifier& modifier) {
    const std::size_t key = find_key(version, *component.definition, modifier.key.value);
    // Has to come before `key` is used as an index: `max_keys` is the size of `fields`, so it lies
    // one past the last slot.
    if (key == vocabulary::max_keys)
        return modifier.written_key()
            .range.error(Message::invalid_modifier_key)
            .with_help(help::modifier_key(version, vocabulary::index_of(*component.definition), modifier.key.value));
    // The value is read before anything is stored, so a bad value is an error even when a later
    // modifier with the same key would have replaced it.
    Result<std::uint16_t> value =
        from_modifier_value(version, *component.definition->key_list[key].values, modifier.written_value());
    if (!value)
        return std::move(value).error().with_help(help::modifier_value(
            version, vocabulary::index_of(*component.definition), key, modifier.written_value().value));
    // The range kept is that of the whole token, not of the value alone, because `to_public`
    // reports a modifier that the variant does not use at this range.
    component.fields[key] = {*value, modifier.key_value_span()};
    return Unit{};
}

// A key without a default, `ignore`'s count, has to be written.
bool lacks_required_key(const Component& component) {
    const std::span<const vocabulary::Key> keys = component.definition->keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].values->is_count() && !component.fields[i].value) return true;
    return false;
}

Result<Component> with_modifiers(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& definition,
                                 const std::vector<ast::Modifier>& modifiers, Range name_span) {
    // Every field starts absent, at the dummy range.
    Component component{.definition = &definition};
    for (const ast::Modifier& modifier : modifiers) {
        Result<Unit> applied = apply_modifier(version, component, modifier);
        if (!applied) return std::move(applied).error();
    }
    // Waits until the loop is done, since the required key may stand anywhere among the modifiers.
    // A faulty modifier is therefore reported ahead of a missing one. The error points at the
    // name, as a key left out has no range of its own.
    if (lacks_required_key(component)) return name_span.error(Message::missing_required_modifier);
    return component;
}

}  // namespace

Result<Component> component_from_ast(FormatDescriptionVersion version, Spanned<std::string_view> name,
                                     const std::vector<ast::Modifier>& modifiers) {
    // The first name match settles the result: an error in its modifiers is returned as it is, and
    // no further definition is tried.
    for (const vocabulary::ComponentDefinition& definition : vocabulary::components)
        if (ident_eq(version, name.value, definition.name))
            return with_modifiers(version, definition, modifiers, name.range);
    return name.range.error(Message::invalid_component)
        .with_help(help::written_instead(Help::Kind::ComponentName, version, name.value));
}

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
    // The whole list becomes the single entry of `descriptions`, even when it is empty.
    // `to_public` takes `front()` of an optional and depends on that entry.
    item.descriptions.push_back(std::move(items));
    item.format = format;
    return item;
}

// Sets no minimum itself: `first_from_parts` applies the version's rule beforehand, and in v1 and
// v2 the list may be empty.
Item Item::first(std::vector<std::vector<Item>> descriptions) {
    Item item(Kind::First);
    item.descriptions = std::move(descriptions);
    return item;
}

namespace {

// Converts one description's items in order and drops those already converted when one fails. It
// closes the recursion with `from_ast`, so the call depth follows the nesting of the brackets.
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
    // Tested ahead of the version, so valid text becomes a string literal in every version. A lone
    // 0xFF byte, which is never valid UTF-8, is an error in v3 and a raw literal in v1 and v2.
    if (utf8::is_valid(bytes)) return Item::string_literal(bytes);
    if (literal.version.is_at_least_v3()) return literal.bytes.range.error(Message::v3_literal_not_utf8);
    return Item::literal(bytes);
}

// `first` takes no modifiers, so whatever is written there is ignored.
Result<Item> first_from_parts(const ast::Component& component) {
    const std::vector<ast::NestedFormatDescription>& nested = component.nested_format_descriptions;
    // v1 and v2 let a `first` without nested descriptions through, as an item with no
    // alternatives.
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
    // Looks at the first nested description only, and before the name is compared, so this error
    // wins whatever the component is called.
    if (!nested.empty() && !nested.front().leading_whitespace)
        return nested.front().opening_bracket.error(Message::missing_leading_whitespace);
    if (ident_eq(version, component.name.value, vocabulary::nesting::optional))
        return optional_from_parts(version, component.opening_bracket, component.modifiers, nested,
                                   component.closing_bracket);
    if (ident_eq(version, component.name.value, vocabulary::nesting::first)) return first_from_parts(component);
    // Nesting is refused before the name is looked up, so an unknown name with a nested
    // description gets this error and not "invalid component".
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
    // Stays empty when no modifier is written, which lets the caller tell an omitted flag from a
    // written one.
    std::optional<Spanned<bool>> format;
    for (const ast::Modifier& modifier : modifiers) {
        if (!ident_eq(version, modifier.key.value, vocabulary::nesting::optional_format.name))
            return modifier.written_key()
                .range.error(Message::invalid_modifier_key)
                .with_help(help::written_instead(Help::Kind::OptionalModifierKey, version, modifier.key.value));
        // An ordinary component lets the later modifier win, but here a repeated key is an error.
        // It is tested before the value is read, so a second `format` with a bad value is reported
        // as a duplicate.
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

// Faults are reported in a fixed order: the modifiers, the number of nested descriptions, the
// nested items, and last the version's rule on `format`.
Result<Item> optional_from_parts(FormatDescriptionVersion version, Location opening_bracket,
                                 const std::vector<ast::Modifier>& modifiers,
                                 const std::vector<ast::NestedFormatDescription>& nested_format_descriptions,
                                 Location closing_bracket) {
    Result<std::optional<Spanned<bool>>> format = optional_format(version, modifiers);
    if (!format) return std::move(format).error();
    // Points at the second description, the first one too many. Together with the next test it
    // leaves exactly one, which `front()` below needs.
    if (nested_format_descriptions.size() > 1)
        return nested_format_descriptions[1].range().error(Message::optional_single_nested);
    if (nested_format_descriptions.empty())
        return opening_bracket.to(closing_bracket).error(Message::optional_missing_nested);
    const bool formats =
        *format ? (*format)->value : vocabulary::flag_of(vocabulary::values::false_or_true.default_value());
    Result<std::vector<Item>> items = items_from_ast(nested_format_descriptions.front().items);
    if (!items) return std::move(items).error();
    // The range comes from the written flag, so this relies on the default of `false_or_true`
    // being true: an omitted flag must not get here.
    if (version.is_at_most_v2() && !formats)
        return (*format)->range.error(Message::optional_must_format).with_help(help::note(Help::Kind::AllowedInV3));
    return Item::optional(formats, std::move(items).value());
}

}  // namespace kairo::format_description::format_item
