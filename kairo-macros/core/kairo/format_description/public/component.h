// The public component: exactly one of the runtime's components, named as
// the modifier record it holds, with every setting of that record decided.
#pragma once

#include <cstdint>
#include <string_view>

#include "kairo/base/token.h"
#include "kairo/format_description/vocabulary.h"

namespace kairo::format_description::public_ {

struct Component {
    const vocabulary::ComponentDefinition* definition = nullptr;
    const vocabulary::Variant* variant = nullptr;
    // Indexed as the variant's settings: the index of a keyword of the
    // setting's key, or the count.
    std::uint16_t values[vocabulary::max_settings]{};

    bool operator==(const Component&) const = default;
};

// `Component::Variant(M)`, M the record's tree.
void append_to(TokenStream& stream, const Component& component);

// `enum_name::Variant(M)`, for an enumeration with the same variants.
void append_to(TokenStream& stream, const Component& component, StaticText enum_name);

}  // namespace kairo::format_description::public_
