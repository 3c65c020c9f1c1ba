// The reading helpers and the probes: which token shapes they accept,
// whether a rejected token is consumed, and the error and range that come
// back.
#include "kairo/helpers/read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "kairo/helpers/probe.h"

namespace kairo {
namespace {

TEST(ParseNumber, ReadsDecimalDigitsIgnoringUnderscores) {
    // Leading zeros don't change the base: "007" is plain 7. The values 255 and 127 are the
    // largest that their types hold.
    EXPECT_EQ(*parse_number<std::int32_t>("year", "2_024"), 2024);
    EXPECT_EQ(*parse_number<std::uint8_t>("day", "007"), 7);
    EXPECT_EQ(*parse_number<std::uint8_t>("day", "255"), 255);
    EXPECT_EQ(*parse_number<std::int8_t>("hour", "127"), 127);
}

TEST(ParseNumber, RejectsWithTheTextAsWrittenAndNoSpan) {
    // 256 is one past the type's maximum, and the last entry doesn't fit even in 64 bits. "_" and
    // "" contain no digit at all, which is refused rather than read as zero.
    const char* rejected[] = {"256", "12u8", "0x7E8", "1.5", "'a'", "\"5\"", "_", "", "99999999999999999999999"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        const Result<std::uint8_t> result = parse_number<std::uint8_t>("day", text);
        // An assertion, because the lines below read the error, which exists only on failure.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message(), std::string("invalid component: day was ") + text);
        // The function sees text and no token, so it has no input span to give. consume_number
        // supplies the literal's span, as a later test checks.
        EXPECT_EQ(result.error().span_start(), Span::mixed_site());
    }
    // One past the largest value of each signed type.
    EXPECT_FALSE(parse_number<std::int32_t>("year", "2147483648"));
    EXPECT_FALSE(parse_number<std::int8_t>("hour", "128"));
}

TEST(ParseDecimal, ReadsDigitsUpToTheBound) {
    constexpr auto int64_max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    struct Case {
        const char* text;
        std::uint64_t max;
        std::optional<std::uint64_t> expected;
    };
    // The bound is inclusive, so "0" passes with a maximum of 0 and "1" doesn't.
    // 18446744073709551616 is 2^64, which would wrap to 0 in 64-bit arithmetic, so overflow has to
    // be noticed before the comparison with the bound.
    const Case cases[] = {
        {"9223372036854775807", int64_max, int64_max},
        {"9_223_372_036_854_775_807", int64_max, int64_max},
        {"9223372036854775808", int64_max, std::nullopt},
        {"18446744073709551615", UINT64_MAX, UINT64_MAX},
        {"18446744073709551616", UINT64_MAX, std::nullopt},
        {"0", 0, 0},
        {"1", 0, std::nullopt},
        {"_", 255, std::nullopt},
        {"", 255, std::nullopt},
        {"1e3", 255, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_decimal(c.text, c.max), c.expected) << c.text;
}

// Exactly the first nine digits, underscores passed over; any other
// character anywhere refuses the whole fraction.
TEST(ParseFraction, TakesTheFirstNineDigitsOfAnAllDigitFraction) {
    struct Case {
        const char* fraction;
        std::optional<std::uint32_t> expected;
    };
    // Short fractions are scaled to nine places, so "5" becomes 500,000,000, and an empty one is
    // 0. Longer ones are cut and not rounded: ten nines stay 999,999,999. "000000000e3" is refused
    // although its first nine characters are digits, so the check must go on past the ninth.
    const Case cases[] = {
        {"", 0},
        {"5", 500'000'000},
        {"000_000_001", 1},
        {"999999999", 999'999'999},
        {"9999999999", 999'999'999},
        {"1234567891234", 123'456'789},
        {"5e3", std::nullopt},
        {"000000000e3", std::nullopt},
        {"1234567891e-5", std::nullopt},
        {"000000000u8", std::nullopt},
        {"5.5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_fraction(c.fraction), c.expected) << c.fraction;
}

// The nearest double, ties to even, whatever the digits: the compiler reads
// each expected literal with the same correct rounding.
TEST(ReadFraction, ReadsTheNearestDouble) {
    struct Case {
        const char* fraction;
        double expected;
    };
    // Twenty nines stand for 1 - 10^-20, which is nearer to 1 than to the double below it, 1 -
    // 2^-53. A caller must therefore expect 1.0 from a fraction, although the written value is
    // less than one.
    const Case cases[] = {
        {"25", 0.25},
        {"5_0", 0.5},
        {"1", 0.1},
        {"1000000000000000055511151231257827", 0.1000000000000000055511151231257827},
        {"12345678901234567890123456789", 0.12345678901234567890123456789},
        {"99999999999999999999", 1.0},
        // 1 - 2^-54, halfway between the double below 1 and 1: to the even
        // one, and below it by the last of many digits.
        {"999999999999999944488848768742172978818416595458984375", 1.0},
        {"999999999999999944488848768742172978818416595458984374", std::nextafter(1.0, 0.0)},
        // 0.5 + 2^-54, halfway between 0.5 and the double above it.
        {"500000000000000055511151231257827021181583404541015625", 0.5},
        {"500000000000000055511151231257827021181583404541015626", std::nextafter(0.5, 1.0)},
        {"0000000015", 0.0000000015},
        {"0000000005", 0.0000000005},
        {"1234567895", 0.1234567895},
        {"000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 1e-96},
    };
    // Exact equality is intended: a result one double away from the nearest must fail.
    for (const Case& c : cases) EXPECT_EQ(read_fraction(c.fraction), c.expected) << c.fraction;
}

TEST(ConsumeNumber, ReturnsTheValueWithTheLiteralsSpan) {
    const TokenStream input{TokenTree::input_literal("1_2", Span::input(0))};
    Cursor cursor(input);
    const auto number = consume_number<std::uint8_t>("day", cursor);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->value, 12);
    // The value comes back with the span of its token, so that a caller can underline the literal
    // if a later check refuses it.
    EXPECT_EQ(number->span, Span::input(0));
    EXPECT_TRUE(cursor.at_end());
}

TEST(ConsumeNumber, InvalidLiteralIsUnderlinedExactly) {
    // The suffix makes the literal invalid as a number, though it is still a literal token. It
    // therefore gives an invalid component error, not an unexpected token.
    const TokenStream input{TokenTree::input_literal("12u8", Span::input(0))};
    Cursor cursor(input);
    const auto number = consume_number<std::uint8_t>("day", cursor);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.error().message(), "invalid component: day was 12u8");
    // The error's range runs from the start to the end of the one literal.
    EXPECT_EQ(number.error().span_start(), Span::input(0).start());
    EXPECT_EQ(number.error().span_end(), Span::input(0).end());
}

TEST(ConsumeNumber, ConsumesAnyOtherTokenAndReportsIt) {
    const TokenStream input{TokenTree::input_ident("W", Span::input(0)), TokenTree::input_literal("1", Span::input(1))};
    Cursor cursor(input);
    const auto number = consume_number<std::uint8_t>("week", cursor);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.error().message(), "unexpected token: W");
    // The rejected W is already consumed, so the next call reads the 1. Code that needs the token
    // after a failure must peek or copy the cursor first.
    EXPECT_EQ(cursor.peek()->text(), "1");
    EXPECT_EQ(consume_number<std::uint8_t>("week", cursor)->value, 1);
    // The third call finds nothing left and reports the end of input instead of a token.
    EXPECT_EQ(consume_number<std::uint8_t>("week", cursor).error().message(), "unexpected end of input");
}

TEST(ConsumePunct, MatchesEitherSpacingAndLeavesAMismatchInPlace) {
    // One Joint and one Alone token, so that both spacings are matched below.
    const TokenStream input{TokenTree::input_punct('-', Spacing::Joint, Span::input(0)),
                            TokenTree::input_punct('+', Spacing::Alone, Span::input(1))};
    Cursor cursor(input);
    EXPECT_EQ(*consume_punct('-', cursor), Span::input(0));
    // The cursor now stands at the plus, which doesn't match. Unlike consume_number, this leaves
    // the token there, so the later call for '+' still succeeds.
    const auto minus = consume_punct('-', cursor);
    ASSERT_FALSE(minus);
    EXPECT_EQ(minus.error().message(), "unexpected token: +");
    EXPECT_EQ(minus.error().span_start(), Span::input(1));
    EXPECT_EQ(*consume_punct('+', cursor), Span::input(1));
    EXPECT_EQ(consume_punct('+', cursor).error().message(), "unexpected end of input");
}

TEST(ProbeIdent, TakesOnlyTheListedSpellingsAndLeavesAMissInPlace) {
    // The two tokens differ only in case, and just the second is a listed spelling.
    const TokenStream input{TokenTree::input_ident("Utc", Span::input(0)),
                            TokenTree::input_ident("UTC", Span::input(1))};
    Cursor cursor(input);
    // A miss is a null pointer and not an error, so a caller can go on to try another form at the
    // same token.
    EXPECT_EQ(probe_ident({"utc", "UTC"}, cursor), nullptr);
    EXPECT_EQ(cursor.peek()->text(), "Utc");
    // The probe didn't move past the miss, so the test steps over it by hand.
    cursor.next();
    // The result points into the token stream itself, so it is valid only as long as the stream
    // is.
    EXPECT_EQ(probe_ident({"utc", "UTC"}, cursor), &input[1]);
    EXPECT_TRUE(cursor.at_end());
    // At the end of input the probe also answers null.
    EXPECT_EQ(probe_ident({"utc", "UTC"}, cursor), nullptr);
}

TEST(Cursor, ACopyGoesOnIndependently) {
    const TokenStream input{TokenTree::input_literal("1", Span::input(0)),
                            TokenTree::input_literal("2", Span::input(1))};
    Cursor cursor(input);
    // A copy has its own position over the same tokens, which allows looking ahead without moving
    // the original.
    Cursor copy = cursor;
    copy.next();
    EXPECT_EQ(cursor.peek()->text(), "1");
    EXPECT_EQ(copy.peek()->text(), "2");
}

}  // namespace
}  // namespace kairo
