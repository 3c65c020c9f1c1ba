// Reading the description's string literal: which tokens are accepted, what
// each kind of literal decodes to, and that malformed source text comes back
// as an internal error instead of being read past its end.
#include "kairo/helpers/string_literal.h"

#include <gtest/gtest.h>

#include <string>

#include "kairo/helpers/string.h"
#include "support.h"

namespace kairo {
namespace {

// Every literal built by the helper below carries this span, so a result or an error that shows it
// must have taken it from the token.
const Span literal_span = Span::input(3);

// Makes the token directly, without the lexer. Text the lexer would reject, such as a string with
// no closing quote, can therefore still reach the decoder.
TokenTree literal(std::string_view text) { return TokenTree::input_literal(text, literal_span); }

Result<DecodedLiteral> decode(std::string_view text, bool allow_byte_strings = true) {
    return string_literal::parse(literal(text), allow_byte_strings);
}

TEST(StringLiteralDecoding, EachKindDecodesToTheBytesItDenotes) {
    const struct {
        std::string_view source;
        std::string bytes;
    } cases[] = {
        {R"("a\"b")", "a\"b"},
        {R"("\\")", "\\"},
        {R"("\n\r\t\0\'")", std::string("\n\r\t\0'", 5)},
        {R"("\x41\u{1F600}")", "A\xF0\x9F\x98\x80"},
        {R"("\u{4_1}\u{e9}")", "A\xC3\xA9"},
        {"\"\\x7f\"", "\x7F"},
        {"\"a\r\nb\"", "a\nb"},
        {"\"\xE2\x82\xAC\"", "\xE2\x82\xAC"},
        {R"("abc"suffix)", "abc"},
        {R"("")", ""},
        {R"(b"\xff\xA0")", "\xFF\xA0"},
        {R"(b"\"\\\0x")", std::string("\"\\\0x", 4)},
        {R"(b"x")", "x"},
        {"b\"a\r\nb\"", "a\nb"},
        {R"(b"x"suffix)", "x"},
        {R"(r#"a"b"#)", "a\"b"},
        {R"(r"\n")", "\\n"},
        {"r\"a\r\nb\"", "a\r\nb"},
        {R"(r##"x"#y"##)", "x\"#y"},
        {R"(r"abc"suffix)", "abc"},
        {R"(br"x\n")", "x\\n"},
        {R"(br#"a"b"#)", "a\"b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Result<DecodedLiteral> decoded = decode(c.source);
        ASSERT_TRUE(decoded) << decoded.error().message();
        EXPECT_EQ(decoded->bytes, c.bytes);
        EXPECT_EQ(decoded->span, literal_span);
    }
}

// A backslash at a line end drops the line end and the blanks after it, across several lines if
// need be. The first other character stops the skip for good, so in `\x85\xA0\tb` the later tab is
// kept. An escape also stops it and is then decoded: the row ending in `\n` gives a newline.
TEST(StringLiteralDecoding, LineContinuationSkipsOnlySpaceTabAndLineEnds) {
    const struct {
        std::string_view source;
        std::string bytes;
    } cases[] = {
        {"\"a\\\n    b\"", "ab"},
        {"\"a\\\r\n\t b\"", "ab"},
        {"\"a\\\n\n\n b\"", "ab"},
        {"\"a\\\n\\n\"", "a\n"},
        // Other whitespace ends the skip and is kept: vertical tab, form
        // feed, NEL, no-break space, ideographic space.
        {"\"a\\\n \x0Bz\"", "a\x0Bz"},
        {"\"a\\\n\t\x0C b\"", "a\x0C b"},
        {"\"a\\\n\xC2\x85\"", "a\xC2\x85"},
        {"\"a\\\n \xC2\xA0 b\"", "a\xC2\xA0 b"},
        {"\"a\\\n\xE3\x80\x80z\"", "a\xE3\x80\x80z"},
        // The same four in a byte string; 0x85 and 0xA0 are kept there too.
        {"b\"a\\\n \t\r\nb\"", "ab"},
        {"b\"a\\\n \x85\xA0\tb\"", "a\x85\xA0\tb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Result<DecodedLiteral> decoded = decode(c.source);
        ASSERT_TRUE(decoded) << decoded.error().message();
        EXPECT_EQ(decoded->bytes, c.bytes);
    }
}

// These are mistakes of the user, so the error is not internal and both its ends point at the
// literal. `b'a'` gets the same message with either flag, because the flag concerns byte strings
// and not byte characters.
TEST(StringLiteralDecoding, WrongKindsOfLiteralAreRejectedAtTheLiteral) {
    const struct {
        std::string_view source;
        bool allow_byte_strings;
        std::string message;
    } cases[] = {
        {R"(b"x")", false, "byte strings are not permitted"},
        {R"(br"x")", false, "byte strings are not permitted"},
        {R"(br#"x"#)", false, "byte strings are not permitted"},
        {"1", true, "expected string literal"},
        {"'a'", true, "expected string literal"},
        {"b'a'", false, "expected string literal"},
        {"b'a'", true, "expected string literal"},
        {R"(c"x")", true, "expected string literal"},
        {R"(cr"x")", true, "expected string literal"},
        {"b", true, "expected string literal"},
        {"", true, "expected string literal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Result<DecodedLiteral> decoded = decode(c.source, c.allow_byte_strings);
        ASSERT_FALSE(decoded);
        EXPECT_FALSE(decoded.error().is_internal());
        EXPECT_EQ(decoded.error().message(), c.message);
        EXPECT_EQ(decoded.error().span_start(), literal_span);
        EXPECT_EQ(decoded.error().span_end(), literal_span);
    }
    // Forbidding byte strings leaves plain and raw strings accepted.
    EXPECT_TRUE(decode(R"("x")", false));
    EXPECT_TRUE(decode(R"(r"x")", false));
}

// A lone `r` counts as a raw string without its quote and fails here, whereas a lone `b` in the
// test above is simply not a string literal.
TEST(StringLiteralDecoding, MalformedSourceTextIsAnInternalError) {
    // Every internal error carries the same prefix, so that a user can tell
    // it from a mistake of theirs.
    const std::string prefix = "internal error: entered unreachable code: internal error: ";
    const std::string invalid_escape = prefix + "invalid escape";
    const std::string invalid_hex = prefix + "invalid hex escape";
    // Used for an escape that is badly written: no digits, a leading underscore, a character that
    // is no hex digit, or text ending before the closing brace.
    const std::string invalid_unicode = prefix + "invalid unicode escape";
    // Used for an escape that is well written but whose value is no Unicode scalar: a surrogate
    // such as D800, or anything above 10FFFF, including a number too large for 32 bits.
    const std::string bad_code_point = prefix + "invalid unicode escape passed by compiler";
    // Also the outcome when the text runs out after a lone CR or in the middle of a line
    // continuation.
    const std::string no_quote = prefix + "had a string without trailing \"";
    const struct {
        std::string_view source;
        std::string message;
    } cases[] = {
        {"\"abc", no_quote},
        {"\"", no_quote},
        {"\"a\r", no_quote},
        {"\"a\\\n  ", no_quote},
        {R"("\q")", invalid_escape},
        {"\"\\", invalid_escape},
        {R"(b"\u{41}")", invalid_escape},
        {R"(b"\q")", invalid_escape},
        {"b\"x", no_quote},
        {R"("\x4g")", invalid_hex},
        {R"("\xg4")", invalid_hex},
        {"\"\\x4", invalid_hex},
        {"b\"\\x", invalid_hex},
        {R"("\u{}")", invalid_unicode},
        {R"("\u{_1}")", invalid_unicode},
        {R"("\u{4g}")", invalid_unicode},
        {"\"\\u{41", invalid_unicode},
        {"\"\\u", invalid_unicode},
        {R"("\u{D800}")", bad_code_point},
        {R"("\u{110000}")", bad_code_point},
        {R"("\u{FFFFFFFFFFFF41}")", bad_code_point},
        {"r", no_quote},
        {"r\"abc", no_quote},
        {"r#\"", no_quote},
        {"r##", no_quote},
        {"br\"", no_quote},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Result<DecodedLiteral> decoded = decode(c.source);
        ASSERT_FALSE(decoded);
        EXPECT_TRUE(decoded.error().is_internal());
        EXPECT_EQ(decoded.error().message(), c.message);
    }
}

TEST(StringLiteralDecoding, EscapeReadersReturnTheRestAfterTheEscape) {
    // The reader is given the text after `\x`, takes exactly two hex digits of either case and
    // hands back what follows, so the caller goes on from `rest`.
    const Result<string::Escape<std::uint8_t>> x = string::backslash_x("fFz");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->value, 0xFF);
    EXPECT_EQ(x->rest, "z");
    // Here the text starts at the opening brace; the underscore adds nothing to the value, and
    // `rest` begins after the closing brace.
    const Result<string::Escape<char32_t>> u = string::backslash_u("{10_FFFF}z");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->value, U'\U0010FFFF');
    EXPECT_EQ(u->rest, "z");
    EXPECT_EQ(string::byte("ab", 1), 'b');
    // Index 2 is past the end of `ab` and reads as 0, so a caller can look ahead without checking
    // the length first.
    EXPECT_EQ(string::byte("ab", 2), 0);
}

// A surplus token is reported before the kind of the first one: `ver "x"` complains about `"x"`,
// though `ver` alone is an error too. With several surplus tokens the first is named, and a
// trailing comma is one as well. With no token at all the error falls back to the mixed site.
TEST(GetStringLiteral, TakesExactlyOneStringLiteral) {
    const struct {
        std::string_view input;
        bool allow_byte_strings;
        // Holds the decoded bytes in rows that succeed and the error message in those that fail.
        std::string bytes_or_message;
        // Left empty it marks a row that must succeed, so a failing row has to name the text its
        // error covers.
        std::string covered = {};
    } cases[] = {
        {R"("[day]")", false, "[day]"},
        {R"(r#"a"b"#)", false, "a\"b"},
        {R"(b"[day]")", true, "[day]"},
        {R"(br"\")", true, "\\"},
        {"", true, "expected string literal", "<mixed site>"},
        {"ver", true, "expected string literal", "ver"},
        {"1", true, "expected string literal", "1"},
        {R"("x",)", true, "unexpected token: ,", ","},
        {R"(ver "x")", true, "unexpected token: \"x\"", R"("x")"},
        {R"("x" "y" "z")", true, "unexpected token: \"y\"", R"("y")"},
        {R"(b"[day]")", false, "byte strings are not permitted", R"(b"[day]")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Kept in a variable for the whole round, because the cursor works on its tokens and the
        // checks below read them again.
        const test::Lexed lexed = test::lex_input(c.input);
        const Result<DecodedLiteral> result = get_string_literal(Cursor(lexed.tokens()), c.allow_byte_strings);
        if (c.covered.empty()) {
            ASSERT_TRUE(result) << result.error().message();
            EXPECT_EQ(result->bytes, c.bytes_or_message);
            EXPECT_EQ(result->span, lexed.tokens()[0].span());
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().message(), c.bytes_or_message);
            EXPECT_EQ(test::covered(lexed, result.error()), c.covered);
        }
    }
}

}  // namespace
}  // namespace kairo
