// Arbitrary bytes as the body of a string literal token, handed to
// `format_description!` as the compiler hands one over: it runs the macro
// on a literal whose escapes it has refused, with the text as written. No
// text may panic or end in an internal error; the decoder refuses at most
// what the source reader's lexer refuses.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "kairo-notes/outcome.h"
#include "kairo/entry/lib.h"
#include "kairo/helpers/string_literal.h"
#include "source-reader/source.h"

namespace {

using namespace kairo;

struct Form {
    std::string_view open;
    std::string_view close;
    bool is_byte_string;
};

constexpr std::array<Form, 4> forms = {{
    {"\"", "\"", false},
    {"b\"", "\"", true},
    {"r#\"", "\"#", false},
    {"br\"", "\"", true},
}};

constexpr std::array<std::string_view, 2> suffixes = {"", "_x"};

constexpr std::array<std::string_view, 3> version_numbers = {"1", "2", "3"};

using fuzz::literal_index;
constexpr Span literal_span = Span::input(literal_index);

void check_no_internal_error(const Expansion& expansion, std::string_view literal) {
    fuzz::check_expansion(expansion, literal_index + 1);
    if (!expansion && expansion.error().message().starts_with("internal error"))
        fuzz::violated("a literal ends in an internal error", literal);
}

// Whether the source reader's lexer takes `literal` as one token of exactly
// that text and reports nothing about it.
bool lexes_cleanly(std::string_view literal) {
    const source_reader::SourceTrees lexed = source_reader::lex(literal);
    return !lexed.error && lexed.recovered.empty() && lexed.trees.size() == 1 && lexed.trees[0].text == literal;
}

// A refusal is an ordinary error about the whole literal, and only of text
// that a lexer refuses too.
void check_decoding(std::string_view literal, bool allow_byte_strings) {
    const Result<DecodedLiteral> decoded =
        string_literal::parse(TokenTree::input_literal(literal, literal_span), allow_byte_strings);
    if (decoded) return;
    const Error& error = decoded.error();
    if (error.is_internal()) fuzz::violated("the decoder met a broken invariant", literal);
    if (error.span_start() != literal_span || error.span_end() != literal_span)
        fuzz::violated("the decoder's error is not at the literal", literal);
    if (error.kind() != Error::Kind::ByteStringNotPermitted && lexes_cleanly(literal))
        fuzz::violated("the decoder refused a literal that lexes cleanly", literal);
}

void check_form(const Form& form, std::string_view suffix, std::string_view body) {
    const std::string literal =
        std::string(form.open) + std::string(body) + std::string(form.close) + std::string(suffix);
    for (const std::string_view number : version_numbers) {
        check_no_internal_error(entry::format_description(fuzz::versioned_input(number, literal)), literal);
        check_decoding(literal, number != "3");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const Form& form : forms)
        for (const std::string_view suffix : suffixes) check_form(form, suffix, body);
    return 0;
}
