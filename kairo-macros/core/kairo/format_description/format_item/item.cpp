/*
 * Builds each kind of item by setting `kind` first and then only the members that kind uses,
 * leaving the others at their initial values.
 */
#include "kairo/format_description/format_item/item.h"

#include <utility>

namespace kairo::format_description::format_item {

Item::Item(Component component) : kind(Kind::Component), component(std::move(component)) {}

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

// The single list is wrapped in `descriptions`, the member `first` uses too, so readers find it at
// `front()`.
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

}  // namespace kairo::format_description::format_item
