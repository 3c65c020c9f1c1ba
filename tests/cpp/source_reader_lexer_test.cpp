// The Rust source lexer: where tokens split, how puncts are spaced, which
// literals it accepts, what it reports and lexes on from (the reports and
// the tokens made, as rustc's lexer makes them), and what it stops at, with
// the range of each failure.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "source-reader/source.h"

namespace kairo::source_reader {
namespace {

using namespace std::string_view_literals;

// Trees in a compact form: I(ident) L(literal) P(alone punct) J(joint
// punct), groups as their delimiters around their content.
std::string describe(const std::vector<SourceTree>& trees) {
    std::string out;
    for (const SourceTree& tree : trees) {
        // Each tree prints at least one character, so a non-empty `out` means that a tree came
        // before and a separator is due.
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
            // The recursion goes as deep as the groups nest. An empty group prints as "()" and a
            // filled one with a space inside each delimiter, as in "( I(a) )".
            const std::string inner = describe(tree.children);
            const char* delimiters = tree.delimiter == Delimiter::Parenthesis ? "()"
                                     : tree.delimiter == Delimiter::Bracket   ? "[]"
                                                                              : "{}";
            // The conditional yields a std::string because one of its arms is one. That makes
            // adding `delimiters[0]` a string concatenation; with two plain character pointers as
            // arms it would be pointer arithmetic.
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

// For sources that must lex without any report. The two helpers further down cover the other
// outcomes: a failure that stops the lexer, and reports that it goes on from.
void expect_shapes(const std::vector<Shape>& cases) {
    for (const Shape& c : cases) {
        SCOPED_TRACE(c.source);
        const SourceTrees lexed = lex(c.source);
        // The message behind `<<` is evaluated only when the check fails, so reading `lexed.error`
        // there, or `recovered[0]` below, doesn't touch an absent element.
        ASSERT_FALSE(lexed.error) << lexed.error->message;
        EXPECT_TRUE(lexed.recovered.empty()) << lexed.recovered[0].message;
        EXPECT_EQ(describe(lexed.trees), c.trees);
    }
}

TEST(SourceLexer, NumbersSplitAsTheCompilerSplitsThem) {
    // Letters that touch a number belong to it as a suffix, so "12am" is one literal, and the `e`
    // of "0x1e3" is a hex digit, not an exponent. A number takes one fraction at most: "1.0.1" is
    // 1.0, a dot and 1. With "1._5" the underscore could start a name, so the dot stays out. A
    // sign is a punct of its own, which is why a date gives five trees.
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
    // A raw string ends only at a quote followed by as many `#` as it opened with: in
    // `r##"x"#y"##` the quote before `#y` has one and is content. Text is kept as written, so
    // escapes, CRLF and line continuations aren't resolved here. `\x7F` is the highest hex escape
    // for text, while byte and C strings take `\x80` and above.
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
    // The closing quote decides between a character and a lifetime: `'a'` is one literal, `'a` a
    // joint quote and a name. A raw name keeps its `r#` in the text, so `r#match` differs from
    // `match`.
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

// Beyond ASCII as rustc 1.95 takes it: `·` continues a name, `٣` (an
// Arabic-Indic digit) only continues one, and a name is normalized (NFC):
// `e` and U+0301 are `é`, the Angstrom sign is `Å`; `Ⅸ` is left as it is.
TEST(SourceLexer, IdentifiersTakeTheCompilersUnicodeCharactersNormalized) {
    // Normalizing joins only pairs that have a composed form, so `x` with U+0301 stays two
    // characters while `e` with it becomes one. In `1é` the letter is the suffix of a number, not
    // a name.
    expect_shapes({
        {"pub const 日付 let café", "I(pub) I(const) I(日付) I(let) I(café)"},
        {"e\xCC\x81 x\xCC\x81 \xE2\x84\xAB a·b Ⅸ", "I(é) I(x\xCC\x81) I(Å) I(a·b) I(Ⅸ)"},
        {"'é '日 1é r#café", "J(') I(é) J(') I(日) L(1é) I(r#café)"},
    });
    // This source gives a report, which `expect_shapes` would refuse, so it is checked apart. The
    // digit is two bytes long: the first one starts nothing and is reported at {0, 2}, the second
    // follows `_` and joins its name.
    const SourceTrees lexed = lex("\xD9\xA3 _\xD9\xA3");
    ASSERT_EQ(lexed.recovered.size(), 1u);
    EXPECT_EQ(lexed.recovered[0].message, "unknown start of token: \\u{663}");
    EXPECT_EQ(lexed.recovered[0].range, (Range{0, 2}));
    EXPECT_EQ(describe(lexed.trees), "I(_\xD9\xA3)");
}

TEST(SourceLexer, BothHalvesOfALifetimeSpanTheWholeLifetime) {
    const SourceTrees lexed = lex("x 'abc y");
    ASSERT_FALSE(lexed.error);
    ASSERT_EQ(lexed.trees.size(), 4u);
    // The quote is at byte 2 and the name at 3 to 6, yet both trees carry {2, 6}, so an error on
    // either half underlines `'abc` whole. The text of the second still leaves out the quote.
    EXPECT_EQ(lexed.trees[1].range, (Range{2, 6}));
    EXPECT_EQ(lexed.trees[2].range, (Range{2, 6}));
    EXPECT_EQ(lexed.trees[2].text, "abc");
}

TEST(SourceLexer, PunctsAreJointWhenAnotherPunctFollows) {
    // Only a punct directly behind makes a punct joint. In `::<` both colons are joint and `<`,
    // with nothing after it, is alone; a space, a digit or a delimiter, as in `-()`, also leaves
    // it alone.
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
    // The comment covers bytes 2 to 7, without its newline. The three trees made from it share
    // that range and the raw comment text, and `#` is alone although `!` comes next: neither tree
    // has a place of its own in the source.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(lexed.trees[i].range, (Range{2, 7}));
        EXPECT_EQ(lexed.trees[i].doc_comment, "//! d");
        EXPECT_EQ(lexed.trees[i].spacing, Spacing::Alone);
    }
    // An ordinary tree has an empty `doc_comment`, which tells it from the `#`, `!` and group that
    // a comment produces.
    EXPECT_EQ(lexed.trees[0].doc_comment, "");
}

// This step comes before lexing: `lex` itself keeps a CRLF inside a string and reports a leading
// byte order mark as an unknown token.
TEST(Normalized, DropsALeadingByteOrderMarkAndTurnsCrLfIntoLf) {
    EXPECT_EQ(normalized("\xEF\xBB\xBF"
                         "a\r\nb\r\n"),
              "a\nb\n");
    // A CR goes only when an LF follows it. Of "\r\r\n" the first CR stays and the second is
    // dropped, which leaves "\r\n"; the result isn't scanned again, so that new pair survives.
    EXPECT_EQ(normalized("a\rb\r\r\n\r"), "a\rb\r\n\r");
    EXPECT_EQ(normalized("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
    EXPECT_EQ(normalized(""), "");
}

TEST(SourceLexer, GroupsNestAtTheDelimiters) {
    // Delimiters never appear as puncts: they become the group that holds what stands between
    // them. The `!` before a group is alone for the same reason.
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
    // A group's range runs from its opening to behind its closing delimiter. The parentheses are
    // at bytes 10 and 13, giving {10, 14}, and the newline between them counts although it makes
    // no tree.
    EXPECT_EQ(lexed.trees[2].range, (Range{10, 14}));
    EXPECT_EQ(lexed.trees[2].children.at(0).range, (Range{11, 12}));
    EXPECT_EQ(lexed.trees[3].ch, '-');
    EXPECT_EQ(lexed.trees[3].range, (Range{15, 16}));
}

TEST(SourceLexer, NestingStopsAtTwoHundredFiftySixLevels) {
    // The source has `depth` opening delimiters and as many closing ones, so only the depth can
    // make it fail. With 257 the parenthesis that goes one too far is at byte 256, and it alone is
    // the range of the error. Nothing of the outer levels is returned.
    const auto nested = [](std::size_t depth) { return std::string(depth, '(') + std::string(depth, ')'); };
    EXPECT_FALSE(lex(nested(256)).error);
    const SourceTrees deeper = lex(nested(257));
    ASSERT_TRUE(deeper.error);
    EXPECT_EQ(deeper.error->message, "delimiters are nested too deeply");
    EXPECT_EQ(deeper.error->range, (Range{256, 257}));
    EXPECT_TRUE(deeper.trees.empty());
}

struct Rejection {
    // A view, so a case made from a temporary string is valid only until the full expression that
    // built it ends. The calls below pass their cases directly and stay within that; a stored list
    // would dangle.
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
        // A failure that stops the lexer leaves no trees at all, not even those finished before
        // it. These sources also have nothing to report ahead of the failure, so `recovered` is
        // empty too.
        EXPECT_TRUE(lexed.trees.empty());
        EXPECT_TRUE(lexed.recovered.empty());
    }
}

// The compiler reports what it lexed on from before it stopped, then where
// it stopped, with the code it gives an unterminated literal.
TEST(SourceLexerRejects, KeepsWhatItReportedBeforeItStopped) {
    // Three faults in a row: the backslash at byte 1 and the lifetime `'1a` are reported and
    // passed over, then the string that begins at byte 8 never closes and ends the lexing. The
    // first two must survive in source order even though the trees are thrown away.
    const SourceTrees lexed = lex("1\\; '1a \"abc");
    ASSERT_TRUE(lexed.error);
    EXPECT_EQ(lexed.error->message, "unterminated double quote string");
    EXPECT_EQ(lexed.error->code, "E0765");
    EXPECT_TRUE(lexed.trees.empty());
    ASSERT_EQ(lexed.recovered.size(), 2u);
    EXPECT_EQ(lexed.recovered[0].message, "unknown start of token: \\");
    EXPECT_FALSE(lexed.recovered[0].after_macros);
    EXPECT_EQ(lexed.recovered[1].message, "lifetimes cannot start with a number");
    EXPECT_TRUE(lexed.recovered[1].after_macros);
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
        {"(a", "this file contains an unclosed delimiter", {0, 1}},
        {"(a [b)", "mismatched closing delimiter: `)`", {5, 6}},
        {"a )", "unexpected closing delimiter: `)`", {2, 3}},
        {"a }", "unexpected closing delimiter: `}`", {2, 3}},
    });
}

TEST(SourceLexerRejects, RawStringDelimitersAndTextThatIsNotUtf8) {
    // The range of the second case is the `r` and its 256 hashes, 257 bytes, without the quotes.
    // In the third the bad byte is at 5, behind a valid string, but the answer is {0, 0}: it is a
    // fault of the text as a whole, not of one token.
    expect_rejections({
        {"x r##a", "found invalid character; only `#` is allowed in raw string delimitation: a", {5, 6}},
        {"r" + std::string(256, '#') + "\"x\"",
         "too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols, but found 256",
         {0, 257}},
        {"\"ok\" \xFF", "stream did not contain valid UTF-8", {0, 0}},
    });
}

// What rustc's lexer reports in a source it lexes on from, in its order,
// and the trees of the tokens it makes; a few reports come once the macros
// have run.
struct Report {
    const char* message;
    Range range;
    // False by default, so a row names it only for reports that are held back until the macros
    // have run.
    bool after_macros = false;
};

struct Recovery {
    // A view instead of a C string, because some sources contain a NUL byte. Their `sv` literals
    // carry the full length, where a pointer would end at the NUL.
    std::string_view source;
    std::vector<Report> reports;
    std::string_view trees;
};

void expect_recoveries(const std::vector<Recovery>& cases, Edition edition = Edition::e2021) {
    for (const Recovery& c : cases) {
        SCOPED_TRACE(c.source);
        const SourceTrees lexed = lex(c.source, edition);
        ASSERT_FALSE(lexed.error) << lexed.error->message;
        // Reports are copied to tuples so that the two lists compare as wholes. A missing, extra
        // or swapped report then fails as surely as a wrong message, range or time.
        std::vector<std::tuple<std::string, Range, bool>> reported;
        for (const LexError& error : lexed.recovered)
            reported.emplace_back(error.message, error.range, error.after_macros);
        std::vector<std::tuple<std::string, Range, bool>> expected;
        for (const Report& report : c.reports) expected.emplace_back(report.message, report.range, report.after_macros);
        EXPECT_EQ(reported, expected);
        EXPECT_EQ(describe(lexed.trees), c.trees);
    }
}

// A malformed number is one literal, whole.
TEST(SourceLexerRecovers, MalformedNumbers) {
    // Missing digits are marked up to where they should stand, so "0xg" gives {0, 2} and the `g`
    // is a suffix outside the range. A missing exponent marks the whole literal, suffix included:
    // "12em" gives {0, 4}. A wrong digit is marked by itself, once for each: "0b123" reports the 2
    // and the 3. "0b2e" gets two reports on the same range, for the exponent and for being a
    // binary float, and none for its 2.
    expect_recoveries({
        {R"(0x)", {{R"(no valid digits found for number)", {0, 2}}}, R"(L(0x))"},
        {R"(0b_)", {{R"(no valid digits found for number)", {0, 3}}}, R"(L(0b_))"},
        {R"(0xg)", {{R"(no valid digits found for number)", {0, 2}}}, R"(L(0xg))"},
        {R"(1e)", {{R"(expected at least one digit in exponent)", {0, 2}}}, R"(L(1e))"},
        {R"(1e+)", {{R"(expected at least one digit in exponent)", {0, 3}}}, R"(L(1e+))"},
        {R"(1.0e_x)", {{R"(expected at least one digit in exponent)", {0, 6}}}, R"(L(1.0e_x))"},
        {R"(12em)", {{R"(expected at least one digit in exponent)", {0, 4}}}, R"(L(12em))"},
        {R"(0x1.5)", {{R"(hexadecimal float literal is not supported)", {0, 5}}}, R"(L(0x1.5))"},
        {R"(0b1.0)", {{R"(binary float literal is not supported)", {0, 5}}}, R"(L(0b1.0))"},
        {R"(0o7e1)", {{R"(octal float literal is not supported)", {0, 5}}}, R"(L(0o7e1))"},
        {R"(0b102)", {{R"(invalid digit for a base 2 literal)", {4, 5}}}, R"(L(0b102))"},
        {R"(0o8)", {{R"(invalid digit for a base 8 literal)", {2, 3}}}, R"(L(0o8))"},
        {R"(2024-01-1em)",
         {{R"(expected at least one digit in exponent)", {8, 11}}},
         R"(L(2024) P(-) L(01) P(-) L(1em))"},
        {R"(1e 1e+ 1.0e_x 12em 1E-)",
         {{R"(expected at least one digit in exponent)", {0, 2}},
          {R"(expected at least one digit in exponent)", {3, 6}},
          {R"(expected at least one digit in exponent)", {7, 13}},
          {R"(expected at least one digit in exponent)", {14, 18}},
          {R"(expected at least one digit in exponent)", {19, 22}}},
         R"(L(1e) L(1e+) L(1.0e_x) L(12em) L(1E-))"},
        {R"(0x 0xg 0b_ 0x_u8 0b 0o)",
         {{R"(no valid digits found for number)", {0, 2}},
          {R"(no valid digits found for number)", {3, 5}},
          {R"(no valid digits found for number)", {7, 10}},
          {R"(no valid digits found for number)", {11, 14}},
          {R"(no valid digits found for number)", {17, 19}},
          {R"(no valid digits found for number)", {20, 22}}},
         R"(L(0x) L(0xg) L(0b_) L(0x_u8) L(0b) L(0o))"},
        {R"(0b2 0b123 0o789 0b1_2_3u8 0b102)",
         {{R"(invalid digit for a base 2 literal)", {2, 3}},
          {R"(invalid digit for a base 2 literal)", {7, 8}},
          {R"(invalid digit for a base 2 literal)", {8, 9}},
          {R"(invalid digit for a base 8 literal)", {13, 14}},
          {R"(invalid digit for a base 8 literal)", {14, 15}},
          {R"(invalid digit for a base 2 literal)", {20, 21}},
          {R"(invalid digit for a base 2 literal)", {22, 23}},
          {R"(invalid digit for a base 2 literal)", {30, 31}}},
         R"(L(0b2) L(0b123) L(0o789) L(0b1_2_3u8) L(0b102))"},
        {R"(0x1.5 0b1.0 0o7e1 0b2e 0x1. 0x1e)",
         {{R"(hexadecimal float literal is not supported)", {0, 5}},
          {R"(binary float literal is not supported)", {6, 11}},
          {R"(octal float literal is not supported)", {12, 17}},
          {R"(expected at least one digit in exponent)", {18, 22}},
          {R"(binary float literal is not supported)", {18, 22}},
          {R"(hexadecimal float literal is not supported)", {23, 27}}},
         R"(L(0x1.5) L(0b1.0) L(0o7e1) L(0b2e) L(0x1.) L(0x1e))"},
    });
}

// An unknown character makes no token, unless it looks like one; an unknown
// prefix is an identifier before what follows it.
TEST(SourceLexerRecovers, UnknownCharactersPrefixesAndRawNames) {
    // A run of one unknown character is reported together, so three backquotes give {2, 5} and no
    // token. The minus sign U+2212 stands in for `-`: three of them give three puncts and three
    // reports, each from its own character to the end of the run at 17. Full-width parentheses
    // open and close a real group. The no-break space is reported once, though the source has
    // three. An unknown prefix is marked without the literal or `#` behind it, and `'r#1` falls
    // apart because a raw name can't start with a digit.
    expect_recoveries({
        {R"('0a)", {{R"(lifetimes cannot start with a number)", {0, 3}, true}}, R"(J(') I(0a))"},
        {R"(r#crate)", {{R"(`crate` cannot be a raw identifier)", {0, 7}}}, R"(I(r#crate))"},
        {R"(r#_)", {{R"(`_` cannot be a raw identifier)", {0, 3}}}, R"(I(r#_))"},
        {R"(foo"x")", {{R"(prefix `foo` is unknown)", {0, 3}}}, R"(I(foo) L("x"))"},
        {R"(rb"x")", {{R"(prefix `rb` is unknown)", {0, 2}}}, R"(I(rb) L("x"))"},
        {R"(c'x')", {{R"(prefix `c` is unknown)", {0, 1}}}, R"(I(c) L('x'))"},
        {R"(x#)", {{R"(prefix `x` is unknown)", {0, 1}}}, R"(I(x) P(#))"},
        {R"(a `b`)",
         {{R"(unknown start of token: `)", {2, 3}}, {R"(unknown start of token: `)", {4, 5}}},
         R"(I(a) I(b))"},
        {R"(\)", {{R"(unknown start of token: \)", {0, 1}}}, R"()"},
        {"x \x01"
         "",
         {{R"(unknown start of token: \u{1})", {2, 3}}},
         R"(I(x))"},
        {"\xE2"
         "\x82"
         "\xAC"
         "",
         {{R"(unknown start of token: \u{20ac})", {0, 3}}},
         R"()"},
        {"\xEF"
         "\xBB"
         "\xBF"
         "a",
         {{R"(unknown start of token: \u{feff})", {0, 3}}},
         R"(I(a))"},
        {R"(a ` b \ c)",
         {{R"(unknown start of token: `)", {2, 3}}, {R"(unknown start of token: \)", {6, 7}}},
         R"(I(a) I(b) I(c))"},
        {"x \x01"
         " \xE2"
         "\x82"
         "\xAC"
         " y",
         {{R"(unknown start of token: \u{1})", {2, 3}}, {R"(unknown start of token: \u{20ac})", {4, 7}}},
         R"(I(x) I(y))"},
        {"a ``` b \xE2"
         "\x88"
         "\x92"
         "\xE2"
         "\x88"
         "\x92"
         "\xE2"
         "\x88"
         "\x92"
         " c",
         {{R"(unknown start of token: `)", {2, 5}},
          {R"(unknown start of token: \u{2212})", {8, 17}},
          {R"(unknown start of token: \u{2212})", {11, 17}},
          {R"(unknown start of token: \u{2212})", {14, 17}}},
         R"(I(a) I(b) J(-) J(-) P(-) I(c))"},
        {"a +\xE2"
         "\x88"
         "\x92"
         " b",
         {{R"(unknown start of token: \u{2212})", {3, 6}}},
         R"(I(a) J(+) P(-) I(b))"},
        {"a \xE2"
         "\x88"
         "\x92"
         "+ b",
         {{R"(unknown start of token: \u{2212})", {2, 5}}},
         R"(I(a) J(-) P(+) I(b))"},
        {"a \xEF"
         "\xBC"
         "\x88"
         " b \xEF"
         "\xBC"
         "\x89"
         " c",
         {{R"(unknown start of token: \u{ff08})", {2, 5}}, {R"(unknown start of token: \u{ff09})", {8, 11}}},
         R"(I(a) ( I(b) ) I(c))"},
        {"x \xE2"
         "\xA9"
         "\xB5"
         " y \xEF"
         "\xB9"
         "\x8D"
         " z \xEF"
         "\xBC"
         "\x83"
         " w",
         {{R"(unknown start of token: \u{2a75})", {2, 5}},
          {R"(unknown start of token: \u{fe4d})", {8, 11}},
          {R"(unknown start of token: \u{ff03})", {14, 17}}},
         R"(I(x) J(=) P(=) I(y) I(_) I(z) I(w))"},
        {"x\xC2"
         "\xA0"
         "y\xC2"
         "\xA0"
         "z \xC2"
         "\xA0"
         "",
         {{R"(unknown start of token: \u{a0})", {1, 3}}},
         R"(I(x) I(y) I(z))"},
        {R"(foo"x" rb"x" c'x' x#y)",
         {{R"(prefix `foo` is unknown)", {0, 3}},
          {R"(prefix `rb` is unknown)", {7, 9}},
          {R"(prefix `c` is unknown)", {13, 14}},
          {R"(prefix `x` is unknown)", {18, 19}}},
         R"(I(foo) L("x") I(rb) L("x") I(c) L('x') I(x) P(#) I(y))"},
        {R"(r#crate r#_ r#self r#super r#Self)",
         {{R"(`crate` cannot be a raw identifier)", {0, 7}},
          {R"(`_` cannot be a raw identifier)", {8, 11}},
          {R"(`self` cannot be a raw identifier)", {12, 18}},
          {R"(`super` cannot be a raw identifier)", {19, 26}},
          {R"(`Self` cannot be a raw identifier)", {27, 33}}},
         R"(I(r#crate) I(r#_) I(r#self) I(r#super) I(r#Self))"},
        {R"('0a b)", {{R"(lifetimes cannot start with a number)", {0, 3}, true}}, R"(J(') I(0a) I(b))"},
        {R"('r#a 'r#crate 'r#_ 'r#1 'r#)",
         {{R"(`crate` cannot be a raw lifetime)", {5, 13}},
          {R"(`_` cannot be a raw lifetime)", {14, 18}},
          {R"(prefix `'r` is unknown)", {19, 21}},
          {R"(prefix `'r` is unknown)", {24, 26}}},
         R"(J(') I(r#a) J(') I(r#crate) J(') I(r#_) J(') I(r) P(#) L(1) J(') I(r) P(#))"},
    });
}

// A string reports every fault, each read as far as the compiler reads it;
// a char only its first. Each literal keeps its whole source text.
TEST(SourceLexerRecovers, MalformedEscapesAndCharactersInLiterals) {
    expect_recoveries({
        {R"("\x80")", {{R"(out of range hex escape)", {1, 5}}}, R"(L("\x80"))"},
        {R"('\xFF')", {{R"(out of range hex escape)", {1, 5}}}, R"(L('\xFF'))"},
        {R"("\x4")", {{R"(numeric character escape is too short)", {1, 4}}}, R"(L("\x4"))"},
        {R"("\x4g")", {{R"(invalid character in numeric character escape: `g`)", {4, 5}}}, R"(L("\x4g"))"},
        {R"("\u{110000}")", {{R"(invalid unicode character escape)", {1, 11}}}, R"(L("\u{110000}"))"},
        {R"("\u{D800}")", {{R"(invalid unicode character escape)", {1, 9}}}, R"(L("\u{D800}"))"},
        {R"("\u{1234567}")", {{R"(overlong unicode escape)", {1, 12}}}, R"(L("\u{1234567}"))"},
        {R"("\u{0000001}")", {{R"(overlong unicode escape)", {1, 12}}}, R"(L("\u{0000001}"))"},
        {R"("\u{}")", {{R"(empty unicode escape)", {1, 5}}}, R"(L("\u{}"))"},
        {R"("\u{_1}")", {{R"(invalid start of unicode escape: `_`)", {4, 5}}}, R"(L("\u{_1}"))"},
        {R"("\u1234")", {{R"(incorrect unicode escape sequence)", {1, 4}}}, R"(L("\u1234"))"},
        {R"("\u{12")", {{R"(unterminated unicode escape)", {1, 6}}}, R"(L("\u{12"))"},
        {R"("\u{1g}")", {{R"(invalid character in unicode escape: `g`)", {5, 6}}}, R"(L("\u{1g}"))"},
        {R"(b"\u{41}")", {{R"(unicode escape in byte string)", {2, 8}}}, R"(L(b"\u{41}"))"},
        {R"("\q")", {{R"(unknown character escape: `q`)", {2, 3}}}, R"(L("\q"))"},
        {"\"ok\" \"\\\xC3"
         "\xA9"
         "\"",
         {{R"(unknown character escape: `\u{e9}`)", {7, 9}}},
         "L(\"ok\") L(\"\\\xC3"
         "\xA9"
         "\")"},
        {"'\\\n'", {{R"(unknown character escape: `\n`)", {2, 3}}}, "L('\\\n')"},
        {"\"a\rb\"", {{R"(bare CR not allowed in string, use `\r` instead)", {2, 3}}}, "L(\"a\rb\")"},
        {"\"a\r\"", {{R"(bare CR not allowed in string, use `\r` instead)", {2, 3}}}, "L(\"a\r\")"},
        {"r\"a\rb\"", {{R"(bare CR not allowed in raw string)", {3, 4}}}, "L(r\"a\rb\")"},
        {"'\r'", {{R"(character constant must be escaped: `\r`)", {1, 2}}}, "L('\r')"},
        {"b\"\xC3"
         "\xA9"
         "\"",
         {{R"(non-ASCII character in byte string literal)", {2, 4}}},
         "L(b\"\xC3"
         "\xA9"
         "\")"},
        {"br\"\xC3"
         "\xA9"
         "\"",
         {{R"(non-ASCII character in raw byte string literal)", {3, 5}}},
         "L(br\"\xC3"
         "\xA9"
         "\")"},
        {"b'\xC3"
         "\xA9"
         "'",
         {{R"(non-ASCII character in byte literal)", {2, 4}}},
         "L(b'\xC3"
         "\xA9"
         "')"},
        {R"(c"\0")", {{R"(null characters in C string literals are not supported)", {2, 4}}}, R"(L(c"\0"))"},
        {R"(c"\x00")", {{R"(null characters in C string literals are not supported)", {2, 6}}}, R"(L(c"\x00"))"},
        {R"(c"\u{0}")", {{R"(null characters in C string literals are not supported)", {2, 7}}}, R"(L(c"\u{0}"))"},
        {"cr\"\x00"
         "\""sv,
         {{R"(null characters in C string literals are not supported)", {3, 4}}},
         "L(cr\"\x00"
         "\")"sv},
        {R"('')", {{R"(empty character literal)", {1, 1}}}, R"(L(''))"},
        {R"(b'')", {{R"(empty character literal)", {2, 2}}}, R"(L(b''))"},
        {R"('ab')", {{R"(character literal may only contain one codepoint)", {0, 4}}}, R"(L('ab'))"},
        {R"('\na')", {{R"(character literal may only contain one codepoint)", {0, 5}}}, R"(L('\na'))"},
        {R"(b'ab')", {{R"(character literal may only contain one codepoint)", {0, 5}}}, R"(L(b'ab'))"},
        {"'\t'", {{R"(character constant must be escaped: `\t`)", {1, 2}}}, "L('\t')"},
        {R"(''')", {{R"(character constant must be escaped: `'`)", {1, 2}}}, R"(L('''))"},
        {"b'\n'", {{R"(byte constant must be escaped: `\n`)", {2, 3}}}, "L(b'\n')"},
        {R"("\q" "\N" "\%" "a\ b")",
         {{R"(unknown character escape: `q`)", {2, 3}},
          {R"(unknown character escape: `N`)", {7, 8}},
          {R"(unknown character escape: `%`)", {12, 13}},
          {R"(unknown character escape: ` `)", {18, 19}}},
         R"(L("\q") L("\N") L("\%") L("a\ b"))"},
        {R"("\q\w")",
         {{R"(unknown character escape: `q`)", {2, 3}}, {R"(unknown character escape: `w`)", {4, 5}}},
         R"(L("\q\w"))"},
        {R"("\x4" "\xg1" "\x80" "\x4\x80")",
         {{R"(numeric character escape is too short)", {1, 4}},
          {R"(invalid character in numeric character escape: `g`)", {9, 10}},
          {R"(out of range hex escape)", {14, 18}},
          {R"(invalid character in numeric character escape: `\`)", {24, 25}}},
         R"(L("\x4") L("\xg1") L("\x80") L("\x4\x80"))"},
        {R"("\u{D800}" "\u{110000}" "\u{}" "\u{12")",
         {{R"(invalid unicode character escape)", {1, 9}},
          {R"(invalid unicode character escape)", {12, 22}},
          {R"(empty unicode escape)", {25, 29}},
          {R"(unterminated unicode escape)", {32, 37}}},
         R"(L("\u{D800}") L("\u{110000}") L("\u{}") L("\u{12"))"},
        {R"("\u12" "\u" "\u{_1}" "\u{12g}" "\u{1234567}")",
         {{R"(incorrect unicode escape sequence)", {1, 4}},
          {R"(incorrect unicode escape sequence)", {8, 10}},
          {R"(invalid start of unicode escape: `_`)", {16, 17}},
          {R"(invalid character in unicode escape: `g`)", {27, 28}},
          {R"(overlong unicode escape)", {32, 43}}},
         R"(L("\u12") L("\u") L("\u{_1}") L("\u{12g}") L("\u{1234567}"))"},
        {"\"a\rb\" \"a\r\"",
         {{R"(bare CR not allowed in string, use `\r` instead)", {2, 3}},
          {R"(bare CR not allowed in string, use `\r` instead)", {8, 9}}},
         "L(\"a\rb\") L(\"a\r\")"},
        {"b\"\\x4\" b\"\\xzz\" b\"\\u{41}\" b\"\\q\" b\"\xC3"
         "\xA9"
         "\"",
         {{R"(numeric character escape is too short)", {2, 5}},
          {R"(invalid character in numeric character escape: `z`)", {11, 12}},
          {R"(unicode escape in byte string)", {17, 23}},
          {R"(unknown byte escape: `q`)", {28, 29}},
          {R"(non-ASCII character in byte string literal)", {33, 35}}},
         "L(b\"\\x4\") L(b\"\\xzz\") L(b\"\\u{41}\") L(b\"\\q\") L(b\"\xC3"
         "\xA9"
         "\")"},
        {R"(b"\u{D800}" b"\u{1234567}")",
         {{R"(unicode escape in byte string)", {2, 10}}, {R"(overlong unicode escape)", {14, 25}}},
         R"(L(b"\u{D800}") L(b"\u{1234567}"))"},
        {R"(c"\0" c"\x00" c"\u{0}" c"\q")",
         {{R"(null characters in C string literals are not supported)", {2, 4}},
          {R"(null characters in C string literals are not supported)", {8, 12}},
          {R"(null characters in C string literals are not supported)", {16, 21}},
          {R"(unknown character escape: `q`)", {26, 27}}},
         R"(L(c"\0") L(c"\x00") L(c"\u{0}") L(c"\q"))"},
        {R"('\q' '\u{D800}' '\x80' '\x4' 'ab' 'ab'x '\na' '\qa')",
         {{R"(unknown character escape: `q`)", {2, 3}},
          {R"(invalid unicode character escape)", {6, 14}},
          {R"(out of range hex escape)", {17, 21}},
          {R"(numeric character escape is too short)", {24, 27}},
          {R"(character literal may only contain one codepoint)", {29, 33}},
          {R"(character literal may only contain one codepoint)", {34, 38}},
          {R"(character literal may only contain one codepoint)", {40, 45}},
          {R"(unknown character escape: `q`)", {48, 49}}},
         R"(L('\q') L('\u{D800}') L('\x80') L('\x4') L('ab') L('ab') I(x) L('\na') L('\qa'))"},
        {"'' b'' b'ab' b'\\q' b'\xC3"
         "\xA9"
         "' b'\\u{41}'",
         {{R"(empty character literal)", {1, 1}},
          {R"(empty character literal)", {5, 5}},
          {R"(character literal may only contain one codepoint)", {7, 12}},
          {R"(unknown byte escape: `q`)", {16, 17}},
          {R"(non-ASCII character in byte literal)", {21, 23}},
          {R"(unicode escape in byte string)", {27, 33}}},
         "L('') L(b'') L(b'ab') L(b'\\q') L(b'\xC3"
         "\xA9"
         "') L(b'\\u{41}')"},
        {"'\r' '\t' ''' b'\n'",
         {{R"(character constant must be escaped: `\r`)", {1, 2}},
          {R"(character constant must be escaped: `\t`)", {5, 6}},
          {R"(character constant must be escaped: `'`)", {9, 10}},
          {R"(byte constant must be escaped: `\n`)", {14, 15}}},
         "L('\r') L('\t') L(''') L(b'\n')"},
        {"r\"a\rb\" br\"\xC3"
         "\xA9"
         "\" cr\"\x00"
         "\""sv,
         {{R"(bare CR not allowed in raw string)", {3, 4}},
          {R"(non-ASCII character in raw byte string literal)", {10, 12}},
          {R"(null characters in C string literals are not supported)", {17, 18}}},
         "L(r\"a\rb\") L(br\"\xC3"
         "\xA9"
         "\") L(cr\"\x00"
         "\")"sv},
    });
}

// Emoji are lexed into a name, which is reported once the macros have run;
// a suffix takes none.
TEST(SourceLexerRecovers, NamesWithEmoji) {
    // The ranges count bytes: `©` has two and `😀` four, so "a😀b" spans 9 to 15. Unlike the `é` in
    // `1é`, the emoji behind a number starts a name of its own, which gives L(1) and I(😀). The
    // crab has its own message only when it is the whole name; in `a🦀` the general one applies.
    expect_recoveries({
        {"a © b a© x ©_y",
         {{"identifiers cannot contain emoji: `©`", {2, 4}, true},
          {"identifiers cannot contain emoji: `a©`", {7, 10}, true},
          {"identifiers cannot contain emoji: `©_y`", {13, 17}, true}},
         "I(a) I(©) I(b) I(a©) I(x) I(©_y)"},
        {"😀😀 a😀b 1😀",
         {{"identifiers cannot contain emoji: `😀😀`", {0, 8}, true},
          {"identifiers cannot contain emoji: `a😀b`", {9, 15}, true},
          {"identifiers cannot contain emoji: `😀`", {17, 21}, true}},
         "I(😀😀) I(a😀b) L(1) I(😀)"},
        // `➖` continues a name, but alone it is a look-alike of `-`.
        {"➖ a➖",
         {{"unknown start of token: \\u{2796}", {0, 3}}, {"identifiers cannot contain emoji: `a➖`", {4, 8}, true}},
         "P(-) I(a➖)"},
        {"🦀 a🦀",
         {{"Ferris cannot be used as an identifier", {0, 4}, true},
          {"identifiers cannot contain emoji: `a🦀`", {5, 10}, true}},
         "I(🦀) I(a🦀)"},
    });
}

TEST(SourceLexerRecovers, BareCarriageReturnsInDocComments) {
    // A lone CR is reported but doesn't end a line comment: in the first case the text runs on to
    // the newline and keeps the CR, escaped as `\r`. Two CRs in a row give two reports, {7, 8} and
    // {8, 9}. The expected trees are raw strings, so the `\r` in them is a backslash and a letter.
    expect_recoveries({
        {"x /// a\rb\n y",
         {{R"(bare CR not allowed in doc-comment)", {7, 8}}},
         R"(I(x) P(#) [ I(doc) P(=) L(" a\rb") ] I(y))"},
        {"x /** a\rb */ y",
         {{R"(bare CR not allowed in block doc-comment)", {7, 8}}},
         R"(I(x) P(#) [ I(doc) P(=) L(" a\rb ") ] I(y))"},
        {"x /*! a\r\rb */ y",
         {{R"(bare CR not allowed in block doc-comment)", {7, 8}},
          {R"(bare CR not allowed in block doc-comment)", {8, 9}}},
         R"(I(x) P(#) P(!) [ I(doc) P(=) L(" a\r\rb ") ] I(y))"},
        {"/*! a\r */",
         {{R"(bare CR not allowed in block doc-comment)", {5, 6}}},
         R"(P(#) P(!) [ I(doc) P(=) L(" a\r ") ])"},
    });
}

// Before 2021 no prefix is reserved, `c"x"` is `c` and a string, and `'r#a`
// is the lifetime `'r`; 2024 reserves `#"x"#` and `##`.
TEST(SourceLexer, TheEditionDecidesPrefixesRawLifetimesAndGuardedStrings) {
    // In 2018 `#"x"#` is a hash, a string and a hash, and the string is checked as usual: the bad
    // escape in `"a\q"` is reported at its `q`, byte 25. `x#y` passes without the report on an
    // unknown prefix that 2021 gives.
    expect_recoveries(
        {
            {R"('r#a c"x" cr"y" foo"z" x#y)",
             {},
             R"(J(') I(r) P(#) I(a) I(c) L("x") I(cr) L("y") I(foo) L("z") I(x) P(#) I(y))"},
            {R"(#"x"# ##"y"## #"x"## #"a\q"#suf ##x # "z")",
             {{R"(unknown character escape: `q`)", {25, 26}}},
             R"(P(#) L("x") P(#) J(#) P(#) L("y") J(#) P(#) P(#) L("x") J(#) P(#) P(#) L("a\q") P(#) I(suf) J(#) P(#) I(x) P(#) L("z"))"},
        },
        Edition::e2018);
    // Run with the helper's default, 2021, where raw lifetimes and C strings are single names and
    // literals but guarded strings aren't reserved yet.
    expect_recoveries({
        {R"(#"x"# ##"y"## #"x"##)", {}, R"(P(#) L("x") P(#) J(#) P(#) L("y") J(#) P(#) P(#) L("x") J(#) P(#))"},
        {R"('r#a c"x" cr"y")", {}, R"(J(') I(r#a) L(c"x") L(cr"y"))"},
    });
    // In 2024 a guarded string is one literal that takes as many closing hashes as it opened with,
    // so `#"x"##` leaves a `#` over. The whole literal is reported once and the bad escape inside
    // it isn't reported as well. `##` before a name is a literal of two hashes: `###x` gives that,
    // then a single `#` and `x`. A space, as in `# "z"`, breaks the guard, and the two are
    // separate tokens.
    expect_recoveries(
        {
            {R"(#"x"# ##"y"## #"x"## #"a\q"#suf ##x # "z")",
             {{R"(invalid string literal)", {0, 5}},
              {R"(invalid string literal)", {6, 13}},
              {R"(invalid string literal)", {14, 19}},
              {R"(invalid string literal)", {21, 31}},
              {R"(reserved multi-hash token is forbidden)", {32, 34}}},
             R"(L(#"x"#) L(##"y"##) L(#"x"#) P(#) L(#"a\q"#suf) L(##) I(x) P(#) L("z"))"},
            {R"(###x)", {{R"(reserved multi-hash token is forbidden)", {0, 2}}}, R"(L(##) P(#) I(x))"},
        },
        Edition::e2024);
    // The string starts at the quote, byte 1, so the range is {1, 3}: the `#` before it is a token
    // of its own and stays out of the error.
    expect_rejections({{"#\"x", "unterminated double quote string", {1, 3}}});
}

}  // namespace
}  // namespace kairo::source_reader
