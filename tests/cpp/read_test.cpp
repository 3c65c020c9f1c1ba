// The reading helpers: which token shapes they accept, whether a rejected
// token is consumed, and the error and range that come back.
#include "kairo/helpers/read.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kairo {
namespace {

TEST(ParseNumber, ReadsDecimalDigitsIgnoringUnderscores) {
    EXPECT_EQ(*parse_number<std::int32_t>("year", "2_024"), 2024);
    EXPECT_EQ(*parse_number<std::uint8_t>("day", "007"), 7);
    EXPECT_EQ(*parse_number<std::uint8_t>("day", "255"), 255);
    EXPECT_EQ(*parse_number<std::int8_t>("hour", "127"), 127);
    EXPECT_EQ(*parse_number<std::int64_t>("timestamp", "9223372036854775807"), INT64_MAX);
    EXPECT_EQ(*parse_number<double>("timestamp", "0.25"), 0.25);
    EXPECT_EQ(*parse_number<double>("timestamp", "0.5e3"), 500.0);
    EXPECT_EQ(*parse_number<double>("timestamp", "0.5_0"), 0.5);
}

TEST(ParseNumber, RejectsWithTheTextAsWrittenAndNoSpan) {
    const char* rejected[] = {"256", "12u8", "0x7E8", "1.5", "'a'", "\"5\"", "_", "", "99999999999999999999999"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        const Result<std::uint8_t> result = parse_number<std::uint8_t>("day", text);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message(), std::string("invalid component: day was ") + text);
        EXPECT_EQ(result.error().span_start(), Span::mixed_site());
    }
    EXPECT_FALSE(parse_number<std::int32_t>("year", "2147483648"));
    EXPECT_FALSE(parse_number<std::int8_t>("hour", "128"));
    EXPECT_FALSE(parse_number<double>("timestamp", "0.5f64"));
    EXPECT_FALSE(parse_number<double>("timestamp", "0.5e"));
    EXPECT_FALSE(parse_number<double>("timestamp", "0.inf"));
}

TEST(ConsumeNumber, ReturnsTheValueWithTheLiteralsSpan) {
    const TokenStream input(std::vector<TokenTree>{TokenTree::input_literal("1_2", Span::input(0))});
    Cursor cursor(input);
    const auto number = consume_number<std::uint8_t>("day", cursor);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->value, 12);
    EXPECT_EQ(number->span, Span::input(0));
    EXPECT_TRUE(cursor.at_end());
}

TEST(ConsumeNumber, InvalidLiteralIsUnderlinedExactly) {
    const TokenStream input(std::vector<TokenTree>{TokenTree::input_literal("12u8", Span::input(0))});
    Cursor cursor(input);
    const auto number = consume_number<std::uint8_t>("day", cursor);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.error().message(), "invalid component: day was 12u8");
    EXPECT_EQ(number.error().span_start(), Span::input(0).start());
    EXPECT_EQ(number.error().span_end(), Span::input(0).end());
}

TEST(ConsumeNumber, ConsumesAnyOtherTokenAndReportsIt) {
    const TokenStream input(std::vector<TokenTree>{TokenTree::input_ident("W", Span::input(0)),
                                                   TokenTree::input_literal("1", Span::input(1))});
    Cursor cursor(input);
    const auto number = consume_number<std::uint8_t>("week", cursor);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.error().message(), "unexpected token: W");
    EXPECT_EQ(cursor.peek()->text(), "1");
    EXPECT_EQ(consume_number<std::uint8_t>("week", cursor)->value, 1);
    EXPECT_EQ(consume_number<std::uint8_t>("week", cursor).error().message(), "unexpected end of input");
}

TEST(ConsumePunct, MatchesEitherSpacingAndLeavesAMismatchInPlace) {
    const TokenStream input(std::vector<TokenTree>{TokenTree::input_punct('-', Spacing::Joint, Span::input(0)),
                                                   TokenTree::input_punct('+', Spacing::Alone, Span::input(1))});
    Cursor cursor(input);
    EXPECT_EQ(*consume_punct('-', cursor), Span::input(0));
    const auto minus = consume_punct('-', cursor);
    ASSERT_FALSE(minus);
    EXPECT_EQ(minus.error().message(), "unexpected token: +");
    EXPECT_EQ(minus.error().span_start(), Span::input(1));
    EXPECT_EQ(*consume_punct('+', cursor), Span::input(1));
    EXPECT_EQ(consume_punct('+', cursor).error().message(), "unexpected end of input");
}

TEST(ConsumeAnyIdent, MatchesOnlyTheListedSpellings) {
    const TokenStream input(std::vector<TokenTree>{TokenTree::input_ident("Utc", Span::input(0)),
                                                   TokenTree::input_ident("UTC", Span::input(1))});
    Cursor cursor(input);
    const auto rejected = consume_any_ident({"utc", "UTC"}, cursor);
    ASSERT_FALSE(rejected);
    EXPECT_EQ(rejected.error().message(), "unexpected token: Utc");
    cursor.next();
    EXPECT_EQ(*consume_any_ident({"utc", "UTC"}, cursor), Span::input(1));
    EXPECT_TRUE(cursor.at_end());
}

TEST(Cursor, ACopyGoesOnIndependently) {
    const TokenStream input(std::vector<TokenTree>{TokenTree::input_literal("1", Span::input(0)),
                                                   TokenTree::input_literal("2", Span::input(1))});
    Cursor cursor(input);
    Cursor copy = cursor;
    copy.next();
    EXPECT_EQ(cursor.peek()->text(), "1");
    EXPECT_EQ(copy.peek()->text(), "2");
}

}  // namespace
}  // namespace kairo
