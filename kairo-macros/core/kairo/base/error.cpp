/*
 * Builds macro errors and renders them, either as display text or as the tokens of a compile
 * error. The factories allocate a payload and set only what their kind uses; the rvalue-qualified
 * modifiers then edit that payload in place and pass the pointer on. `to_compile_error` takes its
 * wording from `message` and its position from the two spans. Apart from copying, moving,
 * assignment and destruction, the members read the payload without a null check.
 */
#include "kairo/base/error.h"

#include <utility>

#include "kairo/base/help.h"
#include "kairo/base/messages.h"

namespace kairo {

struct Error::Payload {
    // No default, unlike the fields below. The factories name fields by designator, which C++
    // requires in the order declared here, so reordering them breaks those calls.
    Kind kind;
    // The component name, or the message of a custom or internal error.
    StaticText text = {};
    // The offending value of an invalid component, or the text form of an
    // unexpected token.
    std::string value = {};
    Span start = Span::mixed_site();
    Span end = Span::mixed_site();
    std::optional<DescriptionBytes> description_bytes = {};
    Help help = {};
};

Error Error::missing_component(StaticText name, Span start, Span end) {
    return Error(new Payload{.kind = Kind::MissingComponent, .text = name, .start = start, .end = end});
}

Error Error::invalid_component(StaticText name, std::string value, Span start, Span end) {
    return Error(new Payload{
        .kind = Kind::InvalidComponent, .text = name, .value = std::move(value), .start = start, .end = end});
}

Error Error::expected_string(Span start, Span end) {
    return Error(new Payload{.kind = Kind::ExpectedString, .start = start, .end = end});
}

// What the message and the underline need, so that no payload holds a tree.
Error Error::unexpected_token(const TokenTree& tree) {
    return Error(new Payload{
        .kind = Kind::UnexpectedToken, .value = tree.to_string(), .start = tree.span(), .end = tree.span()});
}

Error Error::unexpected_end_of_input() { return Error(new Payload{.kind = Kind::UnexpectedEndOfInput}); }

Error Error::byte_string_not_permitted(Span start, Span end) {
    return Error(new Payload{.kind = Kind::ByteStringNotPermitted, .start = start, .end = end});
}

Error Error::custom(StaticText message, Span start, Span end) {
    return Error(new Payload{.kind = Kind::Custom, .text = message, .start = start, .end = end});
}

Error Error::custom(StaticText message, Span at) { return custom(message, at, at); }

Error Error::internal(StaticText reason) { return Error(new Payload{.kind = Kind::Internal, .text = reason}); }

// A deep copy, so that a modifier applied to one error never shows in the other. Copying a
// moved-from error gives another empty one.
Error::Error(const Error& other) : payload_(other.payload_ == nullptr ? nullptr : new Payload(*other.payload_)) {}

// `other` is already a copy or a moved value, so swapping is enough: the old payload leaves in
// `other` and is freed by its destructor. Self-assignment and a moved-from target need no special
// case.
Error& Error::operator=(Error other) noexcept {
    std::swap(payload_, other.payload_);
    return *this;
}

Error::~Error() { delete payload_; }

Error::Kind Error::kind() const noexcept { return payload_->kind; }

bool Error::is_internal() const noexcept { return payload_->kind == Kind::Internal; }

// Replaces both spans and hands the payload to the returned error, which leaves `*this` empty:
// callers must go on with the result.
Error Error::with_spans(Span start, Span end) && {
    payload_->start = start;
    payload_->end = end;
    return std::move(*this);
}

Error Error::at_description_bytes(DescriptionBytes bytes) && {
    payload_->description_bytes = bytes;
    return std::move(*this);
}

std::optional<DescriptionBytes> Error::description_bytes() const noexcept { return payload_->description_bytes; }

Error Error::with_help(Help help) && {
    payload_->help = std::move(help);
    return std::move(*this);
}

const Help& Error::help() const noexcept { return payload_->help; }

namespace {

// Makes an owned string, since `operator+` does not join a std::string and a std::string_view in
// C++20.
std::string text(base::Message message) { return std::string(base::text_of(message)); }

}  // namespace

std::string Error::message() const {
    using base::Message;
    const Payload& p = *payload_;
    // An invalid component `hour` with the value `24` reads "invalid component: hour was 24".
    // There is no default label, so a compiler that warns of unhandled enumerators can point out a
    // new kind.
    switch (p.kind) {
    case Kind::MissingComponent: return text(Message::missing_component) + std::string(p.text);
    case Kind::InvalidComponent:
        return text(Message::invalid_component) + std::string(p.text) + text(Message::was) + p.value;
    case Kind::ExpectedString: return text(Message::expected_string);
    case Kind::UnexpectedToken: return text(Message::unexpected_token) + p.value;
    case Kind::UnexpectedEndOfInput: return text(Message::unexpected_end_of_input);
    case Kind::ByteStringNotPermitted: return text(Message::byte_strings_not_permitted);
    case Kind::Custom: return std::string(p.text);
    case Kind::Internal: return text(Message::internal) + std::string(p.text);
    }
    return {};
}

Span Error::span_start() const noexcept { return payload_->start; }

Span Error::span_end() const noexcept { return payload_->end; }

namespace {

TokenTree with_span(TokenTree tree, Span span) {
    tree.set_span(span);
    return tree;
}

}  // namespace

// The kind is not consulted, so a caller that must panic on an internal error has to ask
// `is_internal` first.
TokenStream Error::to_compile_error() const {
    const Span start = span_start();
    const Span end = span_end();
    TokenStream argument;
    argument.push(with_span(TokenTree::string(message()), end));
    TokenStream out;
    // Room for exactly the trees pushed below: four colons, two identifiers, the `!` and the
    // argument group.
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
