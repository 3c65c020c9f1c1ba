// The description lexer: which token each byte becomes under each version,
// the byte ranges of tokens, and the look-ahead that never takes an error.
#include "kairo/format_description/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fd_stream.h"

namespace kairo::format_description::lexer {
namespace {

using namespace kairo::test;

std::string describe(const Token& token) {
    const std::string text(token.text.value);
    switch (token.kind) {
    case TokenKind::Literal: return "lit'" + text + "'";
    case TokenKind::OpeningBracket: return "[";
    case TokenKind::ClosingBracket: return "]";
    case TokenKind::Whitespace: return "ws'" + text + "'";
    case TokenKind::NotWhitespace: return "part'" + text + "'";
    case TokenKind::End: break;
    }
    return "end";
}

// Every token up to the end, or up to and with the first error.
std::vector<std::string> lex_all(FormatDescriptionVersion version, std::string_view bytes) {
    Lexed tokens = lex(version, bytes, literal_span);
    std::vector<std::string> out;
    for (;;) {
        const Next next = tokens.next();
        if (!next) {
            out.push_back(describe_error(next.error()));
            return out;
        }
        if (next->kind == TokenKind::End) return out;
        out.push_back(describe(*next));
    }
}

TEST(DescriptionLexer, TextOutsideBracketsIsLiteralAndInsideIsComponentParts) {
    expect_cases(
        {
            {v2, "", {}},
            {v2, "[day]", {"[", "part'day'", "]"}},
            {v2, "[hour  repr:12]", {"[", "part'hour'", "ws'  '", "part'repr:12'", "]"}},
            {v2, "a[ day ]b", {"lit'a'", "[", "ws' '", "part'day'", "ws' '", "]", "lit'b'"}},
            {v2, "[\t\n\f\r ]", {"[", "ws'\t\n\f\r '", "]"}},
            // Vertical tab and no-break space are not whitespace.
            {v2, "[a\vb \v]", {"[", "part'a\vb'", "ws' '", "part'\v'", "]"}},
            {v2, "[a\u00A0b]", {"[", "part'a\u00A0b'", "]"}},
            {v2, "x \t", {"lit'x \t'"}},
            // A closing bracket with none open is literal text.
            {v1, "]", {"lit']'"}},
            {v2, "a]b", {"lit'a]b'"}},
            {v3, "[a]]", {"[", "part'a'", "]", "lit']'"}},
            {v2, "[[a]]x", {"[", "[", "part'a'", "]", "]", "lit'x'"}},
            {v2, "[a[b]c]", {"[", "part'a'", "[", "part'b'", "]", "part'c'", "]"}},
            // Literal text need not be UTF-8.
            {v1, "\xFF[day]", {"lit'\xFF'", "[", "part'day'", "]"}},
        },
        lex_all);
}

TEST(DescriptionLexer, BackslashEscapesFromV2On) {
    expect_cases(
        {
            {v2, "a\\[b", {"lit'a'", "lit'['", "lit'b'"}},
            {v3, "\\\\\\]", {"lit'\\'", "lit']'"}},
            {v2, "[a\\]b]", {"[", "part'a'", "part']'", "part'b'", "]"}},
            {v2, "[\\[\\\\]", {"[", "part'['", "part'\\'", "]"}},
            {v1, "a\\[b]", {"lit'a\\'", "[", "part'b'", "]"}},
            {v1, "\\\\", {"lit'\\\\'"}},
            // Inside brackets a backslash ends a run even in v1.
            {v1, "[a\\b]", {"[", "part'a'", "part'\\b'", "]"}},
            {v2, "ab\\", {"lit'ab'", "error: unexpected end of input"}},
            {v2, "[\\", {"[", "error: unexpected end of input"}},
            {v2, "\\a", {"error: invalid escape sequence"}},
            {v3, "[a\\n]", {"[", "part'a'", "error: invalid escape sequence"}},
        },
        lex_all);
}

TEST(DescriptionLexer, V1DoubleBracketLeavesTheDepthAlone) {
    expect_cases(
        {
            // At depth 0 the pair is two openings and the text after it stays
            // literal; the closing brackets are literal too.
            {v1, "[[a]]x", {"[", "[", "lit'a]]x'"}},
            {v1, "[a][[x", {"[", "part'a'", "]", "[", "[", "lit'x'"}},
            // Inside a component `[` always opens, so here the first `[`
            // opens the nested description and the second a component in it.
            {v1, "[optional [[day]]]", {"[", "part'optional'", "ws' '", "[", "[", "part'day'", "]", "]", "]"}},
            {v1,
             "[a [b] [[c]]]",
             {"[", "part'a'", "ws' '", "[", "part'b'", "]", "ws' '", "[", "[", "part'c'", "]", "]", "]"}},
            {v1, "[ [[x]y", {"[", "ws' '", "[", "[", "part'x'", "]", "part'y'"}},
            // Inside a nested description the pair is an escape again: two
            // closings end the nested description and its component, and
            // the text after them is literal.
            {v1, "[optional [[[]] x", {"[", "part'optional'", "ws' '", "[", "[", "[", "]", "]", "lit' x'"}},
            {v1,
             "[optional [a[[b]] c",
             {"[", "part'optional'", "ws' '", "[", "part'a'", "[", "[", "part'b'", "]", "]", "lit' c'"}},
            // Also after a component inside it has closed.
            {v1,
             "[optional [[x] [[y]]]",
             {"[", "part'optional'", "ws' '", "[", "[", "part'x'", "]", "ws' '", "[", "[", "part'y'", "]", "]",
              "lit']'"}},
            {v2, "[optional [[[]] x", {"[", "part'optional'", "ws' '", "[", "[", "[", "]", "]", "ws' '", "part'x'"}},
        },
        lex_all);
}

TEST(DescriptionLexer, ComponentRunsMustBeUtf8) {
    expect_cases(
        {
            {v1, "[\xFF]", {"[", "error: components must be valid UTF-8"}},
            {v2, "[day \xC3]", {"[", "part'day'", "ws' '", "error: components must be valid UTF-8"}},
            {v2, "[\xC3\xA9t\xC3\xA9]", {"[", "part'\xC3\xA9t\xC3\xA9'", "]"}},
        },
        lex_all);
}

TEST(DescriptionLexer, TokensSpanTheirFirstToLastByte) {
    Lexed tokens = lex(v2, "ab[c  \\]]", literal_span);
    const std::pair<std::uint32_t, std::uint32_t> expected[] = {{0, 1}, {2, 2}, {3, 3}, {4, 5}, {6, 7}, {8, 8}};
    for (const auto& [start, end] : expected) {
        const Next item = tokens.next();
        ASSERT_TRUE(item && item->kind != TokenKind::End);
        const Range span = item->text.range;
        EXPECT_EQ(span.start.byte, start);
        EXPECT_EQ(span.end.byte, end);
        EXPECT_EQ(span.start.host_span, literal_span);
    }
    const Next end = tokens.next();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->kind, TokenKind::End);
    // The end stays the end.
    EXPECT_EQ(tokens.next()->kind, TokenKind::End);

    Lexed pair = lex(v1, "[[", literal_span);
    EXPECT_EQ(pair.next_if_opening_bracket()->byte, 0u);
    EXPECT_EQ(pair.next_if_opening_bracket()->byte, 1u);
}

TEST(Lexed, ConditionalOperationsTakeOnlyTheAskedKind) {
    Lexed tokens = lex(v2, "[ a]", literal_span);
    EXPECT_FALSE(tokens.next_if_closing_bracket());
    EXPECT_EQ(tokens.next_if_opening_bracket()->byte, 0u);
    EXPECT_FALSE(tokens.next_if_not_whitespace());
    EXPECT_FALSE(tokens.next_if_opening_bracket());
    const auto space = tokens.next_if_whitespace();
    ASSERT_TRUE(space);
    EXPECT_EQ(space->value, " ");
    EXPECT_EQ(space->range.start.byte, 1u);
    EXPECT_FALSE(tokens.peek_closing_bracket());
    EXPECT_FALSE(tokens.next_if_whitespace());
    EXPECT_EQ(tokens.next_if_not_whitespace()->value, "a");
    EXPECT_EQ(tokens.peek_closing_bracket()->byte, 3u);
    EXPECT_EQ(tokens.peek_closing_bracket()->byte, 3u);
    EXPECT_EQ(tokens.next_if_closing_bracket()->byte, 3u);
    EXPECT_FALSE(tokens.peek_closing_bracket());
    EXPECT_FALSE(tokens.next_if_whitespace());
    const Next end = tokens.next();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->kind, TokenKind::End);
}

TEST(Lexed, AnErrorStaysInPlace) {
    Lexed tokens = lex(v2, "[\\a]", literal_span);
    ASSERT_TRUE(tokens.next_if_opening_bracket());
    EXPECT_FALSE(tokens.next_if_whitespace());
    EXPECT_FALSE(tokens.next_if_not_whitespace());
    EXPECT_FALSE(tokens.next_if_opening_bracket());
    EXPECT_FALSE(tokens.next_if_closing_bracket());
    EXPECT_FALSE(tokens.peek_closing_bracket());
    ASSERT_FALSE(tokens.peek());
    EXPECT_EQ(tokens.peek().error().message(), "invalid escape sequence");
    const Next first = tokens.next();
    ASSERT_FALSE(first);
    const Next again = tokens.next();
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().message(), "invalid escape sequence");
}

}  // namespace
}  // namespace kairo::format_description::lexer
