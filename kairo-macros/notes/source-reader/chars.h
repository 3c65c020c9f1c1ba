// Characters of Rust source text as the lexer, the printer and the
// diagnostics see them. The text is valid UTF-8 by the time these run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kairo/base/token.h"
#include "kairo/helpers/string.h"
#include "kairo/helpers/utf8.h"
#include "source-reader/unicode.h"

namespace kairo::source_reader {

// The character that starts at `at` in valid UTF-8 text, `at` short of its
// end.
inline utf8::Char decode_char(std::string_view text, std::size_t at) noexcept { return *utf8::decode(text.substr(at)); }

constexpr bool is_digit(char32_t c) noexcept { return c >= '0' && c <= '9'; }

// Identifier characters as the compiler's lexer takes them: ASCII letters,
// `_` and digits, and beyond ASCII what its tables say.
inline bool is_ident_start(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    return starts_identifier(c);
}
inline bool is_ident_continue(char32_t c) noexcept {
    if (c < 0x80) return is_ident_start(c) || is_digit(c);
    return continues_identifier(c);
}

// The characters that make punctuation tokens, `'` aside: a lifetime's
// quote is not an operator, so it never makes the punct before it joint.
constexpr bool is_operator_char(char c) noexcept {
    return std::string_view("=<>!~+-*/%^&|@.,;:#$?").find(c) != std::string_view::npos && c != '\0';
}

// A byte that continues a UTF-8 character rather than starting one.
constexpr bool is_continuation_byte(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// line_continuation := '\' ('\n' | '\r\n') [ \t\n\r]*
// Its length at the start of a literal's body text, 0 where none starts: the
// compiler skips exactly these four whitespace characters after it.
constexpr std::size_t line_continuation_length(std::string_view rest) noexcept {
    std::size_t n = 0;
    if (rest.starts_with("\\\n")) n = 2;
    if (rest.starts_with("\\\r\n")) n = 3;
    if (n == 0) return 0;
    while (n < rest.size() && std::string_view(" \t\n\r").find(rest[n]) != std::string_view::npos) ++n;
    return n;
}

constexpr bool is_hex_digit(char c) noexcept { return string::hex_digit(static_cast<std::uint8_t>(c)).has_value(); }

// `\u{...}` with lower-case hex digits, as Rust writes a character it
// escapes.
inline void append_unicode_escape(std::string& out, char32_t ch) {
    static constexpr char digits[] = "0123456789abcdef";
    char buffer[8];
    std::size_t n = 0;
    do {
        buffer[n++] = digits[ch & 0xF];
        ch >>= 4;
    } while (ch != 0);
    out += "\\u{";
    while (n > 0) out.push_back(buffer[--n]);
    out.push_back('}');
}

// The opening and closing characters of a delimiter; none for an
// invisible group.
constexpr std::string_view delimiter_chars(Delimiter delimiter) noexcept {
    switch (delimiter) {
    case Delimiter::Parenthesis: return "()";
    case Delimiter::Bracket: return "[]";
    case Delimiter::Brace: return "{}";
    case Delimiter::None: return "";
    }
    return "";
}

// Appends `ch` as it stands between `quote`s in a literal that rustc
// prints: line breaks, tabs, NUL, the backslash and the quote escaped, and
// what `char::escape_debug` escapes (control, invisible and unassigned
// characters, combining marks) as `\u{...}`; the rest as it is.
inline void append_escaped_char(std::string& out, char32_t ch, char quote) {
    switch (ch) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\0': out += "\\0"; return;
    case '\\': out += "\\\\"; return;
    default: break;
    }
    if (ch == static_cast<char32_t>(quote)) {
        out += '\\';
        out += quote;
    } else if (is_escaped_by_debug(ch)) {
        append_unicode_escape(out, ch);
    } else {
        utf8::append(out, ch);
    }
}

// A character as the lexer's messages show it: printable ASCII as it is,
// a line break or tab as its escape, anything else as `\u{...}`.
inline std::string shown_char(char32_t ch) {
    std::string out;
    if (ch == '\n' || ch == '\r' || ch == '\t') {
        append_escaped_char(out, ch, '\0');
    } else if (ch >= 0x20 && ch < 0x7F) {
        out += static_cast<char>(ch);
    } else {
        append_unicode_escape(out, ch);
    }
    return out;
}

}  // namespace kairo::source_reader
