// time!: both clocks, seconds with a fraction read digit by digit, every
// check with its message and underline, and what the parser leaves behind.
#include "kairo/time.h"

#include <gtest/gtest.h>

#include "literal_support.h"

namespace kairo {
namespace {

using testing::Accepted;
using testing::Rejected;

TEST(TimeParse, ResolvesTheClockAndReadsTheFractionExactly) {
    struct Case {
        const char* input;
        time::Time expected;
    };
    const Case cases[] = {
        {"12 am", {0, 0, 0, 0}},
        {"12 pm", {12, 0, 0, 0}},
        {"12:00:00 am", {0, 0, 0, 0}},
        {"12:30 AM", {0, 30, 0, 0}},
        {"1 pm", {13, 0, 0, 0}},
        {"1 PM", {13, 0, 0, 0}},
        {"11 am", {11, 0, 0, 0}},
        {"11:59:59.999999999 pm", {23, 59, 59, 999'999'999}},
        {"13 am", {13, 0, 0, 0}},
        {"0:30", {0, 30, 0, 0}},
        {"23:59:59", {23, 59, 59, 0}},
        {"0:00:0.5", {0, 0, 0, 500'000'000}},
        {"0:00:0.25", {0, 0, 0, 250'000'000}},
        {"0:00:1_0.000_5", {0, 0, 10, 500'000}},
        {"0:00:0.1234567899", {0, 0, 0, 123'456'789}},
        {"0:00:0.000000001", {0, 0, 0, 1}},
        {"0:00:5.", {0, 0, 5, 0}},
        // Whatever follows the ninth fraction digit is ignored, a suffix too.
        {"0:00:1.123456789f64", {0, 0, 1, 123'456'789}},
        {"0_1:0_2:0_3", {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        testing::expect_parsed(&time::parse, c.input, c.expected);
    }
}

TEST(TimeParse, LeavesWhatIsNotAPeriod) {
    const struct {
        const char* input;
        const char* left;
    } cases[] = {{"12:30 Am", "Am"}, {"12:30 x", "x"}, {"12:30:00 12", "12"}, {"1 pm +1", "+"}};
    for (const auto& c : cases) testing::expect_left(&time::parse, c.input, c.left);
}

TEST(TimeMacro, EmitsTheUncheckedConstructor) {
    testing::expect_accepted(
        "time", Accepted{"1:30:15.25 pm",
                         "const { unsafe { ::kairo::Time::__from_hms_nanos_unchecked(13, 30, 15, 250000000,) } }"});
}

TEST(TimeMacro, RejectsEachBadComponentOverItsOwnTokens) {
    const Rejected cases[] = {
        // The hour, up to the period when one is written.
        {"0 am", "invalid component: hour was 0", "0 am"},
        {"0:30 pm", "invalid component: hour was 0", "0:30 pm"},
        {"13 pm", "invalid component: hour was 25", "13 pm"},
        {"250 pm", "invalid component: hour was 262", "250 pm"},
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
    for (const Rejected& c : cases) testing::expect_rejected("time", c);
}

TEST(TimeMacro, ChecksRunInOrder) {
    const Rejected cases[] = {
        {"24:60:60", "invalid component: hour was 24", "24"},
        {"23:60:60", "invalid component: minute was 60", "60"},
        {"0:60 am", "invalid component: hour was 0", "0:60 am"},
        {"13:60 pm", "invalid component: hour was 25", "13:60 pm"},
    };
    for (const Rejected& c : cases) testing::expect_rejected("time", c);
}

}  // namespace
}  // namespace kairo
