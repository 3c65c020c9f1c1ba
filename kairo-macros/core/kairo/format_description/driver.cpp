/*
 * Turns the tokens of one macro call into a `const` block that holds the parsed description. One
 * cursor runs through the input: the selector is read first, because the chosen version affects
 * how the string literal is read and how its bytes are parsed. The parsed item then carries the
 * version that picks between the two output bodies. The first step to fail ends the expansion with
 * its error.
 */
#include "kairo/format_description/driver.h"

#include <string_view>
#include <utility>

#include "kairo/base/to_tokens.h"
#include "kairo/format_description/parse.h"
#include "kairo/format_description/public/item.h"
#include "kairo/helpers/read.h"
#include "kairo/helpers/string_literal.h"

namespace kairo {

namespace {

using format_description::public_::OwnedFormatItem;

// The literal's source text exactly `1`, `2` or `3`: a suffix, a prefix or
// an underscore makes it another version.
std::optional<FormatDescriptionVersion> version_written_as(std::string_view text) {
    if (text == "1") return FormatDescriptionVersion::v1();
    if (text == "2") return FormatDescriptionVersion::v2();
    if (text == "3") return FormatDescriptionVersion::v3();
    return std::nullopt;
}

using format_description::Message;

// The driver's own errors are about one token, or none at the end.
Error at(Message message, Span span = Span::mixed_site()) {
    return Error::custom(format_description::text_of(message), span, span);
}

// version-number = "1" | "2" | "3"
Result<FormatDescriptionVersion> parse_version_number(Cursor& tokens) {
    // Null means the input ended, so there is no token to point at and the error falls back to the
    // mixed-site span.
    const TokenTree* number = tokens.next();
    if (number == nullptr) return at(Message::expected_version);
    if (!number->is_literal()) return at(Message::expected_version, number->span());
    std::optional<FormatDescriptionVersion> version = version_written_as(number->text());
    if (!version) return at(Message::invalid_version, number->span());
    return *version;
}

// `use ::kairo::format_description::MORE::`, the segments of `more` each
// followed by `::`; the caller appends what is imported
void append_use(TokenStream& stream, std::initializer_list<StaticText> more) {
    // The path stops after a `::`, so the caller must append `*` or a brace group to complete the
    // import.
    append_ident(stream, "use");
    append_path(stream, {"kairo", "format_description"});
    append_colons(stream);
    for (StaticText segment : more) {
        append_ident(stream, segment);
        append_colons(stream);
    }
}

// `use ::kairo::format_description::{*, modifier::*}; &[ITEM, ] as StaticFormatDescription`
TokenStream static_slice_body(OwnedFormatItem&& item) {
    // The import list is built first, because a group takes its finished stream.
    TokenStream imports;
    append_punct(imports, '*');
    append_punct(imports, ',');
    append_ident(imports, "modifier");
    append_colons(imports);
    append_punct(imports, '*');
    TokenStream body;
    append_use(body, {});
    body.push(TokenTree::group(Delimiter::Brace, std::move(imports)));
    append_punct(body, ';');

    append_static_slice(body, std::move(item));
    append_ident(body, "as");
    append_ident(body, "StaticFormatDescription");
    return body;
}

// `use ::kairo::format_description::__private::*; use ::kairo::format_description::modifier::*; ITEM.into_opaque()`
TokenStream opaque_body(OwnedFormatItem&& item) {
    TokenStream body;
    append_use(body, {"__private"});
    append_punct(body, '*');
    append_punct(body, ';');
    append_use(body, {"modifier"});
    append_punct(body, '*');
    append_punct(body, ';');
    append_to(body, std::move(item));
    append_punct(body, '.');
    append_ident(body, "into_opaque");
    // An empty parenthesis group is the call's `()`.
    body.push(TokenTree::group(Delimiter::Parenthesis, {}));
    return body;
}

}  // namespace

// selector = "version" "=" version-number ","
Result<std::optional<FormatDescriptionVersion>> parse_format_description_version(Cursor& tokens) {
    // Only peeked, so that a description without a selector is left whole for the literal reader.
    // Empty input reports a missing string, not a missing version, since the selector is optional.
    const TokenTree* first = tokens.peek();
    if (first == nullptr) return Error::expected_string();
    if (!first->is_ident() || first->text() != "version") return std::optional<FormatDescriptionVersion>();
    // From here on the input is committed to a selector, and whatever does not fit is an error.
    // `version = 2, "[year]"` gives v2 and leaves the cursor on the string.
    tokens.next();
    const TokenTree* equals = tokens.peek();
    if (equals == nullptr) return at(Message::expected_equals);
    if (!equals->is_punct('=')) return at(Message::expected_equals, equals->span());
    tokens.next();
    Result<FormatDescriptionVersion> version = parse_version_number(tokens);
    if (!version) return std::move(version).error();
    if (Result<Span> comma = consume_punct(',', tokens); !comma) return std::move(comma).error();
    return std::optional<FormatDescriptionVersion>(*version);
}

TokenStream expand_format_description(OwnedFormatItem&& item) {
    // The version is read before either branch moves the item, and only one branch runs.
    TokenStream body =
        item.version.is_at_least_v3() ? opaque_body(std::move(item)) : static_slice_body(std::move(item));
    TokenStream out;
    append_ident(out, "const");
    // The braces also scope the `use` lines, so the imported names do not spill into the code
    // around the macro call.
    out.push(TokenTree::group(Delimiter::Brace, std::move(body)));
    return out;
}

Expansion expand_format_description_invocation(const TokenStream& input) {
    Cursor tokens(input);
    Result<std::optional<FormatDescriptionVersion>> selected = parse_format_description_version(tokens);
    if (!selected) return std::move(selected).error();
    // No selector means v1.
    const FormatDescriptionVersion version = selected->value_or(FormatDescriptionVersion::v1());
    Result<DecodedLiteral> literal = get_string_literal(tokens, version.is_at_most_v2());
    if (!literal) return std::move(literal).error();
    // `literal` owns the decoded bytes and lives until the function returns, so views into them
    // hold during parsing and output.
    Result<OwnedFormatItem> description =
        format_description::parse_with_version(version, literal->bytes, literal->span);
    if (!description) return std::move(description).error();
    return expand_format_description(std::move(description).value());
}

}  // namespace kairo
