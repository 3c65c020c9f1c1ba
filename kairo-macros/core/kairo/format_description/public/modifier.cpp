/*
 * Writes one setting of a modifier record as a builder call in the token stream. The setting picks
 * a row of a constant table, which gives the builder's name and the way its value is spelled,
 * while a switch reads the matching field of the record as one byte. That byte serves both public
 * functions: one compares it with the byte of a default-made record, the other turns it into an
 * enumeration member or a flag.
 */
#include "kairo/format_description/public/modifier.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

#include "kairo/to_tokens.h"

namespace kairo::format_description::public_::modifier {

namespace modifier_detail {
namespace {

// How a value is written: `Enumeration::Member` for a member of an
// enumeration, `true` or `false` for a flag (no enumeration).
struct Spelling {
    std::string_view enumeration;
    std::span<const std::string_view> members;
};

// The enumerator's value is the index into these lists, so each must keep the order of its
// enumeration in the header.
constexpr std::string_view padding_members[] = {"Space", "Zero", "None"};
constexpr std::string_view trailing_input_members[] = {"Prohibit", "Discard"};
constexpr std::string_view subsecond_digits_members[] = {"One", "Two",   "Three", "Four", "Five",
                                                         "Six", "Seven", "Eight", "Nine", "OneOrMore"};

constexpr Spelling padding{"Padding", padding_members};
constexpr Spelling trailing_input{"TrailingInput", trailing_input_members};
constexpr Spelling subsecond_digits{"SubsecondDigits", subsecond_digits_members};
constexpr Spelling flag{};

// For an enumeration, `value` must be below the number of members, as the index is not checked.
void append_value(TokenStream& stream, const Spelling& spelling, std::uint8_t value) {
    if (spelling.enumeration.empty()) return kairo::append_to(stream, value != 0);
    append_ident(stream, spelling.enumeration);
    append_colons(stream);
    append_ident(stream, spelling.members[value]);
}

struct SettingEntry {
    std::string_view builder;
    Spelling value;
};

// Indexed by `Setting`.
constexpr SettingEntry settings[] = {
    {"with_padding", padding},
    {"with_case_sensitive", flag},
    {"with_one_indexed", flag},
    {"with_sign_is_mandatory", flag},
    {"with_is_uppercase", flag},
    {"with_digits", subsecond_digits},
    {"with_trailing_input", trailing_input},
};
// Catches a missing or extra row, but not two swapped ones, and relies on `TrailingInput` staying
// the last enumerator.
static_assert(std::size(settings) == static_cast<std::size_t>(Setting::TrailingInput) + 1);

// The value of a setting as one byte, whatever its type.
constexpr std::uint8_t byte_of(const Settings& values, Setting setting) noexcept {
    switch (setting) {
    case Setting::Padding: return static_cast<std::uint8_t>(values.padding);
    case Setting::CaseSensitive: return values.case_sensitive;
    case Setting::OneIndexed: return values.one_indexed;
    case Setting::SignIsMandatory: return values.sign_is_mandatory;
    case Setting::IsUppercase: return values.is_uppercase;
    case Setting::Digits: return static_cast<std::uint8_t>(values.digits);
    // Leaves the switch for the return below, which an unlisted setting would reach too.
    case Setting::TrailingInput: break;
    }
    return static_cast<std::uint8_t>(values.trailing_input);
}

constexpr Settings defaults{};

}  // namespace
}  // namespace modifier_detail

bool is_default(const Settings& settings, Setting setting) noexcept {
    return modifier_detail::byte_of(settings, setting) == modifier_detail::byte_of(modifier_detail::defaults, setting);
}

// Appends the call even for a default value, so callers wanting only differences ask `is_default`
// first. With padding `Space`, byte 0 selects the first member and gives
// `.with_padding(Padding::Space)`.
void append_builder(TokenStream& call, const Settings& settings, Setting setting) {
    const modifier_detail::SettingEntry& entry = modifier_detail::settings[static_cast<std::size_t>(setting)];
    append_punct(call, '.');
    append_ident(call, entry.builder);
    TokenStream value;
    modifier_detail::append_value(value, entry.value, modifier_detail::byte_of(settings, setting));
    call.push_group(Delimiter::Parenthesis, std::move(value));
}

}  // namespace kairo::format_description::public_::modifier
