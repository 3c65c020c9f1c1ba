// time!: both clocks, seconds with a fraction read digit by digit, every
// check with its message and underline, and what the parser leaves behind.
#include "kairo/literals/time.h"

#include <gtest/gtest.h>

#include "literal_support.h"

namespace kairo {
namespace {

using test::Accepted;
using test::Rejected;

// Rows go straight to the parser, so a failure here concerns reading and clock conversion, not the
// emitted code. On the 12-hour clock 12 is the special hour: 12 am becomes 0 and 12 pm stays 12,
// while 1 pm becomes 13. Without a period the hour is taken as written, so 0:30 is valid.
TEST(TimeParse, ResolvesTheClockAndReadsTheFractionExactly) {
    struct Case {
        const char* input;
        // The fields are hour, minute, second and nanosecond. Minute and second are zero when the
        // input leaves them out, as "1 pm" does.
        time::Time expected;
    };
    // Each fraction digit counts by its place, with underscores skipped: in "1_0.000_5" the whole
    // part is 10 and the digits 0005 give 5 * 100'000 = 500'000 nanoseconds.
    const Case cases[] = {
        {"12 am", {0, 0, 0, 0}},
        {"12 pm", {12, 0, 0, 0}},
        {"12:00:00 am", {0, 0, 0, 0}},
        {"12:30 AM", {0, 30, 0, 0}},
        {"1 pm", {13, 0, 0, 0}},
        {"1 PM", {13, 0, 0, 0}},
        {"11 am", {11, 0, 0, 0}},
        {"11:59:59.999999999 pm", {23, 59, 59, 999'999'999}},
        {"12:59:59 pm", {12, 59, 59, 0}},
        {"0:30", {0, 30, 0, 0}},
        {"23:59:59", {23, 59, 59, 0}},
        {"0:00:0.5", {0, 0, 0, 500'000'000}},
        {"0:00:0.25", {0, 0, 0, 250'000'000}},
        {"0:00:1_0.000_5", {0, 0, 10, 500'000}},
        // Digits after the ninth are dropped, not rounded.
        {"0:00:0.1234567899", {0, 0, 0, 123'456'789}},
        {"0:00:0.999999999_9", {0, 0, 0, 999'999'999}},
        {"0:00:0.000000001", {0, 0, 0, 1}},
        {"0:00:5.", {0, 0, 5, 0}},
        {"0_1:0_2:0_3", {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        test::expect_parsed(&time::parse, c.input, c.expected);
    }
}

// The parser stops in front of a token it can't use instead of failing, which lets a caller read
// on from there. Only am, pm, AM and PM count as periods, so the mixed-case "Am" is left. The
// macro turns the same leftover into an error, as the "12:30 Am" row of the rejection test shows.
TEST(TimeParse, LeavesWhatIsNotAPeriod) {
    const struct {
        const char* input;
        // Only the first remaining token is named: "1 pm +1" leaves both + and 1, and the row
        // expects "+".
        const char* left;
    } cases[] = {{"12:30 Am", "Am"}, {"12:30 x", "x"}, {"12:30:00 12", "12"}, {"1 pm +1", "+"}};
    for (const auto& c : cases) test::expect_left(&time::parse, c.input, c.left);
}

// The hour is converted before emission, so 1 pm is written as 13, and .25 becomes 250000000
// nanoseconds. The comma after the last argument is part of the expected text.
TEST(TimeMacro, EmitsTheUncheckedConstructor) {
    test::expect_accepted(
        "time", Accepted{"1:30:15.25 pm",
                         "const { unsafe { ::kairo::Time::__from_hms_nanos_unchecked(13, 30, 15, 250000000,) } }"});
}

// A row holds the input, the message and the source text the error underlines. Message and
// underline can differ: the seconds literal 1_0u8 is reported as 10u8 but underlined with its
// underscore, while the hour 1_2u8 keeps its underscore in both. When the input ends early there
// is no token to point at, so the whole invocation is underlined.
TEST(TimeMacro, RejectsEachBadComponentOverItsOwnTokens) {
    const Rejected cases[] = {
        // The hour, up to the period when one is written.
        {"0 am", "invalid component: hour was 0", "0 am"},
        {"0:30 pm", "invalid component: hour was 0", "0:30 pm"},
        // With a period the hour is on the 12-hour clock, and shown as written.
        {"13 pm", "invalid component: hour was 13", "13 pm"},
        {"13 am", "invalid component: hour was 13", "13 am"},
        {"23:59 am", "invalid component: hour was 23", "23:59 am"},
        {"13:00:00 PM", "invalid component: hour was 13", "13:00:00 PM"},
        {"250 pm", "invalid component: hour was 250", "250 pm"},
        {"24:00", "invalid component: hour was 24", "24"},
        {"24:00 am", "invalid component: hour was 24", "24:00 am"},
        {"256:00", "invalid component: hour was 256", "256"},
        {"1_2u8:00", "invalid component: hour was 1_2u8", "1_2u8"},
        {"12am", "invalid component: hour was 12am", "12am"},
        // The minute and the seconds, over their literals.
        {"1:60", "invalid component: minute was 60", "60"},
        {"12:30pm", "invalid component: minute was 30pm", "30pm"},
        {"1:00:60", "invalid component: second was 60", "60"},
        {"1:00:60.5", "invalid component: second was 60", "60.5"},
        {"0:00:256", "invalid component: second was 256", "256"},
        {"0:00:1.5e3", "invalid component: second was 1.5e3", "1.5e3"},
        {"0:00:1e3", "invalid component: second was 1e3", "1e3"},
        {"0:00:1_0u8", "invalid component: second was 10u8", "1_0u8"},
        {"0:00:1.5f64", "invalid component: second was 1.5f64", "1.5f64"},
        // Anywhere in the fraction, after the ninth digit too.
        {"0:00:1.000000000e3", "invalid component: second was 1.000000000e3", "1.000000000e3"},
        {"0:00:1.1234567891e-5", "invalid component: second was 1.1234567891e-5", "1.1234567891e-5"},
        {"0:00:5.000000000u8", "invalid component: second was 5.000000000u8", "5.000000000u8"},
        {"0:00:1.123456789f64", "invalid component: second was 1.123456789f64", "1.123456789f64"},
        {"0:00:1.000_000_000_1e3", "invalid component: second was 1.0000000001e3", "1.000_000_000_1e3"},
        {"0:00:.5", "unexpected token: .", "."},
        {"0:00:\"5\"", "invalid component: second was \"5\"", "\"5\""},
        // Tokens of the wrong kind.
        {"-1:00", "unexpected token: -", "-"},
        {"12 Am", "unexpected token: Am", "Am"},
        {"12.30", "invalid component: hour was 12.30", "12.30"},
        {"12:30 Am", "unexpected token: Am", "Am"},
        {"12:x", "unexpected token: x", "x"},
        {"12:00:x", "unexpected token: x", "x"},
        // The input ends early.
        {"", "unexpected end of input", "time!()"},
        {"12", "unexpected end of input", "time!(12)"},
        {"12:", "unexpected end of input", "time!(12:)"},
        {"12:30:", "unexpected end of input", "time!(12:30:)"},
    };
    for (const Rejected& c : cases) test::expect_rejected("time", c);
}

// Every row has at least two bad components, and only the first in the order hour, minute, second
// is reported. In "0:60 am" the hour 0 is wrong only because of the period after the minute, so
// the minute's range check has to wait until the period has been read. Checking 60 as soon as it
// is parsed would report the minute instead.
TEST(TimeMacro, ChecksRunInOrder) {
    const Rejected cases[] = {
        {"24:60:60", "invalid component: hour was 24", "24"},
        {"23:60:60", "invalid component: minute was 60", "60"},
        {"0:60 am", "invalid component: hour was 0", "0:60 am"},
        {"13:60 pm", "invalid component: hour was 13", "13:60 pm"},
    };
    for (const Rejected& c : cases) test::expect_rejected("time", c);
}

}  // namespace
}  // namespace kairo
