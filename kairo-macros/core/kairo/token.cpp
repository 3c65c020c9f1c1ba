#include "kairo/token.h"

#include <utility>

namespace kairo {

TokenStream::TokenStream(std::vector<TokenTree> trees) : trees_(std::move(trees)) {}

void TokenStream::push(TokenTree tree) { trees_.push_back(std::move(tree)); }

void TokenStream::extend(TokenStream other) {
    if (trees_.empty()) {
        trees_ = std::move(other.trees_);
        return;
    }
    trees_.reserve(trees_.size() + other.trees_.size());
    for (TokenTree& tree : other.trees_) trees_.push_back(std::move(tree));
}

TokenTree TokenTree::ident(std::string_view text, Span span) {
    TokenTree tree(Kind::Ident, span);
    tree.text_ = text;
    return tree;
}

TokenTree TokenTree::punct(char ch, Spacing spacing) {
    TokenTree tree(Kind::Punct, Span::call_site());
    tree.ch_ = ch;
    tree.spacing_ = spacing;
    return tree;
}

TokenTree TokenTree::group(Delimiter delimiter, TokenStream stream) {
    TokenTree tree(Kind::Group, Span::call_site());
    tree.delimiter_ = delimiter;
    tree.stream_ = std::move(stream);
    return tree;
}

TokenTree TokenTree::integer(std::int64_t value) {
    TokenTree tree(Kind::Literal, Span::call_site());
    tree.literal_kind_ = LiteralKind::Integer;
    tree.value_ = std::to_string(value);
    return tree;
}

TokenTree TokenTree::string(std::string value) {
    TokenTree tree(Kind::Literal, Span::call_site());
    tree.literal_kind_ = LiteralKind::String;
    tree.value_ = std::move(value);
    return tree;
}

TokenTree TokenTree::byte_string(std::string value) {
    TokenTree tree(Kind::Literal, Span::call_site());
    tree.literal_kind_ = LiteralKind::ByteString;
    tree.value_ = std::move(value);
    return tree;
}

TokenTree TokenTree::input_ident(std::string_view text, Span span) { return ident(text, span); }

TokenTree TokenTree::input_punct(char ch, Spacing spacing, Span span) {
    TokenTree tree = punct(ch, spacing);
    tree.span_ = span;
    return tree;
}

TokenTree TokenTree::input_literal(std::string_view text, Span span) {
    TokenTree tree(Kind::Literal, span);
    tree.text_ = text;
    return tree;
}

TokenTree TokenTree::input_group(Delimiter delimiter, std::string_view text, Span span) {
    TokenTree tree(Kind::Group, span);
    tree.delimiter_ = delimiter;
    tree.text_ = text;
    return tree;
}

std::string TokenTree::to_string() const {
    if (kind_ == Kind::Punct) return std::string(1, ch_);
    return std::string(text_);
}

}  // namespace kairo
