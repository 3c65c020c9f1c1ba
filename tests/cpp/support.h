// Helpers every suite shares: a macro input lexed from Rust source text,
// the source text an error's range covers, a stream printed as Rust, and
// short names for the cases of parameterised suites.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "kairo-expand/print.h"
#include "kairo/base/error.h"
#include "kairo/base/token.h"
#include "source-reader/source.h"

namespace kairo::test {

// The tokens of one macro input and the text they borrow from. It moves
// freely: the text stays where it was made.
struct Lexed {
    std::unique_ptr<const std::string> source;
    source_reader::Input input;

    const TokenStream& tokens() const noexcept { return input.tokens(); }
};

// Lexes `source` as the tokens between an invocation's delimiters; both
// sites cover the whole text. A lexing failure fails the test and gives an
// empty input.
inline Lexed lex_input(std::string_view source) {
    auto text = std::make_unique<const std::string>(source);
    const source_reader::SourceTrees lexed = source_reader::lex(*text);
    if (lexed.error) ADD_FAILURE() << "cannot lex `" << source << "`: " << lexed.error->message;
    source_reader::Input input(lexed.trees, source_reader::Range{0, static_cast<std::uint32_t>(text->size())});
    return Lexed{std::move(text), std::move(input)};
}

// The source text an error underlines: from the start of its start span to
// the end of its end span. "<mixed site>" or "<call site>" when it starts at
// a site, and "<reversed range>" when it ends before it starts.
inline std::string covered(const Lexed& lexed, const Error& error) {
    const Span start = error.span_start();
    if (start.kind() == Span::Kind::MixedSite) return "<mixed site>";
    if (start.kind() == Span::Kind::CallSite) return "<call site>";
    const source_reader::Range from = lexed.input.range(start);
    const source_reader::Range to = lexed.input.range(error.span_end());
    if (to.end < from.begin) return "<reversed range>";
    return lexed.source->substr(from.begin, to.end - from.begin);
}

// Rust source text of a stream, spaced as kairo-expand prints it.
inline std::string print(const TokenStream& stream) { return expand::print(stream); }

// A case's name in test listings: its index, which keeps names unique, then
// `text` with each run of characters other than ASCII letters and digits
// written as one `_`, cut after a whole word to stay short. GoogleTest's
// own name is the index alone.
inline std::string case_name(std::size_t index, std::string_view text) {
    constexpr std::size_t longest = 48;
    std::string name = std::to_string(index) + '_';
    for (const char c : text) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word)
            name += c;
        else if (name.back() != '_')
            name += '_';
    }
    if (name.size() > longest) name.resize(name.rfind('_', longest));
    if (name.back() == '_') name.pop_back();
    return name;
}

}  // namespace kairo::test
