// timestamp!: a UTC date-time or a number of seconds, the sign convention,
// the carry of a fraction that rounds up to a whole second, the range checks
// and what each failure reports.
#include "kairo/literals/timestamp.h"

#include <gtest/gtest.h>

#include "literal_support.h"

namespace kairo {
namespace {

using test::Accepted;
using test::Rejected;

TEST(TimestampParse, NumbersAndDateTimes) {
    struct Case {
        const char* input;
        timestamp::Timestamp expected;
    };
    const Case cases[] = {
        {"0", {0, 0}},
        {"1_700_000_000", {1'700'000'000, 0}},
        {"1.5", {1, 500'000'000}},
        {"1.000000001", {1, 1}},
        {"1.2_5", {1, 250'000'000}},
        {"1.", {1, 0}},
        {"-1", {-1, 0}},
        {"-1.0", {-1, 0}},
        {"-1.25", {-2, 750'000'000}},
        {"-0.5", {-1, 500'000'000}},
        // Ten fraction digits that round up to a whole second carry into it.
        {"1.9999999999", {2, 0}},
        {"-1.9999999999", {-2, 0}},
        {"1.99999999999999999999", {2, 0}},
        {"1.0000000004", {1, 0}},
        {"1.0000000005", {1, 1}},
        // The fraction is the nearest double, scaled and then rounded: a half
        // at the tenth digit goes either way, and digits past the
        // seventeenth still move the nearest double.
        {"1.0000000015", {1, 2}},
        {"1.0000000025", {1, 3}},
        {"-1.0000000015", {-2, 999'999'998}},
        {"-0.0000000005", {-1, 999'999'999}},
        {"0.4999999995", {0, 500'000'000}},
        {"0.9999999995", {1, 0}},
        {"0.99999999949999999999", {1, 0}},
        {"0.12345678949999999999", {0, 123'456'790}},
        {"0.123456789123456789123", {0, 123'456'789}},
        {"1.00000000050000000000000000001", {1, 1}},
        {"0.000_000_000_5", {0, 1}},
        {"253_402_300_799.999999999", {253'402'300'799, 999'999'999}},
        {"-377_705_116_800", {-377'705'116'800, 0}},
        {"-377_705_116_800.0", {-377'705'116'800, 0}},
        {"2024-01-15 13:45:30", {1'705'326'330, 0}},
        {"+2024-01-15 13:45:30", {1'705'326'330, 0}},
        {"1970-01-01 0:00", {0, 0}},
        {"1969-12-31 23:59:59.25", {-1, 250'000'000}},
        {"-9999-01-01 0:00", {-377'705'116'800, 0}},
        {"9999-12-31 23:59:59.999999999", {253'402'300'799, 999'999'999}},
    };
    for (const Case& c : cases) {
        test::expect_parsed(&timestamp::parse, c.input, c.expected);
    }
}

TEST(TimestampMacro, EmitsSecondsAndNanosecondsWithoutATrailingComma) {
    const Accepted cases[] = {
        {"-1.25", "const { unsafe { ::kairo::Timestamp::__new_unchecked(-2, 750000000) } }"},
        {"2024-01-15 13:45:30", "const { unsafe { ::kairo::Timestamp::__new_unchecked(1705326330, 0) } }"},
    };
    for (const Accepted& c : cases) test::expect_accepted("timestamp", c);
}

TEST(TimestampMacro, RejectsWithTheMessageAndRangeOfEachFailure) {
    const Rejected cases[] = {
        // The range, from the minus sign or the literal to the literal.
        {"253_402_300_800", "timestamp is too large", "253_402_300_800"},
        {"253_402_300_799.9999999999", "timestamp is too large", "253_402_300_799.9999999999"},
        {"9223372036854775807.9999999999", "timestamp is too large", "9223372036854775807.9999999999"},
        {"-377_705_116_800.5", "timestamp is too small", "-377_705_116_800.5"},
        {"-377_705_116_801", "timestamp is too small", "-377_705_116_801"},
        {"-9223372036854775807.5", "timestamp is too small", "-9223372036854775807.5"},
        // A number that does not read, shown as written under its literal:
        // an exponent, with a fraction or without, a suffix, too many digits.
        {"1e3", "invalid component: timestamp was 1e3", "1e3"},
        {"1.5e3", "invalid component: timestamp was 1.5e3", "1.5e3"},
        {"1.0e9", "invalid component: timestamp was 1.0e9", "1.0e9"},
        {"1.5e-3", "invalid component: timestamp was 1.5e-3", "1.5e-3"},
        {"1.5E3", "invalid component: timestamp was 1.5E3", "1.5E3"},
        {"1.1234567891e-5", "invalid component: timestamp was 1.1234567891e-5", "1.1234567891e-5"},
        {"-1.5e3", "invalid component: timestamp was 1.5e3", "1.5e3"},
        {"1700000000i64", "invalid component: timestamp was 1700000000i64", "1700000000i64"},
        {"1.5f64", "invalid component: timestamp was 1.5f64", "1.5f64"},
        {"1.0_f64", "invalid component: timestamp was 1.0_f64", "1.0_f64"},
        {"1_000.000_000_000_1x", "invalid component: timestamp was 1_000.000_000_000_1x", "1_000.000_000_000_1x"},
        {"9223372036854775807", "timestamp is too large", "9223372036854775807"},
        {"9223372036854775808", "invalid component: timestamp was 9223372036854775808", "9223372036854775808"},
        {"\"1\"", "invalid component: timestamp was \"1\"", "\"1\""},
        {"\"1.5\"", "invalid component: timestamp was \"1.5\"", "\"1.5\""},
        // Tokens of the wrong kind, and an early end.
        {"+5", "unexpected token: +", "+"},
        {"- -5", "unexpected token: -", "-"},
        {"x", "unexpected token: x", "x"},
        {"-", "unexpected end of input", "timestamp!(-)"},
        {"", "unexpected end of input", "timestamp!()"},
        // What begins as a date, a literal and then `-`, is a date-time,
        // and reports the date-time's own error.
        {"2024-13-01 0:00", "invalid component: month was 13", "13"},
        {"2024-01-15 25:00", "invalid component: hour was 25", "25"},
        {"2024-02-30 0:00", "invalid component: day was 30", "30"},
        {"-2024-13-01 0:00", "invalid component: month was 13", "13"},
        {"2024-01-15", "unexpected end of input", "timestamp!(2024-01-15)"},
        {"2024-01-15 13:45:30 UTC", "unexpected token: UTC", "UTC"},
        {"\"1\"-01-01 0:00", "invalid component: year was \"1\"", "\"1\""},
        // Anything else is a number.
        {"5 5", "unexpected token: 5", "5"},
    };
    for (const Rejected& c : cases) test::expect_rejected("timestamp", c);
}

}  // namespace
}  // namespace kairo
