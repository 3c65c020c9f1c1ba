/*
 * Grows token streams and manages the one payload each tree keeps in its union. The payload tag in
 * the header says which member is alive, so copying, assigning and building a tree must keep tag
 * and member in step. Built literals and groups own their payload.
 */
#include "kairo/token.h"

#include <algorithm>
#include <utility>

namespace kairo {

namespace {

// Most streams the macros write hold at most eight trees (a path and its
// argument group, a call, a field): a first allocation of that many saves
// the reallocations of growing from one. Sixteen saves no more.
constexpr std::size_t first_capacity = 8;

}  // namespace

TokenStream::TokenStream(std::vector<TokenTree> trees) : trees_(std::move(trees)) {}

void TokenStream::reserve_first() { trees_.reserve(first_capacity); }

void TokenStream::push(const TokenTree& tree) { push(TokenTree(tree)); }

void TokenStream::reserve_more(std::size_t n) {
    const std::size_t needed = trees_.size() + n;
    // At size 8 and capacity 8, one more tree needs 9, so 16 are reserved; reserving exactly 9
    // would reallocate on each later call.
    if (needed > trees_.capacity()) trees_.reserve(std::max(needed, 2 * trees_.capacity()));
}

void TokenStream::extend(TokenStream other) {
    if (trees_.empty()) {
        // An empty stream takes over the other's buffer, so no tree is moved singly.
        trees_ = std::move(other.trees_);
        return;
    }
    reserve_more(other.trees_.size());
    for (TokenTree& tree : other.trees_) trees_.push_back(std::move(tree));
}

void TokenTree::set_value(std::string value) noexcept {
    // Constructs over raw union storage without destroying anything, so the tree must hold no
    // owned payload yet.
    new (&value_) std::string(std::move(value));
    header_.payload = Payload::Value;
}

void TokenTree::copy_payload(const TokenTree& other) {
    switch (other.header_.payload) {
    case Payload::None: break;
    case Payload::Text: new (&text_) std::string_view(other.text_); break;
    case Payload::Value: new (&value_) std::string(other.value_); break;
    case Payload::Stream: new (&stream_) TokenStream(other.stream_); break;
    }
}

TokenTree::TokenTree(const TokenTree& other) : header_(other.header_) { copy_payload(other); }

TokenTree& TokenTree::operator=(const TokenTree& other) {
    // The copy is complete before this tree changes, so a failed allocation leaves it as it was.
    if (this != &other) *this = TokenTree(other);
    return *this;
}

TokenTree& TokenTree::operator=(TokenTree&& other) noexcept {
    if (this == &other) return *this;
    // Must run before the header is overwritten, as the old tag selects what to destroy;
    // `take_payload` then switches on the new one.
    destroy_payload();
    header_ = other.header_;
    take_payload(std::move(other));
    return *this;
}

TokenTree TokenTree::group(Delimiter delimiter, TokenStream stream) {
    TokenTree tree(Kind::Group, Span::call_site());
    tree.header_.delimiter = delimiter;
    new (&tree.stream_) TokenStream(std::move(stream));
    tree.header_.payload = Payload::Stream;
    return tree;
}

TokenTree TokenTree::integer(std::int64_t value) {
    TokenTree tree(Kind::Literal, Span::call_site());
    tree.header_.literal_kind = LiteralKind::Integer;
    tree.set_value(std::to_string(value));
    return tree;
}

TokenTree TokenTree::string(std::string value) {
    TokenTree tree(Kind::Literal, Span::call_site());
    tree.header_.literal_kind = LiteralKind::String;
    tree.set_value(std::move(value));
    return tree;
}

TokenTree TokenTree::byte_string(std::string value) {
    TokenTree tree(Kind::Literal, Span::call_site());
    tree.header_.literal_kind = LiteralKind::ByteString;
    tree.set_value(std::move(value));
    return tree;
}

std::string TokenTree::to_string() const {
    // A punct keeps its character in the header and has no text. Built literals and groups yield
    // an empty string here, since `text()` covers only borrowed text.
    if (header_.kind == Kind::Punct) return std::string(1, header_.ch);
    return std::string(text());
}

}  // namespace kairo
