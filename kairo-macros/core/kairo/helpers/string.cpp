#include "kairo/helpers/string.h"

#include <optional>

#include "kairo/format_description/messages.h"
#include "kairo/helpers/utf8.h"

namespace kairo::string {

namespace {

using format_description::Message;

// A literal that the compiler would have rejected: a broken invariant.
Error not_compiled(Message message) { return Error::internal(format_description::text_of(message)); }

// Where a search of `text` stopped: the end of it when nothing was found.
std::size_t found_or_end(std::size_t position, std::string_view text) noexcept {
    return position < text.size() ? position : text.size();
}

std::string_view skip(std::string_view text, std::size_t n) noexcept {
    text.remove_prefix(found_or_end(n, text));
    return text;
}

bool is_line_end(std::uint8_t e) noexcept { return e == '\n' || e == '\r'; }

// After a backslash at the end of a line the compiler skips exactly these
// four, in strings and byte strings alike, and keeps any other whitespace
// (with a warning): the decoded bytes must be the ones it holds.
std::string_view skip_continuation_whitespace(std::string_view rest) noexcept {
    return skip(rest, rest.find_first_not_of(" \t\n\r"));
}

// Text up to the next byte that needs a decision: a quote, a backslash or a
// carriage return.
std::size_t plain_run_length(std::string_view rest) noexcept {
    return found_or_end(rest.find_first_of("\"\\\r"), rest);
}

// Decodes one escape after its backslash into `out`. Cooked strings and byte
// strings differ only in the `\x` value and in `\u`.
template <bool is_byte_string>
Result<std::string_view> decode_escape(std::string_view rest, std::string& out) {
    const std::uint8_t e = byte(rest, 0);
    rest = skip(rest, 1);
    if (is_line_end(e)) return skip_continuation_whitespace(rest);
    if (const std::optional<char> ch = simple_escape(e)) {
        out.push_back(*ch);
        return rest;
    }
    if (e == 'x') {
        Result<Escape<std::uint8_t>> escape = backslash_x(rest);
        if (!escape) return std::move(escape).error();
        // In a cooked string the value is a code point (the compiler allows
        // only ASCII there); in a byte string it is the byte itself.
        if constexpr (is_byte_string)
            out.push_back(static_cast<char>(escape->value));
        else
            utf8::append(out, escape->value);
        return escape->rest;
    }
    if constexpr (!is_byte_string) {
        if (e == 'u') {
            Result<Escape<char32_t>> escape = backslash_u(rest);
            if (!escape) return std::move(escape).error();
            utf8::append(out, escape->value);
            return escape->rest;
        }
    }
    return not_compiled(Message::invalid_escape);
}

template <bool is_byte_string>
Result<std::string> parse_cooked(std::string_view rest) {
    std::string out;
    out.reserve(rest.size());
    while (!rest.empty()) {
        switch (byte(rest, 0)) {
        case '"': return out;
        case '\r':
            // A CR LF line ending in the source is one line feed.
            out.push_back('\n');
            rest = skip(rest, 2);
            break;
        case '\\': {
            Result<std::string_view> after = decode_escape<is_byte_string>(skip(rest, 1), out);
            if (!after) return std::move(after).error();
            rest = *after;
            break;
        }
        default: {
            const std::size_t n = plain_run_length(rest);
            out.append(rest.substr(0, n));
            rest.remove_prefix(n);
        }
        }
    }
    return not_compiled(Message::missing_closing_quote);
}

}  // namespace

Result<std::string> parse_lit_str_cooked(std::string_view rest) { return parse_cooked<false>(rest); }

Result<std::string> parse_lit_byte_str_cooked(std::string_view rest) { return parse_cooked<true>(rest); }

Result<std::string> parse_lit_str_raw(std::string_view rest) {
    const std::size_t hashes = found_or_end(rest.find_first_not_of('#'), rest);
    const std::size_t closing = rest.rfind('"');
    // The opening quote follows the hashes and must not be the last quote.
    if (closing == std::string_view::npos || closing < hashes + 1) return not_compiled(Message::missing_closing_quote);
    return std::string(rest.substr(hashes + 1, closing - hashes - 1));
}

Result<Escape<std::uint8_t>> backslash_x(std::string_view rest) {
    const std::optional<std::uint8_t> high = hex_digit(byte(rest, 0));
    const std::optional<std::uint8_t> low = hex_digit(byte(rest, 1));
    if (!high || !low) return not_compiled(Message::invalid_hex_escape);
    return Escape<std::uint8_t>{static_cast<std::uint8_t>(*high * 16 + *low), skip(rest, 2)};
}

Result<Escape<char32_t>> backslash_u(std::string_view rest) {
    rest = skip(rest, 1);  // the opening brace
    char32_t value = 0;
    std::size_t digits = 0;
    for (std::size_t i = 0;; ++i) {
        const std::uint8_t b = byte(rest, i);
        if (const std::optional<std::uint8_t> digit = hex_digit(b)) {
            // Stops before the value could wrap around into a valid one.
            if (value > 0x10FFFF) return not_compiled(Message::invalid_code_point);
            value = value * 16 + *digit;
            ++digits;
        } else if (b == '_' && digits > 0) {
            continue;
        } else if (b == '}' && digits > 0) {
            if (!utf8::is_scalar_value(value)) return not_compiled(Message::invalid_code_point);
            return Escape<char32_t>{value, skip(rest, i + 1)};
        } else {
            return not_compiled(Message::invalid_unicode_escape);
        }
    }
}

}  // namespace kairo::string
