// A component as written: what its name selected, and for each of its keys
// the value written last, with the range of the whole `key:value` token, or
// nothing at the dummy range when the key was not written.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "kairo/format_description/location.h"
#include "kairo/format_description/vocabulary.h"

namespace kairo::format_description::format_item {

// A keyword's index among its key's keywords, or the count.
using Field = Spanned<std::optional<std::uint16_t>>;

struct Component {
    const vocabulary::ComponentDefinition* definition = nullptr;
    // Indexed as the definition's keys.
    Field fields[vocabulary::max_keys]{};

    const Field& field(std::string_view key) const noexcept {
        const std::size_t index = definition->key_index(key);
        assert(index != vocabulary::max_keys);
        return fields[index];
    }
};

}  // namespace kairo::format_description::format_item
