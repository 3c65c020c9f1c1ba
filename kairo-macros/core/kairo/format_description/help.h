// Help notes for the description's errors, made from the vocabulary: the
// names, keys and values that the version accepts, and the nearest of them
// to what was written. kairo-expand prints them; the compiler shows none
// from a proc macro. An empty note leaves the error without one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kairo/format_description/version.h"
#include "kairo/format_description/vocabulary.h"

namespace kairo::format_description::help {

// "did you mean `month`?" when a component name is close to `written`, among
// all of them or among those that take nested descriptions; none otherwise.
std::string component_name(FormatDescriptionVersion version, std::string_view written);
std::string nesting_component_name(FormatDescriptionVersion version, std::string_view written);

// "`day` takes `padding`", led by the nearest key when one is close.
std::string modifier_key(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& component,
                         std::string_view written);
std::string optional_modifier_key(FormatDescriptionVersion version, std::string_view written);

// "`padding` is `space`, `zero` or `none`", led by the nearest value when one
// is close; none for a key that the version rejects on every variant of the
// component, whatever its value.
std::string modifier_value(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& component,
                           std::size_t key, std::string_view written);
std::string modifier_value(FormatDescriptionVersion version, const vocabulary::Key& key, std::string_view written);

// For what version 3 allows and versions 1 and 2 do not.
std::string allowed_in_v3();

}  // namespace kairo::format_description::help
