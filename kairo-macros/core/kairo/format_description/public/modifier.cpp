#include "kairo/format_description/public/modifier.h"

#include <array>
#include <utility>

namespace kairo::format_description::public_::modifier {

namespace {

constexpr std::array<std::string_view, 3> padding_names = {"Space", "Zero", "None"};
constexpr std::array<std::string_view, 2> trailing_input_names = {"Prohibit", "Discard"};
constexpr std::array<std::string_view, 10> subsecond_digits_names = {"One", "Two",   "Three", "Four", "Five",
                                                                     "Six", "Seven", "Eight", "Nine", "OneOrMore"};

// `Enumeration::Member`
void append_member(TokenStream& stream, std::string_view enumeration, std::string_view member) {
    append_ident(stream, enumeration);
    append_colons(stream);
    append_ident(stream, member);
}

}  // namespace

void append_to(TokenStream& stream, Padding value) {
    append_member(stream, "Padding", padding_names[static_cast<std::size_t>(value)]);
}

void append_to(TokenStream& stream, TrailingInput value) {
    append_member(stream, "TrailingInput", trailing_input_names[static_cast<std::size_t>(value)]);
}

void append_to(TokenStream& stream, SubsecondDigits value) {
    append_member(stream, "SubsecondDigits", subsecond_digits_names[static_cast<std::size_t>(value)]);
}

namespace detail {

TokenStream default_call(std::string_view name) {
    TokenStream call;
    append_member(call, name, "default");
    call.push(TokenTree::group(Delimiter::Parenthesis, {}));
    return call;
}

void append_builder(TokenStream& call, std::string_view builder, TokenStream value) {
    append_punct(call, '.');
    append_ident(call, builder);
    call.push(TokenTree::group(Delimiter::Parenthesis, std::move(value)));
}

TokenTree record_tree(TokenStream call, bool built) {
    return TokenTree::group(built ? Delimiter::Brace : Delimiter::None, std::move(call));
}

}  // namespace detail

TokenTree into_token_tree(const Ignore& record) {
    TokenStream call;
    append_member(call, Ignore::name, "count");
    TokenStream count;
    count.push(kairo::into_token_tree(record.count));
    call.push(TokenTree::group(Delimiter::Parenthesis, std::move(count)));
    return TokenTree::group(Delimiter::Brace, std::move(call));
}

}  // namespace kairo::format_description::public_::modifier
