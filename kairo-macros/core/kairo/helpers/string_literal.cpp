#include "kairo/helpers/string_literal.h"

#include <string_view>
#include <utility>

#include "kairo/base/help.h"
#include "kairo/helpers/string.h"
#include "kairo/helpers/utf8.h"

namespace kairo {

Result<DecodedLiteral> get_string_literal(Cursor rest, bool allow_byte_strings) {
    const TokenTree* first = rest.next();
    const TokenTree* second = rest.next();
    // Checked before the first token is judged, so a surplus token is reported even when the first
    // is no string.
    if (second != nullptr) return Error::unexpected_token(*second);
    if (first == nullptr) return Error::expected_string();
    if (!first->is_literal()) return Error::expected_string(first->span(), first->span());
    return string_literal::parse(*first, allow_byte_strings);
}

namespace string_literal {

namespace {

// Whether the byte string `text` holds a byte above 0x7F, decoded as the
// compiler decodes it. A raw one holds only ASCII characters; one that does
// not decode is taken to hold none.
bool holds_byte_beyond_ascii(std::string_view text) {
    if (!text.starts_with("b\"")) return false;
    const Result<std::string> bytes = string::parse_lit_byte_str_cooked(text.substr(2));
    return bytes && !utf8::is_ascii(*bytes);
}

// The decoder's error is about the whole literal, the one span it has.
Result<DecodedLiteral> with_span(Result<std::string> bytes, Span span) {
    if (!bytes) return std::move(bytes).error().with_spans(span, span);
    return DecodedLiteral{span, std::move(bytes).value()};
}

}  // namespace

Result<DecodedLiteral> parse(const TokenTree& literal, bool allow_byte_strings) {
    const std::string_view text = literal.text();
    const Span span = literal.span();
    const bool is_byte_string = text.starts_with("b\"") || text.starts_with("br");
    if (is_byte_string && !allow_byte_strings)
        return Error::byte_string_not_permitted(span, span)
            .with_help(help::byte_string_in_v3(holds_byte_beyond_ascii(text)));
    if (text.starts_with('"')) return with_span(string::parse_lit_str_cooked(text.substr(1)), span);
    if (text.starts_with("b\"")) return with_span(string::parse_lit_byte_str_cooked(text.substr(2)), span);
    if (text.starts_with('r')) return with_span(string::parse_lit_str_raw(text.substr(1)), span);
    if (text.starts_with("br")) return with_span(string::parse_lit_str_raw(text.substr(2)), span);
    return Error::expected_string(span, span);
}

}  // namespace string_literal

}  // namespace kairo
