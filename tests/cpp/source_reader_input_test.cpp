// A macro input built from source: its tokens, the ranges their spans
// cover, and the text form of groups that "unexpected token" shows.
#include <gtest/gtest.h>

#include <string>

#include "kairo/base/error.h"
#include "source-reader/source.h"
#include "support.h"

namespace kairo {
namespace {

using source_reader::Range;

TEST(Input, TopLevelTreesBecomeInputTokensSpannedByIndex) {
    const test::Lexed lexed = test::lex_input("year -'a \"s\" (1  2)");
    const TokenStream& tokens = lexed.tokens();
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_TRUE(tokens[0].is_ident());
    EXPECT_EQ(tokens[0].text(), "year");
    EXPECT_TRUE(tokens[1].is_punct('-'));
    EXPECT_EQ(tokens[1].spacing(), Spacing::Alone);
    EXPECT_TRUE(tokens[2].is_punct('\''));
    EXPECT_EQ(tokens[2].spacing(), Spacing::Joint);
    EXPECT_EQ(tokens[3].text(), "a");
    EXPECT_TRUE(tokens[4].is_literal());
    EXPECT_EQ(tokens[4].text(), "\"s\"");
    EXPECT_TRUE(tokens[5].is_group());
    EXPECT_EQ(tokens[5].delimiter(), Delimiter::Parenthesis);
    EXPECT_EQ(tokens[5].to_string(), "(1 2)");
    for (std::uint32_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].span(), Span::input(i));
}

TEST(Input, SpansCoverTheirTokenItsEdgesOrTheWholeInvocation) {
    const std::vector<source_reader::SourceTree> trees = source_reader::lex("ab (c d)").trees;
    const source_reader::Input input(trees, Range{100, 200});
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
    test::Lexed lexed = test::lex_input("x (y::z)");
    const test::Lexed moved = std::move(lexed);
    EXPECT_EQ(moved.tokens()[0].text(), "x");
    EXPECT_EQ(moved.tokens()[1].text(), "(y::z)");
}

TEST(GroupText, KeepsTheSourcesSpacingAsTheCompilerPrintsIt) {
    const struct {
        const char* source;
        const char* text;
    } cases[] = {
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
        // Braces keep a space inside, unless empty.
        {"{c}", "{ c }"},
        {"{ }", "{}"},
        {"(f{x}[0])", "(f{ x }[0])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const source_reader::SourceTrees lexed = source_reader::lex(c.source);
        ASSERT_FALSE(lexed.error);
        ASSERT_EQ(lexed.trees.size(), 1u);
        EXPECT_EQ(source_reader::group_text(lexed.trees[0]), c.text);
    }
}

TEST(GroupText, IsWhatUnexpectedTokenShows) {
    const test::Lexed lexed = test::lex_input("(2024 -01-01)");
    const Error error = Error::unexpected_token(lexed.tokens()[0]);
    EXPECT_EQ(error.message(), "unexpected token: (2024 -01-01)");
    EXPECT_EQ(test::covered(lexed, error), "(2024 -01-01)");
}

TEST(Covered, RunsFromTheStartSpanToTheEndSpan) {
    const test::Lexed lexed = test::lex_input("2024 - 13 - 01");
    const Span month = Span::input(2);
    const Span day = Span::input(4);
    EXPECT_EQ(test::covered(lexed, Error::custom("m", month.start(), month.end())), "13");
    EXPECT_EQ(test::covered(lexed, Error::custom("m", Span::input(0), day.end())), "2024 - 13 - 01");
    EXPECT_EQ(test::covered(lexed, Error::custom("m", month)), "13");
    EXPECT_EQ(test::covered(lexed, Error::custom("m", month.end())), "");
    EXPECT_EQ(test::covered(lexed, Error::custom("m", day, month)), "<reversed range>");
    EXPECT_EQ(test::covered(lexed, Error::unexpected_end_of_input()), "<mixed site>");
    EXPECT_EQ(test::covered(lexed, Error::custom("m", Span::call_site())), "<call site>");
}

}  // namespace
}  // namespace kairo
