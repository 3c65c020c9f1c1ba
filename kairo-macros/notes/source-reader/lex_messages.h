// The texts of every lexing failure, worded as the compiler words them.
// Those that name the offending text take it as shown by `shown_char` or
// as written.
#pragma once

#include <string>
#include <string_view>

namespace kairo::source_reader::lex_message {

// `before` brings its own opening backtick and the default `after` closes it:
// `unexpected_close(")")` ends in "`)`". A text that ends unquoted passes an empty `after`.
inline std::string quoted(std::string_view before, std::string_view text, std::string_view after = "`") {
    std::string out(before);
    out += text;
    out += after;
    return out;
}

// The source as a whole.
constexpr std::string_view not_utf8 = "stream did not contain valid UTF-8";
// Ranges hold 32-bit offsets, so `run` tests the size before it makes any range.
constexpr std::string_view too_large = "the source is larger than 4 GiB";
inline std::string unknown_start(std::string_view ch) { return quoted("unknown start of token: ", ch, ""); }
constexpr std::string_view unterminated_block_comment = "unterminated block comment";
constexpr std::string_view unterminated_block_doc_comment = "unterminated block doc-comment";
// Shared by plain and doc comments: `skip_block_comment` attaches it whichever of the two texts it
// was given.
constexpr std::string_view unterminated_comment_code = "E0758";
constexpr std::string_view bare_cr_doc = "bare CR not allowed in doc-comment";
constexpr std::string_view bare_cr_block_doc = "bare CR not allowed in block doc-comment";

// Delimiters.
inline std::string unexpected_close(std::string_view ch) { return quoted("unexpected closing delimiter: `", ch); }
inline std::string mismatched_close(std::string_view ch) { return quoted("mismatched closing delimiter: `", ch); }
// Reported at the innermost group still open when the source ends, over the first byte of its
// opening delimiter.
constexpr std::string_view unclosed = "this file contains an unclosed delimiter";
// The lexer's stack also holds the root, so with a `max_depth` of 256, 256 nested groups open and
// the 257th fails.
constexpr std::string_view too_deep = "delimiters are nested too deeply";

// Identifiers and lifetimes.
inline std::string unknown_prefix(std::string_view prefix) { return quoted("prefix `", prefix, "` is unknown"); }
// A name with emoji; one that is only U+1F980 has a message of its own.
inline std::string emoji_in_ident(std::string_view name) {
    if (name == "\xF0\x9F\xA6\x80") return "Ferris cannot be used as an identifier";
    return quoted("identifiers cannot contain emoji: `", name);
}
inline std::string not_raw_ident(std::string_view name) { return quoted("`", name, "` cannot be a raw identifier"); }
inline std::string not_raw_lifetime(std::string_view name) { return quoted("`", name, "` cannot be a raw lifetime"); }
constexpr std::string_view lifetime_number = "lifetimes cannot start with a number";

// Numbers.
constexpr std::string_view no_digits = "no valid digits found for number";
// `recover` takes no code, so `number` sets this one on the entry it has just recorded.
constexpr std::string_view no_digits_code = "E0768";
// Underscores do not count as digits, so `1e_` gets this as well as `1e` and `1e+`.
constexpr std::string_view empty_exponent = "expected at least one digit in exponent";
constexpr std::string_view binary_float = "binary float literal is not supported";
constexpr std::string_view octal_float = "octal float literal is not supported";
// Only a '.' leads here, as in `0x1.0`: in `0x1e5` the `e` is read as a hex digit.
constexpr std::string_view hex_float = "hexadecimal float literal is not supported";
// The lexer reads 0 to 9 after `0b` and `0o` and then reports each digit that is too large, so
// `0b102` stays one literal with one fault, at the `2`.
constexpr std::string_view binary_digit = "invalid digit for a base 2 literal";
constexpr std::string_view octal_digit = "invalid digit for a base 8 literal";

// Unterminated literals.
constexpr std::string_view unterminated_char = "unterminated character literal";
constexpr std::string_view unterminated_byte = "unterminated byte constant";
constexpr std::string_view unterminated_string = "unterminated double quote string";
constexpr std::string_view unterminated_byte_string = "unterminated double quote byte string";
constexpr std::string_view unterminated_c_string = "unterminated C string";
// One text and one code serve raw strings, raw byte strings and raw C strings alike.
constexpr std::string_view unterminated_raw_string = "unterminated raw string";
// Their codes, in the same order.
constexpr std::string_view unterminated_char_code = "E0762";
constexpr std::string_view unterminated_byte_code = "E0763";
constexpr std::string_view unterminated_string_code = "E0765";
constexpr std::string_view unterminated_byte_string_code = "E0766";
constexpr std::string_view unterminated_c_string_code = "E0767";
constexpr std::string_view unterminated_raw_string_code = "E0748";
// Edition 2024 reserves `#"..."#` and a run of `#` before anything else.
constexpr std::string_view guarded_string = "invalid string literal";
// The literal made for this covers two `#` only: `### x` gives `##` as a literal, then `#` as a
// punct.
constexpr std::string_view multi_hash = "reserved multi-hash token is forbidden";
inline std::string raw_string_starter(std::string_view ch) {
    return quoted("found invalid character; only `#` is allowed in raw string delimitation: ", ch, "");
}
// Counted over the whole run, and tested only once a quote is found after it; 256 `#` before
// anything else get `raw_string_starter` instead.
inline std::string too_many_hashes(std::size_t count) {
    return quoted("too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols, but found ",
                  std::to_string(count), "");
}

// Literal contents.
inline std::string unknown_escape(std::string_view ch) { return quoted("unknown character escape: `", ch); }
inline std::string unknown_byte_escape(std::string_view ch) { return quoted("unknown byte escape: `", ch); }
constexpr std::string_view lone_slash = "invalid trailing slash in literal";
// For a body that ends before the second digit, as in `"\x4"`; a wrong character in a digit's
// place, as in `"\x4g"`, gets `bad_hex_digit`.
constexpr std::string_view short_hex_escape = "numeric character escape is too short";
inline std::string bad_hex_digit(std::string_view ch) {
    return quoted("invalid character in numeric character escape: `", ch);
}
// For chars and plain strings, where `\x7F` is the highest; byte and C strings take `\xFF`.
constexpr std::string_view hex_out_of_range = "out of range hex escape";
constexpr std::string_view unicode_no_brace = "incorrect unicode escape sequence";
constexpr std::string_view unicode_unclosed = "unterminated unicode escape";
constexpr std::string_view unicode_leading_underscore = "invalid start of unicode escape: `_`";
constexpr std::string_view unicode_empty = "empty unicode escape";
inline std::string unicode_bad_digit(std::string_view ch) {
    return quoted("invalid character in unicode escape: `", ch);
}
constexpr std::string_view unicode_overlong = "overlong unicode escape";
constexpr std::string_view unicode_invalid = "invalid unicode character escape";
// Reported only for an escape that is otherwise well formed and not overlong, since those faults
// are tested first.
constexpr std::string_view unicode_in_bytes = "unicode escape in byte string";
// Not used for a char or byte literal, where a carriage return is caught earlier as a character
// that must be escaped.
constexpr std::string_view bare_cr = "bare CR not allowed in string, use `\\r` instead";
constexpr std::string_view bare_cr_raw = "bare CR not allowed in raw string";
constexpr std::string_view non_ascii_byte = "non-ASCII character in byte literal";
constexpr std::string_view non_ascii_byte_string = "non-ASCII character in byte string literal";
constexpr std::string_view non_ascii_raw_byte_string = "non-ASCII character in raw byte string literal";
constexpr std::string_view nul_in_c_string = "null characters in C string literals are not supported";
inline std::string char_must_be_escaped(std::string_view ch) {
    return quoted("character constant must be escaped: `", ch);
}
inline std::string byte_must_be_escaped(std::string_view ch) { return quoted("byte constant must be escaped: `", ch); }
constexpr std::string_view empty_char = "empty character literal";
// Reported over the whole literal without its suffix, and only when the first unit has no fault of
// its own, so a char body yields at most one fault.
constexpr std::string_view char_too_long = "character literal may only contain one codepoint";

}  // namespace kairo::source_reader::lex_message
