/*
 * Resolves a parsed component against the vocabulary table: its name selects a definition, and
 * each written modifier fills the field at its key's index. Names and keys are compared through
 * `ident_eq`, which takes the version. The first problem in written order is returned, with a help
 * note for an unknown name, key or value. Required keys are checked only after all modifiers have
 * been applied.
 */
#include "kairo/format_description/format_item/component_from_ast.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "kairo/base/help.h"
#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/format_item/modifier_value.h"

namespace kairo::format_description::format_item {

namespace {

// The first of the component's keys that the written key matches, or
// `max_keys`.
std::size_t find_key(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& definition,
                     std::string_view written) {
    const std::span<const vocabulary::Key> keys = definition.keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (ident_eq(version, written, keys[i].name)) return i;
    // Never a valid index, since `fields` has exactly `max_keys` entries.
    return vocabulary::max_keys;
}

// A later modifier with the same key replaces the earlier one.
Result<Unit> apply_modifier(FormatDescriptionVersion version, Component& component, const ast::Modifier& modifier) {
    const std::size_t key = find_key(version, *component.definition, modifier.key.value);
    if (key == vocabulary::max_keys)
        return modifier.written_key()
            .range.error(Message::invalid_modifier_key)
            .with_help(help::modifier_key(version, vocabulary::index_of(*component.definition), modifier.key.value));
    // The value is passed with its own narrow range for errors, while the stored field keeps the
    // range of the whole token: for `padding:zero`, `zero` against all of it.
    Result<std::uint16_t> value =
        from_modifier_value(version, *component.definition->key_list[key].values, modifier.written_value());
    if (!value)
        return std::move(value).error().with_help(help::modifier_value(
            version, vocabulary::index_of(*component.definition), key, modifier.written_value().value));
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
        // Values are checked even when a later duplicate would replace them, so a bad first value
        // still fails.
        Result<Unit> applied = apply_modifier(version, component, modifier);
        if (!applied) return std::move(applied).error();
    }
    // Checked last because the key may stand anywhere among the modifiers. The error covers the
    // component's name, as there is no modifier to point at.
    if (lacks_required_key(component)) return name_span.error(Message::missing_required_modifier);
    return component;
}

}  // namespace

Result<Component> component_from_ast(FormatDescriptionVersion version, Spanned<std::string_view> name,
                                     const std::vector<ast::Modifier>& modifiers) {
    // Iterates by reference because the component keeps a pointer to its definition, which must be
    // the table's own entry.
    for (const vocabulary::ComponentDefinition& definition : vocabulary::components)
        if (ident_eq(version, name.value, definition.name))
            return with_modifiers(version, definition, modifiers, name.range);
    return name.range.error(Message::invalid_component)
        .with_help(help::written_instead(Help::Kind::ComponentName, version, name.value));
}

}  // namespace kairo::format_description::format_item
