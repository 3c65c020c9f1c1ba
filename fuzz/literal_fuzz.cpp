// Arbitrary bytes as the body of a string literal of each kind. Only what
// the compiler's lexer accepts reaches the decoder, which must then decode
// it; the macro must build the description from exactly those bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "check.h"
#include "kairo-expand/print.h"
#include "kairo-notes/outcome.h"
#include "kairo/entry/lib.h"
#include "kairo/helpers/string_literal.h"
#include "source-reader/source.h"

namespace {

using namespace kairo;

enum class Kind : std::uint8_t { String, ByteString, CString };

struct Form {
    std::string_view open;
    std::string_view close;
    Kind kind;
    bool raw;
};

constexpr std::array<Form, 8> forms = {{
    {"\"", "\"", Kind::String, false},
    {"r\"", "\"", Kind::String, true},
    {"r#\"", "\"#", Kind::String, true},
    {"b\"", "\"", Kind::ByteString, false},
    {"br\"", "\"", Kind::ByteString, true},
    {"br##\"", "\"##", Kind::ByteString, true},
    {"c\"", "\"", Kind::CString, false},
    {"cr#\"", "\"#", Kind::CString, true},
}};

constexpr std::array<std::string_view, 3> version_numbers = {"1", "2", "3"};

using fuzz::literal_index;
constexpr Span literal_span = Span::input(literal_index);

// Where the bytes are known without decoding: a raw body as it stands, and
// a cooked one with neither escapes nor line endings to rewrite.
bool body_is_the_value(const Form& form, std::string_view body) {
    return form.raw || body.find_first_of("\\\r") == std::string_view::npos;
}

// The expansion as the compiler receives it.
std::string printed(const Expansion& expansion) {
    return expand::print(expansion ? *expansion : expansion.error().to_compile_error());
}

void check_same_expansion(const Expansion& actual, const Expansion& expected) {
    if (printed(actual) != printed(expected))
        fuzz::violated("the macro and the description built from the decoded bytes differ",
                       printed(actual) + "\n" + printed(expected));
    if (actual) return;
    const Error& a = actual.error();
    const Error& e = expected.error();
    if (a.span_start() != e.span_start() || a.span_end() != e.span_end())
        fuzz::violated("the macro reports the description's error elsewhere", a.message());
}

void check_rejected(const Expansion& expansion, std::string_view message) {
    fuzz::check_expansion(expansion, literal_index + 1);
    if (const std::string actual = fuzz::compile_error_message(expansion); actual != message)
        fuzz::violated("a literal of the wrong kind is rejected with another message", actual);
}

// The decoded bytes of a literal the lexer accepted, or nothing for a kind
// the description cannot have under `version`.
std::optional<std::string> decode(const Form& form, std::string_view literal, std::string_view body,
                                  bool allow_byte_strings) {
    Result<DecodedLiteral> decoded =
        string_literal::parse(TokenTree::input_literal(literal, literal_span), allow_byte_strings);
    const bool refused = form.kind == Kind::CString || (form.kind == Kind::ByteString && !allow_byte_strings);
    if (!decoded && decoded.error().is_internal())
        fuzz::violated("the decoder failed on a well-formed literal", literal);
    if (refused != !decoded) fuzz::violated("the decoder misjudged the kind of a literal", literal);
    if (refused) return std::nullopt;
    if (decoded->span != literal_span) fuzz::violated("the decoded literal lost its span");
    if (body_is_the_value(form, body) && decoded->bytes != body)
        fuzz::violated("the decoder changed a body that has nothing to decode", literal);
    return std::move(decoded->bytes);
}

void check_form(const Form& form, std::string_view body, std::optional<std::string>& cooked_string_bytes) {
    const std::string literal = std::string(form.open) + std::string(body) + std::string(form.close);
    const source_reader::SourceTrees lexed = source_reader::lex(literal);
    // The body must not have closed the literal early or left more source,
    // nor be at fault.
    if (lexed.error || !lexed.recovered.empty() || lexed.trees.size() != 1 || lexed.trees[0].text != literal) return;
    for (std::size_t v = 0; v < version_numbers.size(); ++v) {
        const auto version = v == 0   ? FormatDescriptionVersion::v1()
                             : v == 1 ? FormatDescriptionVersion::v2()
                                      : FormatDescriptionVersion::v3();
        const TokenStream input = fuzz::versioned_input(version_numbers[v], literal);
        const Expansion expansion = entry::format_description(input);
        const std::optional<std::string> bytes = decode(form, literal, body, version.is_at_most_v2());
        if (!bytes) {
            check_rejected(expansion,
                           form.kind == Kind::CString ? "expected string literal" : "byte strings are not permitted");
            continue;
        }
        fuzz::check_expansion(expansion, input.size());
        check_same_expansion(expansion, fuzz::expand_description(version, *bytes, literal_span));
        // A body that is both a string and a byte string means the same bytes.
        if (!form.raw && form.kind == Kind::String) cooked_string_bytes = *bytes;
        if (!form.raw && form.kind == Kind::ByteString && cooked_string_bytes && *cooked_string_bytes != *bytes)
            fuzz::violated("a body decodes differently as a string and as a byte string", literal);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> cooked_string_bytes;
    for (const Form& form : forms) check_form(form, body, cooked_string_bytes);
    return 0;
}
