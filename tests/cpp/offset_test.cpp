// offset!: UTC and signed offsets, every check with its message and
// underline, and what the parser leaves behind.
#include "kairo/literals/offset.h"

#include <gtest/gtest.h>

#include "literal_support.h"

namespace kairo {
namespace {

using test::Accepted;
using test::Rejected;

// The sign must reach minutes and seconds as well as hours: "-5:30" gives {-5, -30, 0}. With
// "-0:30" the hour is zero and can't carry the sign, so only the minute, -30, shows it.
TEST(OffsetParse, OneSignAppliesToEveryComponent) {
    struct Case {
        const char* input;
        offset::Offset expected;
    };
    // Parts left out count as zero and digits may hold underscores, so "+0_5:0_0" is five hours.
    // 25 is the highest hour accepted here; the macro cases below reject 26.
    const Case cases[] = {
        {"UTC", {0, 0, 0}},          {"utc", {0, 0, 0}},
        {"+0", {0, 0, 0}},           {"-0:00", {0, 0, 0}},
        {"+1", {1, 0, 0}},           {"-5:30", {-5, -30, 0}},
        {"-0:30", {0, -30, 0}},      {"+0:00:30", {0, 0, 30}},
        {"+25:59:59", {25, 59, 59}}, {"-25:59:59", {-25, -59, -59}},
        {"+0_5:0_0", {5, 0, 0}},
    };
    for (const Case& c : cases) {
        test::expect_parsed(&offset::parse, c.input, c.expected);
    }
}

TEST(OffsetParse, StopsAfterTheOffset) {
    // A part is read only after a colon, so "+5 30" stops before 30. "+1:2:3:4" fills all three
    // parts and leaves the second-last token, the third colon.
    const struct {
        const char* input;
        const char* left;
    } cases[] = {{"+5 30", "30"}, {"UTC 1", "1"}, {"+5:30 x", "x"}, {"+1:2:3:4", ":"}};
    for (const auto& c : cases) test::expect_left(&offset::parse, c.input, c.left);
}

TEST(OffsetMacro, EmitsNegativeComponentsAsSignedLiterals) {
    test::expect_accepted(
        "offset", Accepted{"-5:30", "const { unsafe { ::kairo::UtcOffset::__from_hms_unchecked(-5, -30, 0,) } }"});
}

TEST(OffsetMacro, RejectsEachBadComponentOverItsOwnTokens) {
    // An error about a value underlines that number without its sign: "-26:00" marks "26" and
    // reports 26, not -26. Where input runs out there is no token to mark, so the whole invocation
    // is underlined.
    const Rejected cases[] = {
        {"", "missing component: sign", "offset!()"},
        {"5", "unexpected token: 5", "5"},
        {"Utc", "unexpected token: Utc", "Utc"},
        {"Z", "unexpected token: Z", "Z"},
        {"+26", "invalid component: hour was 26", "26"},
        {"-26:00", "invalid component: hour was 26", "26"},
        {"+128", "invalid component: hour was 128", "128"},
        {"+1:60", "invalid component: minute was 60", "60"},
        {"-1:60", "invalid component: minute was 60", "60"},
        {"+1:00:60", "invalid component: second was 60", "60"},
        {"+5u8", "invalid component: hour was 5u8", "5u8"},
        {"+ +5", "unexpected token: +", "+"},
        {"+5:x", "unexpected token: x", "x"},
        {"+", "unexpected end of input", "offset!(+)"},
        {"+5:", "unexpected end of input", "offset!(+5:)"},
        {"+5:30:", "unexpected end of input", "offset!(+5:30:)"},
        {"+5 30", "unexpected token: 30", "30"},
        // Hours first, then minutes, then seconds.
        {"+26:60:60", "invalid component: hour was 26", "26"},
        {"+25:60:60", "invalid component: minute was 60", "60"},
    };
    for (const Rejected& c : cases) test::expect_rejected("offset", c);
}

}  // namespace
}  // namespace kairo
