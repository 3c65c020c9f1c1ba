// The Rust source lexer: where tokens split, how puncts are spaced, which
// literals it accepts, and what it rejects, with the range of each failure.
#include <gtest/gtest.h>

#include <string>

#include "source-reader/source.h"

namespace kairo::source_reader {
namespace {

using namespace std::string_view_literals;

// Trees in a compact form: I(ident) L(literal) P(alone punct) J(joint
// punct), groups as their delimiters around their content.
std::string describe(const std::vector<SourceTree>& trees) {
    std::string out;
    for (const SourceTree& tree : trees) {
        if (!out.empty()) out += ' ';
        switch (tree.kind) {
        case TokenTree::Kind::Ident: out += "I(" + std::string(tree.text) + ")"; break;
        case TokenTree::Kind::Literal: out += "L(" + std::string(tree.text) + ")"; break;
        case TokenTree::Kind::Punct:
            out += tree.spacing == Spacing::Joint ? "J(" : "P(";
            out += tree.ch;
            out += ')';
            break;
        case TokenTree::Kind::Group: {
            const std::string inner = describe(tree.children);
            const char* delimiters = tree.delimiter == Delimiter::Parenthesis ? "()"
                                     : tree.delimiter == Delimiter::Bracket   ? "[]"
                                                                              : "{}";
            out += delimiters[0] + (inner.empty() ? "" : " " + inner + " ") + delimiters[1];
            break;
        }
        }
    }
    return out;
}

struct Shape {
    const char* source;
    const char* trees;
};

void expect_shapes(const std::vector<Shape>& cases) {
    for (const Shape& c : cases) {
        SCOPED_TRACE(c.source);
        const SourceTrees lexed = lex(c.source);
        ASSERT_FALSE(lexed.error) << lexed.error->message;
        EXPECT_EQ(describe(lexed.trees), c.trees);
    }
}

TEST(SourceLexer, NumbersSplitAsTheCompilerSplitsThem) {
    expect_shapes({
        {"12am", "L(12am)"},
        {"1.5e3", "L(1.5e3)"},
        {"5.", "L(5.)"},
        {"(5.)", "( L(5.) )"},
        {"0x7E8", "L(0x7E8)"},
        {"0x1e3", "L(0x1e3)"},
        {"0b1010_u8 0o17 1_000", "L(0b1010_u8) L(0o17) L(1_000)"},
        {"1e10 1E-3 2.5E+3f64 1f32 0.5", "L(1e10) L(1E-3) L(2.5E+3f64) L(1f32) L(0.5)"},
        {"1_000.000_1", "L(1_000.000_1)"},
        // A '.' before an identifier or another '.' is not part of the number.
        {"1.foo", "L(1) P(.) I(foo)"},
        {"1.e3", "L(1) P(.) I(e3)"},
        {"1._5", "L(1) P(.) I(_5)"},
        {"1..2", "L(1) J(.) P(.) L(2)"},
        {"1.0.1", "L(1.0) P(.) L(1)"},
        {"2024-02-29", "L(2024) P(-) L(02) P(-) L(29)"},
        {"12:30:00.5", "L(12) P(:) L(30) P(:) L(00.5)"},
        {"-5", "P(-) L(5)"},
    });
}

TEST(SourceLexer, QuotedLiteralsAreOneTokenWithPrefixAndSuffix) {
    expect_shapes({
        {R"("a\"b" "x"suffix)", R"(L("a\"b") L("x"suffix))"},
        {R"(r"\n" r#"a"b"# r##"x"#y"##)", R"(L(r"\n") L(r#"a"b"#) L(r##"x"#y"##))"},
        {R"(b"\xff" br#"x"# c"abc" cr"x" cr#"y"#)", R"(L(b"\xff") L(br#"x"#) L(c"abc") L(cr"x") L(cr#"y"#))"},
        {R"('a' b'a' '\'' '\u{1F600}' b'\xff' 'é')", R"(L('a') L(b'a') L('\'') L('\u{1F600}') L(b'\xff') L('é'))"},
        {R"('/' '"' '\\')", R"(L('/') L('"') L('\\'))"},
        {R"("\x7F" "\u{10FFFF}" "\u{10_FFFF}" "\u{0}")", R"(L("\x7F") L("\u{10FFFF}") L("\u{10_FFFF}") L("\u{0}"))"},
        {"\"two\r\nlines\"", "L(\"two\r\nlines\")"},
        {"\"joined \\\n    here\"", "L(\"joined \\\n    here\")"},
        {"\"joined \\\r\n    here\"", "L(\"joined \\\r\n    here\")"},
        {"'a'x", "L('a'x)"},
        {"b\"\\x80\" c\"\\x80\"", "L(b\"\\x80\") L(c\"\\x80\")"},
    });
}

TEST(SourceLexer, IdentifiersRawIdentifiersAndLifetimes) {
    expect_shapes({
        {"foo _ W05 am", "I(foo) I(_) I(W05) I(am)"},
        {"r#match r#foo", "I(r#match) I(r#foo)"},
        // Literal prefixes on their own are identifiers.
        {"r b br c cr rb", "I(r) I(b) I(br) I(c) I(cr) I(rb)"},
        {"'a 'static '_", "J(') I(a) J(') I(static) J(') I(_)"},
        {"&'a", "P(&) J(') I(a)"},
        {"'a'", "L('a')"},
    });
}

TEST(SourceLexer, BothHalvesOfALifetimeSpanTheWholeLifetime) {
    const SourceTrees lexed = lex("x 'abc y");
    ASSERT_FALSE(lexed.error);
    ASSERT_EQ(lexed.trees.size(), 4u);
    EXPECT_EQ(lexed.trees[1].range, (Range{2, 6}));
    EXPECT_EQ(lexed.trees[2].range, (Range{2, 6}));
    EXPECT_EQ(lexed.trees[2].text, "abc");
}

TEST(SourceLexer, PunctsAreJointWhenAnotherPunctFollows) {
    expect_shapes({
        {"+= a::b ::<", "J(+) P(=) I(a) J(:) P(:) I(b) J(:) J(:) P(<)"},
        {"- 1 -1 -()", "P(-) L(1) P(-) L(1) P(-) ()"},
        {"=> -> ..=", "J(=) P(>) J(-) P(>) J(.) J(.) P(=)"},
        {"# ! ~ @ $ ? % ^ | ; ,", "P(#) P(!) P(~) P(@) P($) P(?) P(%) P(^) P(|) P(;) P(,)"},
        // A comment after a punct keeps it alone.
        {"a+/*c*/b +//c\n+", "I(a) P(+) I(b) P(+) P(+)"},
    });
}

TEST(SourceLexer, CommentsAndWhitespaceAreDropped) {
    expect_shapes({
        {"a // line\nb", "I(a) I(b)"},
        {"a /* x /* nested */ y */ b", "I(a) I(b)"},
        {"//// four\n/***/ /**/ /*** x */ x", "I(x)"},
        {"a/**/b /***/ c", "I(a) I(b) I(c)"},
        {"a\t\v\f\r\nb", "I(a) I(b)"},
        {"a\xE2\x80\xA8"
         "b\xC2\x85"
         "c\xE2\x80\x8E"
         "d",
         "I(a) I(b) I(c) I(d)"},
        {"", ""},
        {"  // only a comment", ""},
    });
}

// Each doc comment is `#`, `!` when inner, and `[doc = "TEXT"]`, TEXT
// escaped as char::escape_debug escapes it, both quotes included.
TEST(SourceLexer, DocCommentsBecomeTheTreesTheCompilerHandsAMacro) {
    expect_shapes({
        {"/// doc\nx", R"(P(#) [ I(doc) P(=) L(" doc") ] I(x))"},
        {"//! inner", R"(P(#) P(!) [ I(doc) P(=) L(" inner") ])"},
        {"/** block */", R"(P(#) [ I(doc) P(=) L(" block ") ])"},
        {"/*! inner /* nested */ */", R"(P(#) P(!) [ I(doc) P(=) L(" inner /* nested */ ") ])"},
        {"/**x*/ /*!*/ ///",
         R"(P(#) [ I(doc) P(=) L("x") ] P(#) P(!) [ I(doc) P(=) L("") ] P(#) [ I(doc) P(=) L("") ])"},
        {"/// it's \"q\" \\ \t\xC3\xA9\xE2\x80\x8B", R"(P(#) [ I(doc) P(=) L(" it\'s \"q\" \\ \t)"
                                                     "\xC3\xA9"
                                                     R"(\u{200b}") ])"},
        {"/**\n * two\n */", R"(P(#) [ I(doc) P(=) L("\n * two\n ") ])"},
        {"(a /// b\n)", R"(( I(a) P(#) [ I(doc) P(=) L(" b") ] ))"},
    });
    const SourceTrees lexed = lex("x //! d\n");
    ASSERT_FALSE(lexed.error);
    ASSERT_EQ(lexed.trees.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(lexed.trees[i].range, (Range{2, 7}));
        EXPECT_EQ(lexed.trees[i].doc_comment, "//! d");
        EXPECT_EQ(lexed.trees[i].spacing, Spacing::Alone);
    }
    EXPECT_EQ(lexed.trees[0].doc_comment, "");
}

TEST(Normalized, DropsALeadingByteOrderMarkAndTurnsCrLfIntoLf) {
    EXPECT_EQ(normalized("\xEF\xBB\xBF"
                         "a\r\nb\r\n"),
              "a\nb\n");
    EXPECT_EQ(normalized("a\rb\r\r\n\r"), "a\rb\r\n\r");
    EXPECT_EQ(normalized("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
    EXPECT_EQ(normalized(""), "");
}

TEST(SourceLexer, GroupsNestAtTheDelimiters) {
    expect_shapes({
        {"(a [b] {c}) ()", "( I(a) [ I(b) ] { I(c) } ) ()"},
        {"date!(2024-01-01);", "I(date) P(!) ( L(2024) P(-) L(01) P(-) L(01) ) P(;)"},
    });
}

TEST(SourceLexer, TreesKeepTheirSourceTextAndRange) {
    const std::string_view source = "ab  \"c d\" (x\n) -";
    const SourceTrees lexed = lex(source);
    ASSERT_FALSE(lexed.error);
    ASSERT_EQ(lexed.trees.size(), 4u);
    EXPECT_EQ(lexed.trees[0].range, (Range{0, 2}));
    EXPECT_EQ(lexed.trees[1].text, "\"c d\"");
    EXPECT_EQ(lexed.trees[1].range, (Range{4, 9}));
    EXPECT_EQ(lexed.trees[2].range, (Range{10, 14}));
    EXPECT_EQ(lexed.trees[2].children.at(0).range, (Range{11, 12}));
    EXPECT_EQ(lexed.trees[3].ch, '-');
    EXPECT_EQ(lexed.trees[3].range, (Range{15, 16}));
}

TEST(SourceLexer, NestingStopsAtTwoHundredFiftySixLevels) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '(') + std::string(depth, ')'); };
    EXPECT_FALSE(lex(nested(256)).error);
    const SourceTrees deeper = lex(nested(257));
    ASSERT_TRUE(deeper.error);
    EXPECT_EQ(deeper.error->message, "delimiters are nested too deeply");
    EXPECT_EQ(deeper.error->range, (Range{256, 257}));
    EXPECT_TRUE(deeper.trees.empty());
}

struct Rejection {
    std::string_view source;
    const char* message;
    Range range;
};

void expect_rejections(const std::vector<Rejection>& cases) {
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.source);
        const SourceTrees lexed = lex(c.source);
        ASSERT_TRUE(lexed.error);
        EXPECT_EQ(lexed.error->message, c.message);
        EXPECT_EQ(lexed.error->range, c.range);
        EXPECT_TRUE(lexed.trees.empty());
    }
}

TEST(SourceLexerRejects, UnterminatedTokensAndUnbalancedDelimiters) {
    expect_rejections({
        {"x \"abc", "unterminated double quote string", {2, 6}},
        {"\"abc\\\"", "unterminated double quote string", {0, 6}},
        {"b\"abc", "unterminated double quote byte string", {0, 5}},
        {"c\"abc", "unterminated C string", {0, 5}},
        {"r#\"abc\"", "unterminated raw string", {0, 7}},
        {"r##\"abc\"#", "unterminated raw string", {0, 9}},
        {"r#", "unterminated raw string", {0, 2}},
        {"r#1", "found invalid character; only `#` is allowed in raw string delimitation: 1", {2, 3}},
        {"'\\", "unterminated character literal", {0, 2}},
        {"'", "unterminated character literal", {0, 1}},
        {"' a\nb'", "unterminated character literal", {0, 3}},
        {"b'a", "unterminated byte constant", {0, 3}},
        {"a /* x /* y */", "unterminated block comment", {2, 4}},
        {"a /** x /* y */", "unterminated block doc-comment", {2, 4}},
        {"/// a\rb", "bare CR not allowed in doc-comment", {5, 6}},
        {"/*! a\r */", "bare CR not allowed in block doc-comment", {5, 6}},
        {"(a", "this file contains an unclosed delimiter", {0, 1}},
        {"(a [b)", "mismatched closing delimiter: `)`", {5, 6}},
        {"a )", "unexpected closing delimiter: `)`", {2, 3}},
        {"a }", "unexpected closing delimiter: `}`", {2, 3}},
    });
}

TEST(SourceLexerRejects, MalformedNumbersIdentifiersAndLifetimes) {
    expect_rejections({
        {"0x", "no valid digits found for number", {0, 2}},
        {"0b_", "no valid digits found for number", {0, 3}},
        {"0xg", "no valid digits found for number", {0, 3}},
        {"1e", "expected at least one digit in exponent", {0, 2}},
        {"1e+", "expected at least one digit in exponent", {0, 3}},
        {"1.0e_x", "expected at least one digit in exponent", {0, 6}},
        {"12em", "expected at least one digit in exponent", {0, 4}},
        {"0x1.5", "hexadecimal float literal is not supported", {0, 5}},
        {"0b1.0", "binary float literal is not supported", {0, 5}},
        {"0o7e1", "octal float literal is not supported", {0, 5}},
        {"0b102", "invalid digit for a base 2 literal", {4, 5}},
        {"0o8", "invalid digit for a base 8 literal", {2, 3}},
        {"'0a", "lifetimes cannot start with a number", {0, 3}},
        {"r#crate", "`crate` cannot be a raw identifier", {0, 7}},
        {"r#_", "`_` cannot be a raw identifier", {0, 3}},
        {"foo\"x\"", "prefix `foo` is unknown", {0, 3}},
        {"rb\"x\"", "prefix `rb` is unknown", {0, 2}},
        {"c'x'", "prefix `c` is unknown", {0, 1}},
        {"x#", "prefix `x` is unknown", {0, 1}},
    });
}

TEST(SourceLexerRejects, CharactersThatStartNoToken) {
    expect_rejections({
        {"a `b`", "unknown start of token: `", {2, 3}},
        {"\\", "unknown start of token: \\", {0, 1}},
        {"x \x01", "unknown start of token: \\u{1}", {2, 3}},
        {"\xE2\x82\xAC", "unknown start of token: \\u{20ac}", {0, 3}},
        // The mark is no token: only `normalized` drops it, at the start.
        {"\xEF\xBB\xBF"
         "a",
         "unknown start of token: \\u{feff}",
         {0, 3}},
        {"\"ok\" \xFF", "stream did not contain valid UTF-8", {0, 0}},
    });
}

TEST(SourceLexerRejects, InvalidEscapesAndCharactersInLiterals) {
    expect_rejections({
        // \x is at most 0x7F in text, any byte in bytes (C strings: but NUL).
        {R"("\x80")", "out of range hex escape", {1, 5}},
        {R"('\xFF')", "out of range hex escape", {1, 5}},
        {R"("\x4")", "numeric character escape is too short", {1, 4}},
        {R"("\x4g")", "invalid character in numeric character escape: `g`", {4, 5}},
        // \u{...}: 1 to 6 digits, underscores after the first, a scalar value.
        {R"("\u{110000}")", "invalid unicode character escape", {1, 11}},
        {R"("\u{D800}")", "invalid unicode character escape", {1, 9}},
        {R"("\u{1234567}")", "overlong unicode escape", {1, 12}},
        {R"("\u{0000001}")", "overlong unicode escape", {1, 12}},
        {R"("\u{}")", "empty unicode escape", {1, 5}},
        {R"("\u{_1}")", "invalid start of unicode escape: `_`", {4, 5}},
        {R"("\u1234")", "incorrect unicode escape sequence", {1, 3}},
        {R"("\u{12")", "unterminated unicode escape", {1, 6}},
        {R"("\u{1g}")", "invalid character in unicode escape: `g`", {5, 6}},
        {R"(b"\u{41}")", "unicode escape in byte string", {2, 8}},
        {R"("\q")", "unknown character escape: `q`", {1, 3}},
        {R"("ok" "\é")", "unknown character escape: `\\u{e9}`", {6, 9}},
        {"'\\\n'", "unknown character escape: `\\n`", {1, 3}},
        // Bare carriage returns, except as part of CR LF in a string.
        {"\"a\rb\"", "bare CR not allowed in string, use `\\r` instead", {2, 3}},
        {"\"a\r\"", "bare CR not allowed in string, use `\\r` instead", {2, 3}},
        {"r\"a\rb\"", "bare CR not allowed in raw string", {3, 4}},
        {"'\r'", "character constant must be escaped: `\\r`", {1, 2}},
        // Bytes are ASCII; C strings hold no NUL.
        {"b\"\xC3\xA9\"", "non-ASCII character in byte string literal", {2, 4}},
        {"br\"\xC3\xA9\"", "non-ASCII character in raw byte string literal", {3, 5}},
        {"b'\xC3\xA9'", "non-ASCII character in byte literal", {2, 4}},
        {R"(c"\0")", "null characters in C string literals are not supported", {2, 4}},
        {R"(c"\x00")", "null characters in C string literals are not supported", {2, 6}},
        {R"(c"\u{0}")", "null characters in C string literals are not supported", {2, 7}},
        {"cr\"\0\""sv, "null characters in C string literals are not supported", {3, 4}},
        // A char literal holds exactly one character, escaped where needed.
        {"''", "empty character literal", {1, 1}},
        {"b''", "empty byte literal", {2, 2}},
        {"'ab'", "character literal may only contain one codepoint", {1, 3}},
        {"'\\na'", "character literal may only contain one codepoint", {1, 4}},
        {"b'ab'", "byte literal may only contain one byte", {2, 4}},
        {"'\t'", "character constant must be escaped: `\\t`", {1, 2}},
        {"'''", "character constant must be escaped: `'`", {1, 2}},
        {"b'\n'", "byte constant must be escaped: `\\n`", {2, 3}},
    });
}

}  // namespace
}  // namespace kairo::source_reader
