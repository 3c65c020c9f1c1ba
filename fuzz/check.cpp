/*
 * Asserts what must hold of a macro's expansion, and builds inputs and expected results for fuzz
 * targets to compare against. An expansion takes one of two paths: code is tested for its spans,
 * its `const` frame and its printed text, an error for its kind, message and range before it is
 * turned into tokens that are tested as well. A failed test ends in one reporting function that
 * aborts, so a later test may rely on what an earlier one established.
 */
#include "check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "kairo-expand/print.h"
#include "kairo-notes/outcome.h"
#include "kairo/base/error.h"
#include "kairo/format_description/driver.h"
#include "kairo/format_description/parse.h"
#include "source-reader/source.h"

namespace kairo::fuzz {

namespace {

// Spans of these two kinds are exempt from the index tests, so the checks ask this before they
// compare `index()`.
bool is_site(Span span) noexcept { return span.kind() == Span::Kind::CallSite || span.kind() == Span::Kind::MixedSite; }

// Indexes count from zero: with an `input_size` of 5, index 4 passes and index 5 aborts.
void check_span(Span span, std::size_t input_size) {
    if (!is_site(span) && span.index() >= input_size)
        violated("a span names no input token", "index " + std::to_string(span.index()));
}

// Walks with an explicit stack: the output of a deep description is deep.
template <class Visit>
void for_each_tree(const TokenStream& stream, Visit visit) {
    // The pointers lead into `stream` itself, so it must not change during the walk. The last
    // group pushed is opened first, so visits do not follow source order.
    std::vector<const TokenStream*> pending{&stream};
    while (!pending.empty()) {
        const TokenStream* next = pending.back();
        pending.pop_back();
        for (const TokenTree& tree : *next) {
            visit(tree);
            if (tree.is_group()) pending.push_back(&tree.stream());
        }
    }
}

void check_spans(const TokenStream& stream, std::size_t input_size) {
    for_each_tree(stream, [&](const TokenTree& tree) { check_span(tree.span(), input_size); });
}

// A range from a site to a token, or from a token back to an earlier one,
// would underline nonsense.
void check_error_range(Span start, Span end) {
    // Once this passes, both ends are of one sort, so the next two tests need to ask only about
    // `start`.
    if (is_site(start) != is_site(end)) violated("a compile error runs between a site and a token");
    if (is_site(start) && start != end) violated("a compile error runs between two sites");
    if (!is_site(start) && end.index() < start.index()) violated("a compile error ends before it starts");
}

void check_code(const TokenStream& stream) {
    // The size is tested first, since the indexing after it needs both trees to exist.
    const bool framed = stream.size() == 2 && stream[0].is_ident() && stream[0].text() == "const" &&
                        stream[1].is_group() && stream[1].delimiter() == Delimiter::Brace;
    if (!framed) violated("an expansion is neither `const { ... }` nor one compile error", expand::print(stream));
    for_each_tree(stream, [&](const TokenTree& tree) {
        if (tree.is_ident() && tree.text() == "compile_error")
            violated("code holds a compile error", expand::print(stream));
    });
}

void check_lexes_back(const TokenStream& stream) {
    const std::string text = expand::print(stream);
    const source_reader::SourceTrees lexed = source_reader::lex(text);
    if (lexed.error) violated("the printed expansion does not lex back", lexed.error->message + "\n" + text);
    if (!lexed.recovered.empty())
        violated("the printed expansion lexes with an error", lexed.recovered[0].message + "\n" + text);
}

}  // namespace

void violated(std::string_view property, std::string_view detail) {
    // A `string_view` need not end in a null byte, so each length is passed as the precision,
    // which `%.*s` takes as an `int`.
    std::fprintf(stderr, "\nproperty violated: %.*s\n%.*s\n", static_cast<int>(property.size()), property.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

Shape check_expansion(const Expansion& expansion, std::size_t input_size) {
    if (expansion) {
        check_spans(*expansion, input_size);
        check_code(*expansion);
        check_lexes_back(*expansion);
        return Shape::Code;
    }
    const Error& error = expansion.error();
    if (error.is_internal()) violated("a macro panicked on well-formed input", error.message());
    if (error.message().empty()) violated("a compile error without a message");
    check_error_range(error.span_start(), error.span_end());
    const TokenStream shown = error.to_compile_error();
    check_spans(shown, input_size);
    check_lexes_back(shown);
    return Shape::CompileError;
}

std::string compile_error_message(const Expansion& expansion) {
    // `violated` does not return, so `error()` is reached only when there is one.
    if (expansion) violated("expected a compile error", expand::print(*expansion));
    return expansion.error().message();
}

TokenStream versioned_input(std::string_view number, std::string_view literal) {
    TokenStream input;
    input.push(TokenTree::input_ident("version", Span::input(0)));
    input.push(TokenTree::input_punct('=', Spacing::Alone, Span::input(1)));
    input.push(TokenTree::input_literal(number, Span::input(2)));
    input.push(TokenTree::input_punct(',', Spacing::Alone, Span::input(3)));
    // Each span's index is the token's position in the stream; as the fifth push, this one matches
    // `literal_index`, which is 4.
    input.push(TokenTree::input_literal(literal, Span::input(literal_index)));
    return input;
}

Expansion expand_description(FormatDescriptionVersion version, std::string_view bytes, Span literal_span) {
    Result<format_description::public_::OwnedFormatItem> item =
        format_description::parse_with_version(version, bytes, literal_span);
    if (item) return expand_format_description(std::move(item).value());
    return std::move(item).error();
}

}  // namespace kairo::fuzz
