// Reading the description's string literal: which tokens are accepted, what
// each kind of literal decodes to, and that text the compiler refuses comes
// back as an error at the literal instead of a value or a read past its end.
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
        // A CR alone among them is skipped too, as the compiler skips it.
        {"\"a\\\n \r b\"", "ab"},
        // The same four in a byte string.
        {"b\"a\\\n \t\r\nb\"", "ab"},
        {"b\"a\\\n\r\tb\"", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Result<DecodedLiteral> decoded = decode(c.source);
        ASSERT_TRUE(decoded) << decoded.error().message();
        EXPECT_EQ(decoded->bytes, c.bytes);
    }
}

TEST(StringLiteralDecoding, WrongKindsOfLiteralAreRejectedAtTheLiteral) {
    const struct {
        std::string_view source;
        bool allow_byte_strings;
        std::string message;
    } cases[] = {
        {R"(b"x")", false, "byte strings are not permitted"},
        {R"(br"x")", false, "byte strings are not permitted"},
        {R"(br#"x"#)", false, "byte strings are not permitted"},
        // The kind is judged before the text is read.
        {R"(b"\q")", false, "byte strings are not permitted"},
        {R"(c"\q")", true, "expected string literal"},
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
    EXPECT_TRUE(decode(R"("x")", false));
    EXPECT_TRUE(decode(R"(r"x")", false));
}

// The compiler reports these and still hands the macro the literal as
// written; decoding answers one ordinary error, about the whole literal.
TEST(StringLiteralDecoding, TextTheCompilerRefusesIsAnErrorAtTheLiteral) {
    const std::string_view refused[] = {
        // Unknown escapes, in strings and byte strings.
        R"("\q[hour]")",
        R"("\N")",
        R"("\%")",
        R"("a\ b")",
        "\"a\\\rb\"",
        std::string_view("\"\\\0\"", 4),
        R"(b"\q")",
        R"(b"\u{41}")",
        // `\x`: short, not hex, or above ASCII in a string.
        R"("\x4")",
        R"("\xg1")",
        R"("\x4g")",
        R"("\x80")",
        R"("\xff")",
        R"(b"\x4")",
        R"(b"\xzz")",
        // `\u`: no brace, empty, a leading underscore, not hex, unterminated,
        // more than six digits, a surrogate, beyond U+10FFFF.
        R"("\u12")",
        R"("\u12}")",
        R"("\u")",
        R"("\u{}")",
        R"("\u{_1}")",
        R"("\u{12g}")",
        R"("\u{4g}")",
        R"("\u{12")",
        R"("\u{0000041}")",
        R"("\u{00_00_00_41}")",
        R"("\u{FFFFFFFFFFFF41}")",
        R"("\u{D800}")",
        R"("\u{DFFF}")",
        R"("\u{110000}")",
        // A CR that does not end a line; a non-ASCII byte in a byte string,
        // after a line continuation too.
        "\"a\rb\"",
        "\"a\r\"",
        "b\"a\rb\"",
        "b\"\xC3\xA9\"",
        "b\"a\\\n \x85\xA0\tb\"",
        // Text that is no literal: no closing quote, or it is escaped.
        "\"abc",
        "\"",
        "\"a\r",
        "\"a\\\n  ",
        "\"\\",
        "\"\\\"",
        "\"\\x4",
        "b\"\\x",
        "\"\\u{41",
        "b\"x",
        "r",
        "r\"abc",
        "r#\"",
        "r##",
        "br\"",
    };
    for (const std::string_view source : refused) {
        SCOPED_TRACE(source);
        const Result<DecodedLiteral> decoded = decode(source);
        ASSERT_FALSE(decoded);
        EXPECT_FALSE(decoded.error().is_internal());
        EXPECT_EQ(decoded.error().message(), "invalid string literal");
        EXPECT_EQ(decoded.error().span_start(), literal_span);
        EXPECT_EQ(decoded.error().span_end(), literal_span);
    }
}

// The neighbours of the refused texts that the compiler accepts.
TEST(StringLiteralDecoding, AcceptedNeighboursOfRefusedTextStillDecode) {
    const struct {
        std::string_view source;
        std::string bytes;
    } cases[] = {
        {R"("\x7f\x00")", std::string("\x7F\0", 2)},
        {R"(b"\x80\xfF")", "\x80\xFF"},
        {R"("\u{00_0041}")", "A"},
        {R"("\u{41_}\u{0}")", std::string("A\0", 2)},
        {R"("\u{10FFFF}")", "\xF4\x8F\xBF\xBF"},
        {R"("\u{D7FF}\u{E000}")", "\xED\x9F\xBF\xEE\x80\x80"},
        {R"("\u{1}}")", "\x01}"},
        {"\"a\r\n\"", "a\n"},
        {"b\"\x7F\"", "\x7F"},
        {std::string_view("\"\0\"", 3), std::string("\0", 1)},
        {"\"\xC3\xA9\"", "\xC3\xA9"},
        // A raw body is copied as written: the compiler alone reports a CR
        // alone in it or a non-ASCII byte in a raw byte string.
        {"r\"a\rb\"", "a\rb"},
        {"br\"\xC3\xA9\\q\"", "\xC3\xA9\\q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Result<DecodedLiteral> decoded = decode(c.source);
        ASSERT_TRUE(decoded) << decoded.error().message();
        EXPECT_EQ(decoded->bytes, c.bytes);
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
