// The reading helpers and the probes: which token shapes they accept,
// whether a rejected token is consumed, and the error and range that come
// back.
#include "kairo/helpers/read.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "kairo/helpers/probe.h"

namespace kairo {
namespace {

TEST(ParseNumber, ReadsDecimalDigitsIgnoringUnderscores) {
    EXPECT_EQ(*parse_number<std::int32_t>("year", "2_024"), 2024);
    EXPECT_EQ(*parse_number<std::uint8_t>("day", "007"), 7);
    EXPECT_EQ(*parse_number<std::uint8_t>("day", "255"), 255);
    EXPECT_EQ(*parse_number<std::int8_t>("hour", "127"), 127);
    EXPECT_EQ(*parse_number<std::int64_t>("timestamp", "9223372036854775807"), INT64_MAX);
}

// The nearest double, ties to even, whatever the digits: the compiler reads
// each expected literal with the same correct rounding.
TEST(ParseNumber, ReadsAFloatAsTheNearestDouble) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"0.25", 0.25},
        {"0.5_0", 0.5},
        {"0.5e3", 0.5e3},
        {"0.5E+3", 0.5e3},
        {"0.5e-3", 0.5e-3},
        {"12.5e-1", 1.25},
        {"5.", 5.0},
        {"0.e7", 0.0},
        {"0.1", 0.1},
        {"0.1000000000000000055511151231257827", 0.1000000000000000055511151231257827},
        {"0.12345678901234567890123456789", 0.12345678901234567890123456789},
        {"0.99999999999999999999", 0.99999999999999999999},
        // 1 + 2^-53, halfway between 1 and the next double: to the even one,
        // and above it by the last of many digits.
        {"1.00000000000000011102230246251565404236316680908203125", 1.0},
        {"1.00000000000000011102230246251565404236316680908203126", 1.0000000000000002},
        {"1.00000000000000033306690738754696212708950042724609375", 1.0000000000000004},
        {"0.0000000015", 0.0000000015},
        {"0.0000000005", 0.0000000005},
        {"0.1234567895", 0.1234567895},
        {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 1e-96},
        {"0.1e-310", 0.1e-310},
        {"0.49406564584124654e-323", 4.9406564584124654e-324},
        {"0.1e-400", 0.0},
        {"0.1e-99999999999999999999", 0.0},
        {"0.1e310", std::numeric_limits<double>::infinity()},
        {"0.1e99999999999999999999", std::numeric_limits<double>::infinity()},
        {"0.0000000001e310", 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<double> value = parse_number<double>("timestamp", c.text);
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, c.expected);
    }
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

TEST(ProbeIdent, TakesOnlyTheListedSpellingsAndLeavesAMissInPlace) {
    const TokenStream input(std::vector<TokenTree>{TokenTree::input_ident("Utc", Span::input(0)),
                                                   TokenTree::input_ident("UTC", Span::input(1))});
    Cursor cursor(input);
    EXPECT_EQ(probe_ident({"utc", "UTC"}, cursor), std::nullopt);
    EXPECT_EQ(cursor.peek()->text(), "Utc");
    cursor.next();
    EXPECT_EQ(probe_ident({"utc", "UTC"}, cursor), Span::input(1));
    EXPECT_TRUE(cursor.at_end());
    EXPECT_EQ(probe_ident({"utc", "UTC"}, cursor), std::nullopt);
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
