// What rustc makes of a character beyond its meaning in the grammar: how
// its diagnostics draw it, and whether its literal printing escapes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kairo::source_reader {

// Whether a character beyond ASCII starts an identifier, and whether it
// continues one, as the compiler's lexer decides.
bool starts_identifier(char32_t ch) noexcept;
bool continues_identifier(char32_t ch) noexcept;

// Whether the compiler's lexer takes an emoji into an identifier, to start
// one and to continue one, and then refuses the identifier.
bool emoji_starts_identifier(char32_t ch) noexcept;
bool emoji_continues_identifier(char32_t ch) noexcept;

// An identifier as the compiler hands it to a macro, normalized (NFC): each
// character as the compiler normalizes it alone, then each pair that it
// composes composed, left to right. None where that is the text itself.
// Marks are not reordered, nor composed past another mark.
std::optional<std::string> normalized_identifier(std::string_view text);

// The ASCII token that the compiler's lexer makes in place of a character
// that starts no token but looks like one (`−` for `-`, `（` for `(`,
// `⩵` for `==`), if it makes one.
std::optional<std::string_view> looked_like_token(char32_t ch) noexcept;

// The columns a diagnostic gives the character when it draws a source line
// and its carets: 2 for East Asian wide and fullwidth characters and emoji,
// 0 for combining marks and other invisible characters, 4 for a tab, and 1
// for most, control characters included.
std::size_t display_width(char32_t ch) noexcept;

// What a diagnostic prints in place of the character in a source line: a
// picture for a control character, spaces for a tab, nothing for a
// zero-width joiner, U+FFFD for a bidirectional control. None where it
// prints the character itself.
std::optional<std::string_view> shown_in_diagnostic(char32_t ch) noexcept;

// Whether `char::escape_debug`, which rustc's literal printing uses, writes
// the character as `\u{...}`: one that is not printable (invisible or
// unassigned), or that extends the grapheme before it.
bool is_escaped_by_debug(char32_t ch) noexcept;

}  // namespace kairo::source_reader
