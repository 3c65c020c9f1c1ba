#include "kairo/format_description/format_item/component_from_ast.h"

#include <array>
#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/format_item/messages.h"
#include "kairo/format_description/format_item/modifier_value.h"

namespace kairo::format_description::format_item {

namespace {

template <class Value>
Result<Value> read_value(FormatDescriptionVersion version, Spanned<std::string_view> value) {
    if constexpr (std::is_same_v<Value, NonZeroU16>)
        return parse_from_modifier_value(value);
    else
        return from_modifier_value<Value>(version, value);
}

// Sets the field of `key` when the modifier's key matches it; no value
// when it does not match.
template <class Record, class Value>
std::optional<Result<Unit>> try_key(FormatDescriptionVersion version, Record& record, const Key<Record, Value>& key,
                                    const ast::Modifier& modifier) {
    if (!ident_eq(version, modifier.key.value, key.text)) return std::nullopt;
    Result<Value> value = read_value<Value>(version, modifier.value);
    if (!value) return Result<Unit>(std::move(value).error());
    record.*key.field = {std::move(value).value(), modifier.key_value_span()};
    return Result<Unit>(Unit{});
}

// The first of the record's keys that matches takes the value; a later
// modifier with the same key replaces it.
template <class Record>
Result<Unit> apply_modifier(FormatDescriptionVersion version, Record& record, const ast::Modifier& modifier) {
    std::optional<Result<Unit>> outcome;
    std::apply([&](const auto&... key) { ((outcome = try_key(version, record, key, modifier)) || ...); },
               Record::keys());
    if (!outcome) return modifier.key.span.error(messages::invalid_modifier_key);
    return std::move(*outcome);
}

template <class Record>
Result<Component> with_modifiers(FormatDescriptionVersion version, const std::vector<ast::Modifier>& modifiers,
                                 Span name_span) {
    // Every field starts absent, at the dummy span.
    Record record{};
    for (const ast::Modifier& modifier : modifiers) {
        Result<Unit> applied = apply_modifier(version, record, modifier);
        if (!applied) return std::move(applied).error();
    }
    if constexpr (std::is_same_v<Record, Ignore>) {
        if (!record.count.value) return name_span.error(messages::missing_required_modifier);
    }
    return Component(std::move(record));
}

struct Entry {
    std::string_view name;
    Result<Component> (*with_modifiers)(FormatDescriptionVersion, const std::vector<ast::Modifier>&, Span);
};

template <std::size_t... I>
constexpr std::array<Entry, sizeof...(I)> entries(std::index_sequence<I...>) {
    return {{{std::variant_alternative_t<I, Component>::name,
              &with_modifiers<std::variant_alternative_t<I, Component>>}...}};
}

constexpr std::array components = entries(std::make_index_sequence<std::variant_size_v<Component>>());

}  // namespace

Result<Component> component_from_ast(FormatDescriptionVersion version, Spanned<std::string_view> name,
                                     const std::vector<ast::Modifier>& modifiers) {
    for (const Entry& entry : components)
        if (ident_eq(version, name.value, entry.name)) return entry.with_modifiers(version, modifiers, name.span);
    return name.span.error(messages::invalid_component);
}

}  // namespace kairo::format_description::format_item
