// How values write themselves as tokens, and the primitives every emitter
// shares.
//
// A value that is one token tree provides `into_token_tree(value)`; any value
// that writes tokens provides `append_to(stream, value)`, which appends them
// in order to a stream the caller owns. Both are found by argument-dependent
// lookup, so an emitter of a new type only adds its own overloads.
//
// Conventions: identifiers get the mixed-site span; puncts, literals and
// groups keep the call-site span of new tokens; `::` is a joint `:` then an
// alone `:`; every other punct is alone; numbers are unsuffixed.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "kairo/base/token.h"

namespace kairo {

// A 16-bit count known to be nonzero.
struct NonZeroU16 {
    std::uint16_t value;
};

// Integers are inline: every number a literal macro writes is one.
inline TokenTree into_token_tree(std::int8_t value) { return TokenTree::integer(value); }
inline TokenTree into_token_tree(std::uint8_t value) { return TokenTree::integer(value); }
inline TokenTree into_token_tree(std::uint16_t value) { return TokenTree::integer(value); }
inline TokenTree into_token_tree(std::uint32_t value) { return TokenTree::integer(value); }
inline TokenTree into_token_tree(std::int32_t value) { return TokenTree::integer(value); }
inline TokenTree into_token_tree(std::int64_t value) { return TokenTree::integer(value); }
TokenTree into_token_tree(bool value);
TokenTree into_token_tree(std::string_view text);
// `{ unsafe { ::core::num::NonZero::<u16>::new_unchecked(n) } }`
TokenTree into_token_tree(NonZeroU16 value);
// Ready-made identifiers and literals pass through unchanged.
inline TokenTree into_token_tree(TokenTree tree) { return tree; }

template <class T>
concept ToTokenTree = requires(T value) {
    { into_token_tree(std::move(value)) } -> std::same_as<TokenTree>;
};

template <ToTokenTree T>
void append_to(TokenStream& stream, T value) {
    stream.push(into_token_tree(std::move(value)));
}

inline void append_to(TokenStream& stream, TokenStream other) { stream.extend(std::move(other)); }

template <class T>
concept ToTokenStream = requires(TokenStream& stream, T value) {
    append_to(stream, std::move(value));
};

template <ToTokenStream T>
TokenStream into_token_stream(T value) {
    TokenStream stream;
    append_to(stream, std::move(value));
    return stream;
}

// The primitives below are inline, since every emitter calls them for
// most of its trees.

// The span of every identifier the emitters write.
inline constexpr Span ident_span = Span::mixed_site();

// An identifier with the mixed-site span.
inline TokenTree ident(StaticText text) { return TokenTree::ident(text, ident_span); }

// `::`
inline void append_colons(TokenStream& stream) {
    stream.reserve_more(2);
    stream.push_punct(':', Spacing::Joint);
    stream.push_punct(':', Spacing::Alone);
}

// An alone punct.
inline void append_punct(TokenStream& stream, char ch) { stream.push_punct(ch, Spacing::Alone); }

// An identifier with the mixed-site span.
inline void append_ident(TokenStream& stream, StaticText text) { stream.push_ident(text, ident_span); }
// `::root::segment::...`, every segment an identifier.
void append_path(TokenStream& stream, std::initializer_list<StaticText> segments);
// `unsafe { ::path(arguments) }`, the runtime's unchecked constructor call.
void append_unchecked_call(TokenStream& stream, std::initializer_list<StaticText> path, TokenStream arguments);

}  // namespace kairo
