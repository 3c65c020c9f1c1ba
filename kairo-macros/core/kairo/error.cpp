/*
 * Builds errors and renders them as a message or as tokens that invoke compile_error. The kind a
 * factory sets decides which other fields are read later, so each factory must fill those its kind
 * needs. In ffi.cpp an internal error ends as a panic with its message, the others as tokens.
 */
#include "kairo/error.h"

#include <utility>

namespace kairo {

Error Error::missing_component(std::string_view name, std::optional<Span> start, std::optional<Span> end) {
    return Error(Kind::MissingComponent, name, start, end);
}

Error Error::invalid_component(std::string_view name, std::string value, std::optional<Span> start,
                               std::optional<Span> end) {
    Error error(Kind::InvalidComponent, name, start, end);
    error.value_ = std::move(value);
    return error;
}

Error Error::expected_string(std::optional<Span> start, std::optional<Span> end) {
    return Error(Kind::ExpectedString, {}, start, end);
}

// Both spans stay empty, since span_start and span_end use the tree's own for this kind. They and
// message dereference tree_ unchecked, so it must be set here.
Error Error::unexpected_token(TokenTree tree) {
    Error error(Kind::UnexpectedToken, {}, {}, {});
    error.tree_ = std::move(tree);
    return error;
}

Error Error::unexpected_end_of_input() { return Error(Kind::UnexpectedEndOfInput, {}, {}, {}); }

Error Error::byte_string_not_permitted(std::optional<Span> start, std::optional<Span> end) {
    return Error(Kind::ByteStringNotPermitted, {}, start, end);
}

Error Error::custom(std::string_view message, std::optional<Span> start, std::optional<Span> end) {
    return Error(Kind::Custom, message, start, end);
}

Error Error::internal(std::string_view message) { return Error(Kind::Internal, message, {}, {}); }

// Does not change what span_start and span_end return for an UnexpectedToken error, which read the
// tree first.
Error Error::with_spans(Span start, Span end) && {
    start_ = start;
    end_ = end;
    return std::move(*this);
}

std::string Error::message() const {
    switch (kind_) {
    case Kind::MissingComponent: return "missing component: " + std::string(text_);
    // With name "hour" and value "24" this gives "invalid component: hour was 24".
    case Kind::InvalidComponent: return "invalid component: " + std::string(text_) + " was " + value_;
    case Kind::ExpectedString: return "expected string literal";
    case Kind::UnexpectedToken: return "unexpected token: " + tree_->to_string();
    case Kind::UnexpectedEndOfInput: return "unexpected end of input";
    case Kind::ByteStringNotPermitted: return "byte strings are not permitted";
    case Kind::Custom:
    case Kind::Internal: return std::string(text_);
    }
    return {};
}

Span Error::span_start() const noexcept {
    if (kind_ == Kind::UnexpectedToken) return tree_->span();
    return start_.value_or(Span::mixed_site());
}

Span Error::span_end() const noexcept {
    if (kind_ == Kind::UnexpectedToken) return tree_->span();
    // With a start alone, the range is that one span; with neither, both ends are the mixed site.
    return end_ ? *end_ : span_start();
}

namespace {

TokenTree with_span(TokenTree tree, Span span) {
    tree.set_span(span);
    return tree;
}

}  // namespace

// Yields ::core::compile_error!("message") as eight top-level trees. The leading colons keep a
// local item named core from being picked. The path and the bang carry the start span, the group
// and its string the end span, so that the compiler can mark the range between them.
TokenStream Error::to_compile_error() const {
    const Span start = span_start();
    const Span end = span_end();
    TokenStream argument;
    argument.push(with_span(TokenTree::string(message()), end));
    TokenStream out;
    out.reserve(8);
    out.push(with_span(TokenTree::punct(':', Spacing::Joint), start));
    out.push(with_span(TokenTree::punct(':', Spacing::Alone), start));
    out.push(TokenTree::ident("core", start));
    out.push(with_span(TokenTree::punct(':', Spacing::Joint), start));
    out.push(with_span(TokenTree::punct(':', Spacing::Alone), start));
    out.push(TokenTree::ident("compile_error", start));
    out.push(with_span(TokenTree::punct('!', Spacing::Alone), start));
    out.push(with_span(TokenTree::group(Delimiter::Parenthesis, std::move(argument)), end));
    return out;
}

}  // namespace kairo
