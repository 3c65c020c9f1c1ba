/*
 * Converts typed items into the public model, recursing through nested descriptions. A list
 * becomes a compound by way of `append_public`, which adds one public item for each typed one. For
 * a component, the values, written or default, first select a variant; that variant then decides
 * which written modifiers v3 rejects and which values are copied out. The items must come from
 * typing, whose guarantees, such as a written count and one description per optional, are not
 * checked again as errors.
 */
#include "kairo/format_description/format_item/to_public.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace kairo::format_description::format_item {

using public_::OwnedFormatItemInner;

namespace {

// The value of the key at `key`: as written, or its default. A count is
// always written, since typing rejects a component without one.
std::uint16_t value_of(const Component& component, std::size_t key) {
    const Field& field = component.fields[key];
    if (field.value) return *field.value;
    const vocabulary::Values& values = *component.definition->key_list[key].values;
    assert(!values.is_count());
    return values.default_value();
}

// All selectors have to hold, and a key left out takes part with its default. A variant without
// selectors matches at once.
bool is_selected(const Component& component, const vocabulary::Variant& variant) {
    for (const vocabulary::Selector& selector : vocabulary::selectors(variant)) {
        const std::size_t key = component.definition->key_index(selector.key);
        const vocabulary::Values& values = *component.definition->key_list[key].values;
        // The value is a position among the key's keywords, so it is turned back into text to
        // compare with the selector. A selector must therefore name a key with keywords, not a
        // count.
        if (values.keywords[value_of(component, key)].written != selector.keyword) return false;
    }
    return true;
}

// Every combination of the selecting values names one variant.
const vocabulary::Variant& selected_variant(const Component& component) {
    const std::span<const vocabulary::Variant> variants = component.definition->variants();
    // The search stops at the last variant without testing it: of three, 0 and 1 are tested and 2
    // is taken when both fail. It needs at least one variant, and the assertion confirms the one
    // taken by default.
    std::size_t index = 0;
    while (index + 1 < variants.size() && !is_selected(component, variants[index])) ++index;
    assert(is_selected(component, variants[index]));
    return variants[index];
}

Result<Unit> append_component(FormatDescriptionVersion version, const Component& component,
                              std::vector<OwnedFormatItemInner>& out) {
    Result<public_::Component> converted = to_public(version, component);
    if (!converted) return std::move(converted).error();
    out.emplace_back(*converted);
    return Unit{};
}

Result<Unit> append_optional(FormatDescriptionVersion version, const Item& optional,
                             std::vector<OwnedFormatItemInner>& out) {
    // `front()` relies on `Item::optional` having stored exactly one description.
    Result<OwnedFormatItemInner> body = to_public(version, optional.descriptions.front());
    if (!body) return std::move(body).error();
    out.push_back(OwnedFormatItemInner::optional(optional.format, std::move(body).value()));
    return Unit{};
}

Result<Unit> append_first(FormatDescriptionVersion version, const Item& first, std::vector<OwnedFormatItemInner>& out) {
    // Built apart from `out`, so a failing alternative leaves `out` as it was. A `first` without
    // descriptions gives an empty list.
    std::vector<OwnedFormatItemInner> alternatives;
    alternatives.reserve(first.descriptions.size());
    for (const std::vector<Item>& description : first.descriptions) {
        Result<OwnedFormatItemInner> alternative = to_public(version, description);
        if (!alternative) return std::move(alternative).error();
        alternatives.push_back(std::move(alternative).value());
    }
    out.push_back(OwnedFormatItemInner::first(std::move(alternatives)));
    return Unit{};
}

}  // namespace

// In v3 a written modifier that the variant does not use is rejected at its
// `key:value` token, in the variant's order; v1 and v2 drop it.
Result<public_::Component> to_public(FormatDescriptionVersion version, const Component& component) {
    // Comes first because both the rejections and the settings below belong to the variant, not to
    // the component as a whole.
    const vocabulary::Variant& variant = selected_variant(component);
    if (version.is_at_least_v3())
        for (const vocabulary::Rejection& rejection : vocabulary::rejections(variant))
            if (const Field& field = component.field(rejection.key); field.value)
                return field.range.error(rejection.message);
    public_::Component converted{.definition = component.definition, .variant = &variant};
    const std::span<const vocabulary::Setting* const> settings = vocabulary::settings_of(variant);
    // `values` follows the order of the variant's settings, while `fields` follows the
    // definition's keys, so each position is looked up by key name. If the first setting is the
    // definition's third key, `values[0]` comes from `fields[2]`.
    for (std::size_t i = 0; i < settings.size(); ++i)
        converted.values[i] = value_of(component, component.definition->key_index(settings[i]->key));
    return converted;
}

Result<Unit> append_public(FormatDescriptionVersion version, const Item& item, std::vector<OwnedFormatItemInner>& out) {
    switch (item.kind) {
    case Item::Kind::Literal: out.emplace_back(OwnedFormatItemInner::Kind::Literal, item.text); return Unit{};
    case Item::Kind::StringLiteral:
        out.emplace_back(OwnedFormatItemInner::Kind::StringLiteral, item.text);
        return Unit{};
    case Item::Kind::Component: return append_component(version, item.component, out);
    case Item::Kind::Optional: return append_optional(version, item, out);
    case Item::Kind::First: break;
    }
    return append_first(version, item, out);
}

// An empty list gives an empty compound, and a single item is still wrapped in one. On an error
// the items converted so far are dropped with the local vector.
Result<OwnedFormatItemInner> to_public(FormatDescriptionVersion version, const std::vector<Item>& items) {
    std::vector<OwnedFormatItemInner> converted;
    converted.reserve(items.size());
    for (const Item& item : items)
        if (Result<Unit> appended = append_public(version, item, converted); !appended)
            return std::move(appended).error();
    return OwnedFormatItemInner::compound(std::move(converted));
}

}  // namespace kairo::format_description::format_item
