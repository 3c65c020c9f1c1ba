// The compile-error output: its eight trees, their spans, and the messages.
#include "kairo/base/error.h"

#include <gtest/gtest.h>

#include <string>

namespace kairo {
namespace {

// Builds errors through the Error factories and checks two outputs: the token stream from
// to_compile_error() and the text from message(). The stream tests go through
// expect_compile_error, which compares the first seven trees with a table of ExpectedTree rows and
// then looks inside the closing group, so a test supplies only the error, its message and the two
// expected spans. The message tests call message() directly and also check that replacing the
// spans leaves the text alone.
struct ExpectedTree {
    TokenTree::Kind kind;
    std::string text;  // identifier text or punct char
    // Compared for punctuation only, so the identifier rows leave the default.
    Spacing spacing = Spacing::Alone;
};

// Checks the eight trees of `::core::compile_error!("message")` and where
// each one points.
void expect_compile_error(const Error& error, const std::string& message, Span start, Span end) {
    const TokenStream out = error.to_compile_error();
    const ExpectedTree head[] = {
        {TokenTree::Kind::Punct, ":", Spacing::Joint},
        {TokenTree::Kind::Punct, ":", Spacing::Alone},
        {TokenTree::Kind::Ident, "core"},
        {TokenTree::Kind::Punct, ":", Spacing::Joint},
        {TokenTree::Kind::Punct, ":", Spacing::Alone},
        {TokenTree::Kind::Ident, "compile_error"},
        {TokenTree::Kind::Punct, "!", Spacing::Alone},
    };
    // The fixed indexes below, up to out[7], rely on this size. A failed ASSERT leaves this helper
    // only; the calling test goes on.
    ASSERT_EQ(out.size(), 8u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].kind(), head[i].kind);
        // All seven head trees carry the start span, while the group and the literal in it carry
        // the end span, so the stream as a whole marks out the range.
        EXPECT_EQ(out[i].span(), start);
        if (out[i].is_punct()) {
            EXPECT_EQ(std::string(1, out[i].as_char()), head[i].text);
            EXPECT_EQ(out[i].spacing(), head[i].spacing);
        } else {
            EXPECT_EQ(out[i].text(), head[i].text);
        }
    }
    const TokenTree& group = out[7];
    ASSERT_TRUE(group.is_group());
    EXPECT_EQ(group.delimiter(), Delimiter::Parenthesis);
    EXPECT_EQ(group.span(), end);
    ASSERT_EQ(group.stream().size(), 1u);
    const TokenTree& literal = group.stream()[0];
    EXPECT_EQ(literal.literal_kind(), LiteralKind::String);
    EXPECT_EQ(literal.value(), message);
    EXPECT_EQ(literal.span(), end);
}

TEST(CompileError, ErrorWithoutPositionPointsAtTheMixedSite) {
    expect_compile_error(Error::unexpected_end_of_input(), "unexpected end of input", Span::mixed_site(),
                         Span::mixed_site());
}

TEST(CompileError, UnexpectedTokenPointsAtTheToken) {
    const TokenTree comma = TokenTree::input_punct(',', Spacing::Alone, Span::input(5));
    // The token's one span has to serve as both start and end.
    expect_compile_error(Error::unexpected_token(comma), "unexpected token: ,", Span::input(5), Span::input(5));
}

TEST(CompileError, RangeRunsFromTheStartSpanToTheEndSpan) {
    // The two ends differ here, so an implementation that swapped them or used one for both would
    // fail.
    const Error error = Error::invalid_component("year", "-10000", Span::input(0), Span::input(1).end());
    expect_compile_error(error, "invalid component: year was -10000", Span::input(0), Span::input(1).end());
}

TEST(CompileError, StartWithoutEndUnderlinesTheStartOnly) {
    // No end span is passed, so the start span is expected on the group and the literal too.
    const Error error = Error::custom("timestamp is too large", Span::input(2));
    expect_compile_error(error, "timestamp is too large", Span::input(2), Span::input(2));
}

TEST(CompileError, MessageKeepsQuotesAndBackslashesVerbatim) {
    // The host's string constructor escapes them; the message itself is raw.
    const Error error = Error::invalid_component("second", R"(a"b\c)");
    // The raw literal holds the five characters a, quote, b, backslash, c, and the same five are
    // expected in the literal's value.
    expect_compile_error(error, R"(invalid component: second was a"b\c)", Span::mixed_site(), Span::mixed_site());
}

TEST(ErrorMessage, EachVariantDisplaysItsText) {
    // The message must repeat this text as given, inner spaces included, after its prefix.
    const TokenTree group = TokenTree::input_group(Delimiter::Parenthesis, "(2024 - 01 - 01)", Span::input(0));
    const struct {
        Error error;
        const char* message;
    } cases[] = {
        {Error::missing_component("sign"), "missing component: sign"},
        {Error::invalid_component("day", "29"), "invalid component: day was 29"},
        {Error::expected_string(), "expected string literal"},
        {Error::unexpected_token(group), "unexpected token: (2024 - 01 - 01)"},
        {Error::unexpected_end_of_input(), "unexpected end of input"},
        {Error::byte_string_not_permitted(), "byte strings are not permitted"},
        {Error::custom("expected `=`"), "expected `=`"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.message(), c.message);
}

TEST(ErrorMessage, WithSpansMovesTheRangeAndKeepsTheMessage) {
    // The error is built without spans, so the range checked below can come only from with_spans.
    const Error error =
        Error::invalid_component("year", "2024i32").with_spans(Span::input(3).start(), Span::input(3).end());
    EXPECT_EQ(error.message(), "invalid component: year was 2024i32");
    EXPECT_EQ(error.span_start(), Span::input(3).start());
    EXPECT_EQ(error.span_end(), Span::input(3).end());
}

}  // namespace
}  // namespace kairo
