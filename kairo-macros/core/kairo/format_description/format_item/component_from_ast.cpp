#include "kairo/format_description/format_item/component_from_ast.h"

#include <cstdint>
#include <utility>

#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/format_item/messages.h"
#include "kairo/format_description/format_item/modifier_value.h"

namespace kairo::format_description::format_item {

namespace component_from_ast_detail {
namespace {

// The first of the component's keys that the modifier's key matches.
const Key* find_key(FormatDescriptionVersion version, ComponentKind kind, std::string_view written) {
    for (const Key& key : vocabulary(kind).keys)
        if (ident_eq(version, written, key.text)) return &key;
    return nullptr;
}

// A later modifier with the same key replaces the earlier one.
Result<Unit> apply_modifier(FormatDescriptionVersion version, Component& component, const ast::Modifier& modifier) {
    const Key* key = find_key(version, component.kind, modifier.key.value);
    if (key == nullptr) return modifier.written_key().span.error(messages::invalid_modifier_key);
    Result<std::uint16_t> value = from_modifier_value(version, key->value, modifier.written_value());
    if (!value) return std::move(value).error();
    component.fields[key->slot] = {*value, modifier.key_value_span()};
    return Unit{};
}

Result<Component> with_modifiers(FormatDescriptionVersion version, ComponentKind kind,
                                 const std::vector<ast::Modifier>& modifiers, Span name_span) {
    // Every field starts absent, at the dummy span.
    Component component{.kind = kind};
    for (const ast::Modifier& modifier : modifiers) {
        Result<Unit> applied = apply_modifier(version, component, modifier);
        if (!applied) return std::move(applied).error();
    }
    if (kind == ComponentKind::Ignore && !component.count().value)
        return name_span.error(messages::missing_required_modifier);
    return component;
}

}  // namespace
}  // namespace component_from_ast_detail

Result<Component> component_from_ast(FormatDescriptionVersion version, Spanned<std::string_view> name,
                                     const std::vector<ast::Modifier>& modifiers) {
    for (std::uint8_t i = 0; i <= static_cast<std::uint8_t>(ComponentKind::Year); ++i) {
        const auto kind = static_cast<ComponentKind>(i);
        if (ident_eq(version, name.value, vocabulary(kind).name))
            return component_from_ast_detail::with_modifiers(version, kind, modifiers, name.span);
    }
    return name.span.error(messages::invalid_component);
}

}  // namespace kairo::format_description::format_item
