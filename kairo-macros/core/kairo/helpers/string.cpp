#include "kairo/helpers/string.h"

#include <optional>

#include "kairo/helpers/messages.h"
#include "kairo/helpers/utf8.h"

namespace kairo::string {

namespace {

// Text that the compiler's lexer refuses, or no literal at all.
Error invalid_literal() { return Error::custom(helpers::text_of(helpers::Message::invalid_string_literal)); }

// Where a search of `text` stopped: the end of it when nothing was found.
std::size_t found_or_end(std::size_t position, std::string_view text) noexcept {
    return position < text.size() ? position : text.size();
}

std::string_view skip(std::string_view text, std::size_t n) noexcept {
    text.remove_prefix(found_or_end(n, text));
    return text;
}

// The compiler reads a CR LF line ending in the source as one line feed; a
// CR alone it refuses.
bool starts_with_line_end(std::string_view text) noexcept { return text.starts_with('\n') || text.starts_with("\r\n"); }

// After a backslash at the end of a line the compiler skips exactly these
// four, in strings and byte strings alike, a CR alone among them, and keeps
// any other whitespace (with a warning): the decoded bytes must be the ones
// it holds.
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
    if (starts_with_line_end(rest)) return skip_continuation_whitespace(rest);
    const std::uint8_t e = byte(rest, 0);
    rest = skip(rest, 1);
    if (const std::optional<char> ch = simple_escape(e)) {
        out.push_back(*ch);
        return rest;
    }
    if (e == 'x') {
        Result<Escape<std::uint8_t>> escape = backslash_x(rest);
        if (!escape) return std::move(escape).error();
        // In a byte string the value is the byte itself; in a cooked string
        // it is a code point, and only an ASCII one.
        if (!is_byte_string && escape->value > 0x7F) return invalid_literal();
        out.push_back(static_cast<char>(escape->value));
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
    return invalid_literal();
}

template <bool is_byte_string>
Result<std::string> parse_cooked(std::string_view rest) {
    std::string out;
    out.reserve(rest.size());
    while (!rest.empty()) {
        switch (byte(rest, 0)) {
        case '"': return out;
        case '\r':
            if (!starts_with_line_end(rest)) return invalid_literal();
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
            const std::string_view run = rest.substr(0, plain_run_length(rest));
            if (is_byte_string && !utf8::is_ascii(run)) return invalid_literal();
            out.append(run);
            rest.remove_prefix(run.size());
        }
        }
    }
    return invalid_literal();
}

}  // namespace

Result<std::string> parse_lit_str_cooked(std::string_view rest) { return parse_cooked<false>(rest); }

Result<std::string> parse_lit_byte_str_cooked(std::string_view rest) { return parse_cooked<true>(rest); }

Result<std::string> parse_lit_str_raw(std::string_view rest) {
    const std::size_t hashes = found_or_end(rest.find_first_not_of('#'), rest);
    const std::size_t closing = rest.rfind('"');
    // The opening quote follows the hashes and must not be the last quote.
    if (closing == std::string_view::npos || closing < hashes + 1) return invalid_literal();
    return std::string(rest.substr(hashes + 1, closing - hashes - 1));
}

Result<Escape<std::uint8_t>> backslash_x(std::string_view rest) {
    const std::optional<std::uint8_t> high = hex_digit(byte(rest, 0));
    const std::optional<std::uint8_t> low = hex_digit(byte(rest, 1));
    if (!high || !low) return invalid_literal();
    return Escape<std::uint8_t>{static_cast<std::uint8_t>(*high * 16 + *low), skip(rest, 2)};
}

Result<Escape<char32_t>> backslash_u(std::string_view rest) {
    if (byte(rest, 0) != '{') return invalid_literal();
    rest = skip(rest, 1);
    char32_t value = 0;
    std::size_t digits = 0;
    for (std::size_t i = 0;; ++i) {
        const std::uint8_t b = byte(rest, i);
        if (const std::optional<std::uint8_t> digit = hex_digit(b)) {
            // Six digits hold every code point; the compiler refuses a
            // seventh, even a leading zero.
            if (++digits > 6) return invalid_literal();
            value = value * 16 + *digit;
        } else if (b == '_' && digits > 0) {
            continue;
        } else if (b == '}' && digits > 0 && utf8::is_scalar_value(value)) {
            return Escape<char32_t>{value, skip(rest, i + 1)};
        } else {
            return invalid_literal();
        }
    }
}

}  // namespace kairo::string
