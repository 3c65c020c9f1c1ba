#include "kairo/format_description/format_item/to_public.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace kairo::format_description::format_item {

namespace {

using Node = public_::OwnedFormatItemInner;

// The value of the key at `key`: as written, or its default. A count is
// always written, since typing rejects a component without one.
std::uint16_t value_of(const Component& component, std::size_t key) {
    const Field& field = component.fields[key];
    if (field.value) return *field.value;
    const vocabulary::Values& values = *component.definition->key_list[key].values;
    assert(!values.is_count());
    return values.default_value();
}

bool is_selected(const Component& component, const vocabulary::Variant& variant) {
    for (const vocabulary::Selector& selector : vocabulary::selectors(variant)) {
        const std::size_t key = component.definition->key_index(selector.key);
        const vocabulary::Values& values = *component.definition->key_list[key].values;
        if (values.keywords[value_of(component, key)].written != selector.keyword) return false;
    }
    return true;
}

// Every combination of the selecting values names one variant.
const vocabulary::Variant& selected_variant(const Component& component) {
    const std::span<const vocabulary::Variant> variants = component.definition->variants();
    std::size_t index = 0;
    while (index + 1 < variants.size() && !is_selected(component, variants[index])) ++index;
    assert(is_selected(component, variants[index]));
    return variants[index];
}

Result<Node> component_to_public(FormatDescriptionVersion version, const Component& component) {
    Result<public_::Component> converted = to_public(version, component);
    if (!converted) return std::move(converted).error();
    return Node(std::move(converted).value());
}

Result<Node> optional_to_public(FormatDescriptionVersion version, const Item& optional) {
    Result<Node> body = to_public(version, optional.descriptions.front());
    if (!body) return std::move(body).error();
    return Node::optional(optional.format, std::move(body).value());
}

Result<Node> first_to_public(FormatDescriptionVersion version, const Item& first) {
    std::vector<Node> alternatives;
    alternatives.reserve(first.descriptions.size());
    for (const std::vector<Item>& description : first.descriptions) {
        Result<Node> alternative = to_public(version, description);
        if (!alternative) return std::move(alternative).error();
        alternatives.push_back(std::move(alternative).value());
    }
    return Node::first(std::move(alternatives));
}

}  // namespace

// In v3 a written modifier that the variant does not use is rejected at its
// `key:value` token, in the variant's order; v1 and v2 drop it.
Result<public_::Component> to_public(FormatDescriptionVersion version, const Component& component) {
    const vocabulary::Variant& variant = selected_variant(component);
    if (version.is_at_least_v3())
        for (const vocabulary::Rejection& rejection : vocabulary::rejections(variant))
            if (const Field& field = component.field(rejection.key); field.value)
                return field.span.error(rejection.message);
    public_::Component converted{.definition = component.definition, .variant = &variant};
    const std::span<const vocabulary::Setting* const> settings = vocabulary::settings_of(variant);
    for (std::size_t i = 0; i < settings.size(); ++i)
        converted.values[i] = value_of(component, component.definition->key_index(settings[i]->key));
    return converted;
}

Result<public_::OwnedFormatItemInner> to_public(FormatDescriptionVersion version, const Item& item) {
    switch (item.kind) {
    case Item::Kind::Literal: return Node::literal(std::string(item.text));
    case Item::Kind::StringLiteral: return Node::string_literal(std::string(item.text));
    case Item::Kind::Component: return component_to_public(version, item.component);
    case Item::Kind::Optional: return optional_to_public(version, item);
    case Item::Kind::First: break;
    }
    return first_to_public(version, item);
}

Result<public_::OwnedFormatItemInner> to_public(FormatDescriptionVersion version, const std::vector<Item>& items) {
    std::vector<Node> converted;
    converted.reserve(items.size());
    for (const Item& item : items) {
        Result<Node> element = to_public(version, item);
        if (!element) return std::move(element).error();
        converted.push_back(std::move(element).value());
    }
    return Node::compound(std::move(converted));
}

}  // namespace kairo::format_description::format_item
