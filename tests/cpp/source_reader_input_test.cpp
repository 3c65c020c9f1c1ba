// A macro input built from source: its tokens, the ranges their spans
// cover, and the text form of groups that "unexpected token" shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kairo/base/error.h"
#include "source-reader/source.h"
#include "support.h"

namespace kairo {
namespace {

using source_reader::Range;

// The lifetime counts as two tokens and the group as one, which makes six: `year`, `-`, `'`, `a`,
// `"s"` and `(1 2)`. The tokens inside the group take no index of their own.
TEST(Input, TopLevelTreesBecomeInputTokensSpannedByIndex) {
    const test::Lexed lexed = test::lex_input("year -'a \"s\" (1  2)");
    const TokenStream& tokens = lexed.tokens();
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_TRUE(tokens[0].is_ident());
    EXPECT_EQ(tokens[0].text(), "year");
    EXPECT_TRUE(tokens[1].is_punct('-'));
    // The `-` touches the quote of `'a`, yet stays alone: a lifetime's quote doesn't count as a
    // punct that follows. The quote itself is joint, which ties it to its name.
    EXPECT_EQ(tokens[1].spacing(), Spacing::Alone);
    EXPECT_TRUE(tokens[2].is_punct('\''));
    EXPECT_EQ(tokens[2].spacing(), Spacing::Joint);
    EXPECT_EQ(tokens[3].text(), "a");
    EXPECT_TRUE(tokens[4].is_literal());
    EXPECT_EQ(tokens[4].text(), "\"s\"");
    EXPECT_TRUE(tokens[5].is_group());
    EXPECT_EQ(tokens[5].delimiter(), Delimiter::Parenthesis);
    EXPECT_EQ(tokens[5].to_string(), "(1 2)");
    // Errors point back into the source through these indexes, so a token's span has to match its
    // position exactly; a shift by one would underline the neighbour.
    for (std::uint32_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].span(), Span::input(i));
}

TEST(Input, SpansCoverTheirTokenItsEdgesOrTheWholeInvocation) {
    const std::vector<source_reader::SourceTree> trees = source_reader::lex("ab (c d)").trees;
    // The invocation's range, 100 to 200, lies outside the 8 bytes of the source on purpose of
    // contrast: a span that falls back to the invocation can't be mistaken for one that found its
    // token.
    const source_reader::Input input(trees, Range{100, 200});
    // In "ab (c d)" the name is bytes 0 to 2 and the group, delimiters included, 3 to 8. `start()`
    // and `end()` shrink a span to an empty range at that edge, so the group's end is {8, 8}.
    const struct {
        Span span;
        Range range;
    } cases[] = {
        {Span::input(0), {0, 2}},
        {Span::input(0).start(), {0, 0}},
        {Span::input(0).end(), {2, 2}},
        {Span::input(1), {3, 8}},
        {Span::input(1).start(), {3, 3}},
        {Span::input(1).end(), {8, 8}},
        {Span::call_site(), {100, 200}},
        {Span::mixed_site(), {100, 200}},
        // A span that no token of this input has points at the invocation.
        {Span::input(2), {100, 200}},
        {Span::input(7).end(), {100, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.span.kind()));
        SCOPED_TRACE(c.span.index());
        EXPECT_EQ(input.range(c.span), c.range);
    }
}

TEST(Input, SurvivesBeingMoved) {
    // At 8 bytes this source can fit the small buffer of a std::string, whose characters get a new
    // address when the string moves. Token text borrowed from such a string would dangle, so both
    // a name and a group are read after the move.
    test::Lexed lexed = test::lex_input("x (y::z)");
    const test::Lexed moved = std::move(lexed);
    EXPECT_EQ(moved.tokens()[0].text(), "x");
    EXPECT_EQ(moved.tokens()[1].text(), "(y::z)");
}

struct GroupTextCase {
    std::string source;
    std::string text;
};

// Each source is one group, whose text form is `text`.
void expect_group_texts(const std::vector<GroupTextCase>& cases) {
    for (const GroupTextCase& c : cases) {
        SCOPED_TRACE(c.source);
        // The lexed trees stay in a named local because `group_text` reads one of them afterwards.
        // A failed ASSERT returns from this helper and skips the remaining cases, while a text
        // that differs lets them run.
        const source_reader::SourceTrees lexed = source_reader::lex(c.source);
        ASSERT_FALSE(lexed.error);
        ASSERT_EQ(lexed.trees.size(), 1u);
        EXPECT_EQ(source_reader::group_text(lexed.trees[0]), c.text);
    }
}

TEST(GroupText, KeepsTheSourcesSpacingAsTheCompilerPrintsIt) {
    // A run of blanks, newlines or comments counts as one space, and blanks inside a literal are
    // kept. In "[1 ,2 , 3 ;4]" the spaces before both commas and the semicolon go, the one after
    // the second comma stays, and none is added where the source has none, which gives "[1,2,
    // 3;4]".
    const std::vector<GroupTextCase> cases = {
        {"(2024-01-01)", "(2024-01-01)"},
        {"(2024 - 01 - 01)", "(2024 - 01 - 01)"},
        {"(a::b)", "(a::b)"},
        {"(a :: b)", "(a :: b)"},
        {"(  a\n\t b  )", "(a b)"},
        {"(x /* note */ .. // to the end\n y)", "(x .. y)"},
        {"('a \"a  b\" r#\"c\"#)", "('a \"a  b\" r#\"c\"#)"},
        {"((a) b [c]d)", "((a) b [c]d)"},
        {"()", "()"},
        {"[ ]", "[]"},
        // Spaces the compiler drops: before `,` `;` `.` after a non-punct, after
        // a lone `.`, between a name and its parenthesis, in `# [` and `$ x`.
        {"[1 ,2 , 3 ;4]", "[1,2, 3;4]"},
        {"(- , ;)", "(- , ;)"},
        {"(x . y x .. y x ... y)", "(x.y x .. y x ... y)"},
        {"(f (x) fn (y) Self (z) r#if (w) if (v) _ (u) 'a (t))", "(f(x) fn(y) Self(z) r#if(w) if (v) _ (u) 'a (t))"},
        {"(f [x] # [a] # (b) $ x $ 1)", "(f [x] #[a] # (b) $x $ 1)"},
        // A name before `!` loses its space, unless a keyword: a macro call.
        {"(a ! b)", "(a! b)"},
        {"(a! b a !b !a a ! = b)", "(a! b a!b!a a! = b)"},
        {"[a ! b]", "[a! b]"},
        {"{a ! b}", "{ a! b }"},
        {"(a ! b ! c 1 ! x ! (y) ! [z]  a ! ! b)", "(a! b! c 1 ! x! (y) ! [z] a! ! b)"},
        {"(a !! b   r#a ! b  'a ! b   _ ! x   self ! y  fn ! z)", "(a!! b r#a! b 'a ! b _ ! x self ! y fn ! z)"},
        {"(pub ! a Self ! b r#fn ! c async ! d union ! e macro_rules ! f dyn ! g)",
         "(pub ! a Self ! b r#fn! c async ! d union! e macro_rules! f dyn ! g)"},
        // The group's braces keep a space inside unless empty, those inside
        // it where the source has space after `{`.
        {"{c}", "{ c }"},
        {"{ }", "{}"},
        {"(f{x}[0])", "(f{x}[0])"},
        {"({ x} {x } {/* c */x} {})", "({ x } {x} { x } {})"},
    };
    expect_group_texts(cases);
}

// Breaks as the compiler's pretty printer makes them: after every doc
// comment, and where a line would pass 78 bytes.
TEST(GroupText, BreaksLinesAsTheCompilerDoes) {
    const std::string long_a(90, 'a');
    // Forty two-byte characters make 80 bytes but only 40 columns. Counted in characters, the
    // first quoted literal and `x y` would share a line; counted in bytes the literal alone passes
    // 78, so a break follows it.
    const std::string e40 = [] {
        std::string e;
        for (int i = 0; i < 40; ++i) e += "\xC3\xA9";
        return e;
    }();
    // A break replaces the space at which the next piece no longer fits. Parentheses and brackets
    // continue at the left edge, while braces put their content on its own lines, indented by four
    // spaces for each level. After a block doc comment the space is kept behind the newline.
    const std::vector<GroupTextCase> cases = {
        {"(/// doc\n        x)", "(/// doc\nx)"},
        {"(a /// g\n    ,)", "(a /// g\n,)"},
        {"[x /// d\n]", "[x /// d\n]"},
        {"[/** d */ x /*! e */ y]", "[/** d */\n x /*! e */\n y]"},
        {"(a, b, /** c */ d /** e */)", "(a, b, /** c */\n d /** e */\n)"},
        {"{a //! f\n}", "{\n    a //! f\n\n}"},
        {"{a {b /// c\n d} e}", "{\n    a\n    {b /// c\n        d} e\n}"},
        {"(aaaaaaaaaa bbbbbbbbbbbbb cccccccccccccccc ddddddddddddddd eeeeeeeeeeeeeee fffffffffffffff gggggggg)",
         "(aaaaaaaaaa bbbbbbbbbbbbb cccccccccccccccc ddddddddddddddd eeeeeeeeeeeeeee\nfffffffffffffff gggggggg)"},
        {"(aaaaaaaaaaaaaaaa (bbbbbbbbbbbbbbbbbbb ccccccccccccccccccccc dddddddddddddddddd eeeeeeeeeeeeeeeeeeee) "
         "ffffff)",
         "(aaaaaaaaaaaaaaaa(bbbbbbbbbbbbbbbbbbb ccccccccccccccccccccc dddddddddddddddddd\neeeeeeeeeeeeeeeeeeee) "
         "ffffff)"},
        {"{xxxxxxxxxx yyyyyyyyyyyy zzzzzzzzzzzzzzzzzz wwwwwwwwwwwwwwwwwwwwwww vvvvvvvvvvvvvvvv uuuuuuuuu}",
         "{\n    xxxxxxxxxx yyyyyyyyyyyy zzzzzzzzzzzzzzzzzz wwwwwwwwwwwwwwwwwwwwwww\n    vvvvvvvvvvvvvvvv "
         "uuuuuuuuu\n}"},
        // The width counts bytes.
        {"(\"" + e40 + "\" x y \"" + e40 + "\")", "(\"" + e40 + "\"\nx y\n\"" + e40 + "\")"},
    };
    expect_group_texts(cases);
}

// What a doc comment hands the macro at the top level: `[doc = "TEXT"]`,
// broken before a TEXT that does not fit.
TEST(GroupText, OfADocCommentsGroup) {
    const std::string source = "/// doc\n//! it's\n/// " + std::string(90, 'a');
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    ASSERT_FALSE(lexed.error);
    // An outer doc comment gives two trees, `#` and the group, and an inner one three, with `!`
    // between them: 2 + 3 + 2 = 7. The groups therefore stand at 1, 4 and 6.
    ASSERT_EQ(lexed.trees.size(), 7u);
    EXPECT_EQ(source_reader::group_text(lexed.trees[1]), "[doc = \" doc\"]");
    EXPECT_EQ(source_reader::group_text(lexed.trees[4]), "[doc = \" it\\'s\"]");
    // The literal is 93 bytes: 90 letters, the leading space and two quotes. It can't fit behind
    // `[doc =`, so the space there turns into a newline; the literal itself is never split.
    EXPECT_EQ(source_reader::group_text(lexed.trees[6]), "[doc =\n\" " + std::string(90, 'a') + "\"]");
}

TEST(GroupText, IsWhatUnexpectedTokenShows) {
    const test::Lexed lexed = test::lex_input("(2024 -01-01)");
    // The message uses the group's text form, with the space before the first dash and none after
    // it, and the span covers both delimiters.
    const Error error = Error::unexpected_token(lexed.tokens()[0]);
    EXPECT_EQ(error.message(), "unexpected token: (2024 -01-01)");
    EXPECT_EQ(test::covered(lexed, error), "(2024 -01-01)");
}

TEST(Covered, RunsFromTheStartSpanToTheEndSpan) {
    // The tokens are 2024, `-`, 13, `-` and 01, so index 2 is the month at bytes 7 to 9 and index
    // 4 the day at 12 to 14.
    const test::Lexed lexed = test::lex_input("2024 - 13 - 01");
    const Span month = Span::input(2);
    const Span day = Span::input(4);
    EXPECT_EQ(test::covered(lexed, Error::custom("m", month.start(), month.end())), "13");
    EXPECT_EQ(test::covered(lexed, Error::custom("m", Span::input(0), day.end())), "2024 - 13 - 01");
    EXPECT_EQ(test::covered(lexed, Error::custom("m", month)), "13");
    // A single span serves as both start and end of the error. The month's end is the empty range
    // {9, 9}, hence no text.
    EXPECT_EQ(test::covered(lexed, Error::custom("m", month.end())), "");
    // Here the start, byte 12, lies behind the end, byte 9. The helper answers with a marker
    // instead of text, as it does for the two sites, so a test can tell these apart from an empty
    // range.
    EXPECT_EQ(test::covered(lexed, Error::custom("m", day, month)), "<reversed range>");
    EXPECT_EQ(test::covered(lexed, Error::unexpected_end_of_input()), "<mixed site>");
    EXPECT_EQ(test::covered(lexed, Error::custom("m", Span::call_site())), "<call site>");
}

}  // namespace
}  // namespace kairo
