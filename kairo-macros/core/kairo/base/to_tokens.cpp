/*
 * Writes booleans, text and nonzero counts as single trees, and appends paths and unchecked calls
 * to a caller's stream. Nested code is built from the inside out, as a group takes over a finished
 * stream.
 */
#include "kairo/base/to_tokens.h"

#include <string>

namespace kairo {

TokenTree into_token_tree(bool value) { return value ? ident("true") : ident("false"); }
TokenTree into_token_tree(std::string_view text) { return TokenTree::string(std::string(text)); }

// The outer braces make the expression one tree, since `unsafe` and its block are two. The value
// is not checked here and must not be zero, which `new_unchecked` forbids.
TokenTree into_token_tree(NonZeroU16 value) {
    TokenStream argument;
    append_to(argument, value.value);
    TokenStream call;
    append_path(call, {"core", "num", "NonZero"});
    append_colons(call);
    append_punct(call, '<');
    append_ident(call, "u16");
    append_punct(call, '>');
    append_colons(call);
    append_ident(call, "new_unchecked");
    call.push(TokenTree::group(Delimiter::Parenthesis, std::move(argument)));
    TokenStream block;
    append_ident(block, "unsafe");
    block.push(TokenTree::group(Delimiter::Brace, std::move(call)));
    return TokenTree::group(Delimiter::Brace, std::move(block));
}

// Three trees a segment, two colons and a name: `{"core", "num"}` takes six.
void append_path(TokenStream& stream, std::initializer_list<StaticText> segments) {
    stream.reserve_more(3 * segments.size());
    for (StaticText segment : segments) {
        append_colons(stream);
        append_ident(stream, segment);
    }
}

void append_unchecked_call(TokenStream& stream, std::initializer_list<StaticText> path, TokenStream arguments) {
    TokenStream call;
    // The path and its argument group: seven trees for two segments.
    call.reserve(3 * path.size() + 1);
    append_path(call, path);
    call.push(TokenTree::group(Delimiter::Parenthesis, std::move(arguments)));
    stream.reserve_more(2);
    append_ident(stream, "unsafe");
    stream.push(TokenTree::group(Delimiter::Brace, std::move(call)));
}

}  // namespace kairo
