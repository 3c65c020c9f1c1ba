#include "kairo/format_description/format_item/convert.h"

#include <string>
#include <utility>

namespace kairo::format_description::format_item {

namespace {

using Owned = public_::OwnedFormatItemInner;

struct ItemConverter {
    FormatDescriptionVersion version;

    Result<Owned> operator()(const Literal& literal) const { return Owned{Owned::Literal{std::string(literal.bytes)}}; }
    Result<Owned> operator()(const StringLiteral& literal) const {
        return Owned{Owned::StringLiteral{std::string(literal.text)}};
    }
    Result<Owned> operator()(const Component& component) const {
        Result<public_::Component> converted = to_public(version, component);
        if (!converted) return std::move(converted).error();
        return Owned{std::move(converted).value()};
    }
    Result<Owned> operator()(const Optional& optional) const {
        Result<Owned> body = to_public(version, optional.items);
        if (!body) return std::move(body).error();
        return Owned{Owned::Optional{optional.format, public_::Box<Owned>(std::move(body).value())}};
    }
    Result<Owned> operator()(const First& first) const {
        Owned::First alternatives;
        alternatives.items.reserve(first.descriptions.size());
        for (const std::vector<Item>& description : first.descriptions) {
            Result<Owned> alternative = to_public(version, description);
            if (!alternative) return std::move(alternative).error();
            alternatives.items.push_back(std::move(alternative).value());
        }
        return Owned{std::move(alternatives)};
    }
};

}  // namespace

Result<Owned> to_public(FormatDescriptionVersion version, const Item& item) {
    return std::visit(ItemConverter{version}, item);
}

Result<Owned> to_public(FormatDescriptionVersion version, const std::vector<Item>& items) {
    Owned::Compound compound;
    compound.items.reserve(items.size());
    for (const Item& item : items) {
        Result<Owned> converted = to_public(version, item);
        if (!converted) return std::move(converted).error();
        compound.items.push_back(std::move(converted).value());
    }
    return Owned{std::move(compound)};
}

}  // namespace kairo::format_description::format_item
