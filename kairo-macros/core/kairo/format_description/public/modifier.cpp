#include "kairo/format_description/public/modifier.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "kairo/to_tokens.h"

namespace kairo::format_description::public_::modifier {

namespace modifier_detail {

constexpr std::string_view padding_names[] = {"Space", "Zero", "None"};
constexpr std::string_view trailing_input_names[] = {"Prohibit", "Discard"};
constexpr std::string_view subsecond_digits_names[] = {"One", "Two",   "Three", "Four", "Five",
                                                       "Six", "Seven", "Eight", "Nine", "OneOrMore"};

// `Enumeration::Member`
void append_member(TokenStream& stream, std::string_view enumeration, std::string_view member) {
    append_ident(stream, enumeration);
    append_colons(stream);
    append_ident(stream, member);
}

// Indexed by `Setting`.
constexpr std::string_view builders[] = {"with_padding",           "with_case_sensitive", "with_one_indexed",
                                         "with_sign_is_mandatory", "with_is_uppercase",   "with_digits",
                                         "with_trailing_input"};
static_assert(std::size(builders) == static_cast<std::size_t>(Setting::TrailingInput) + 1);

constexpr Settings defaults{};

// The value of a setting as one byte, whatever its type.
constexpr std::uint8_t byte_of(const Settings& settings, Setting setting) noexcept {
    switch (setting) {
    case Setting::Padding: return static_cast<std::uint8_t>(settings.padding);
    case Setting::CaseSensitive: return settings.case_sensitive;
    case Setting::OneIndexed: return settings.one_indexed;
    case Setting::SignIsMandatory: return settings.sign_is_mandatory;
    case Setting::IsUppercase: return settings.is_uppercase;
    case Setting::Digits: return static_cast<std::uint8_t>(settings.digits);
    case Setting::TrailingInput: break;
    }
    return static_cast<std::uint8_t>(settings.trailing_input);
}

void append_value(TokenStream& stream, const Settings& settings, Setting setting) {
    switch (setting) {
    case Setting::Padding: return append_to(stream, settings.padding);
    case Setting::Digits: return append_to(stream, settings.digits);
    case Setting::TrailingInput: return append_to(stream, settings.trailing_input);
    case Setting::CaseSensitive:
    case Setting::OneIndexed:
    case Setting::SignIsMandatory:
    case Setting::IsUppercase: break;
    }
    // A flag: `true` or `false`.
    kairo::append_to(stream, byte_of(settings, setting) != 0);
}

}  // namespace modifier_detail

void append_to(TokenStream& stream, Padding value) {
    modifier_detail::append_member(stream, "Padding", modifier_detail::padding_names[static_cast<std::size_t>(value)]);
}

void append_to(TokenStream& stream, TrailingInput value) {
    modifier_detail::append_member(stream, "TrailingInput",
                                   modifier_detail::trailing_input_names[static_cast<std::size_t>(value)]);
}

void append_to(TokenStream& stream, SubsecondDigits value) {
    modifier_detail::append_member(stream, "SubsecondDigits",
                                   modifier_detail::subsecond_digits_names[static_cast<std::size_t>(value)]);
}

bool is_default(const Settings& settings, Setting setting) noexcept {
    return modifier_detail::byte_of(settings, setting) == modifier_detail::byte_of(modifier_detail::defaults, setting);
}

void append_builder(TokenStream& call, const Settings& settings, Setting setting) {
    append_punct(call, '.');
    append_ident(call, modifier_detail::builders[static_cast<std::size_t>(setting)]);
    TokenStream value;
    modifier_detail::append_value(value, settings, setting);
    call.push(TokenTree::group(Delimiter::Parenthesis, std::move(value)));
}

}  // namespace kairo::format_description::public_::modifier
