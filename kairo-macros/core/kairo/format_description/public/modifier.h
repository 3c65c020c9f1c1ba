// The settings of the public components' modifier records, every one
// decided. Each record mirrors the runtime's modifier type of the same name,
// which holds some of these settings (the component's vocabulary says which).
//
// A record is written as `Name::default()` followed by one builder call for
// each of its settings that differs from the default, as in
// `{ Day::default().with_padding(Padding::Space) }`.
#pragma once

#include <cstdint>
#include <string_view>

#include "kairo/token.h"

namespace kairo::format_description::public_::modifier {

enum class Padding : std::uint8_t { Space, Zero, None };
enum class TrailingInput : std::uint8_t { Prohibit, Discard };
enum class SubsecondDigits : std::uint8_t { One, Two, Three, Four, Five, Six, Seven, Eight, Nine, OneOrMore };

// One setting of `Settings`, named after its field.
enum class Setting : std::uint8_t {
    Padding,
    CaseSensitive,
    OneIndexed,
    SignIsMandatory,
    IsUppercase,
    Digits,
    TrailingInput
};

// Each default is the runtime's, which `Name::default()` already has, so a
// setting that holds it is never written.
struct Settings {
    Padding padding = Padding::Zero;
    bool case_sensitive = true;
    bool one_indexed = true;
    bool sign_is_mandatory = false;
    bool is_uppercase = true;
    SubsecondDigits digits = SubsecondDigits::OneOrMore;
    TrailingInput trailing_input = TrailingInput::Prohibit;
    // `Ignore`'s, never zero there; it has no default and is 0 elsewhere.
    std::uint16_t count = 0;

    bool operator==(const Settings&) const = default;
};

bool is_default(const Settings& settings, Setting setting) noexcept;

// `.with_x(value)`, the builder call of `setting` with its value.
void append_builder(TokenStream& call, const Settings& settings, Setting setting);

}  // namespace kairo::format_description::public_::modifier
