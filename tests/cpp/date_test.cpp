// date!: the three date forms, every check with its message and underline,
// the order of the checks, and what the parser leaves behind.
#include "kairo/literals/date.h"

#include <gtest/gtest.h>

#include "literal_support.h"

namespace kairo {
namespace {

using test::Accepted;
using test::Rejected;

// Runs the parser alone, without the macro's check for leftover tokens. All three forms must end
// in the same pair of year and day of the year, so the form a date was written in is lost after
// parsing.
TEST(DateParse, EveryFormBecomesYearAndOrdinal) {
    struct Case {
        const char* input;
        date::Date expected;
    };
    // February 29 is 31 + 29 = 60, and March 1 is 61 in 2024 but 60 in 2023. Underscores in
    // numbers are skipped: `2024-1_2-0_1` is December 1, 335 + 1 = 336. Two numbers make an
    // ordinal date whatever their padding, so `2024-01` is day 1 and not a month. Week dates may
    // leave their year: `2020-W53-7` is 2021-01-03 and `2019-W01-1` is 2018-12-31. Years 0 and -4
    // are leap years, hence their day 60 on February 29 and day 366.
    const Case cases[] = {
        {"2024-02-29", {2024, 60}},  {"2024-03-01", {2024, 61}},  {"2023-03-01", {2023, 60}},
        {"2024-12-31", {2024, 366}}, {"2023-12-31", {2023, 365}}, {"2024-1_2-0_1", {2024, 336}},
        {"2024-060", {2024, 60}},    {"2024-60", {2024, 60}},     {"2024-01", {2024, 1}},
        {"2024-366", {2024, 366}},   {"2024-W01-1", {2024, 1}},   {"2024 - W 01 - 1", {2024, 1}},
        {"2024-W1-1", {2024, 1}},    {"2020-W53-7", {2021, 3}},   {"2019-W01-1", {2018, 365}},
        {"2021-W01-1", {2021, 4}},   {"9999-W52-5", {9999, 365}}, {"-9999-W01-1", {-9999, 1}},
        {"-0001-01-01", {-1, 1}},    {"+2024-01-01", {2024, 1}},  {"0-02-29", {0, 60}},
        {"-9999-01-01", {-9999, 1}}, {"9999-12-31", {9999, 365}}, {"-4-366", {-4, 366}},
    };
    for (const Case& c : cases) {
        test::expect_parsed(&date::parse, c.input, c.expected);
    }
}

TEST(DateParse, StopsAfterTheDate) {
    // One input for each form. With no dash before it, the 12 after `2024-060` must not be read as
    // a day; it stays on the cursor for the caller, and the macro reports it as an unexpected
    // token.
    for (const char* input : {"2024-01-01 12", "2024-060 12", "2024-W01-1 12"})
        test::expect_left(&date::parse, input, "12");
}

TEST(DateMacro, EmitsTheUncheckedOrdinalConstructor) {
    // The macro emits the computed ordinal, not the month and day, and the year as a plain number:
    // `-0001` becomes -1.
    const Accepted cases[] = {
        {"2024-02-29", "const { unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 60,) } }"},
        {"-0001-01-01", "const { unsafe { ::kairo::Date::__from_ordinal_date_unchecked(-1, 1,) } }"},
    };
    for (const Accepted& c : cases) test::expect_accepted("date", c);
}

TEST(DateMacro, RejectsEachBadComponentOverItsOwnTokens) {
    // A number that was read is printed by value while the underline keeps its spelling: `00`
    // gives "0" over `00`. One that cannot be read is printed as written, such as `01u8` or
    // 2147483648, one past the 32-bit maximum. 70000 does not fit 16 bits and fails before the
    // form is known, hence "month or ordinal". Likewise 256 does not fit 8 bits, so a separate
    // `256` is underlined without its `W`, while 53 is read and then refused over `W 53`. In
    // `9999-W52-6` each number is in range, but the day falls after 9999-12-31, the last one
    // supported.
    const Rejected cases[] = {
        // The year, over the sign and the number.
        {"-10000-01-01", "invalid component: year was -10000", "-10000"},
        {"10000-01-01", "invalid component: year was 10000", "10000"},
        {"+10000-01-01", "invalid component: year was 10000", "+10000"},
        {"2024i32-01-01", "invalid component: year was 2024i32", "2024i32"},
        {"2147483648-01-01", "invalid component: year was 2147483648", "2147483648"},
        // Calendar dates.
        {"2023-02-29", "invalid component: day was 29", "29"},
        {"2024-02-30", "invalid component: day was 30", "30"},
        {"2024-04-31", "invalid component: day was 31", "31"},
        {"2024-01-00", "invalid component: day was 0", "00"},
        {"2024-13-01", "invalid component: month was 13", "13"},
        {"2024-0-01", "invalid component: month was 0", "0"},
        {"2024-01-01u8", "invalid component: day was 01u8", "01u8"},
        {"2024-70000-01", "invalid component: month or ordinal was 70000", "70000"},
        // Ordinal dates.
        {"2023-366", "invalid component: ordinal was 366", "366"},
        {"2024-367", "invalid component: ordinal was 367", "367"},
        {"2024-000", "invalid component: ordinal was 0", "000"},
        // Week dates: the week from the `W` to the end of its number.
        {"2021-W53-1", "invalid component: week was 53", "W53"},
        {"2021 - W 53 - 1", "invalid component: week was 53", "W 53"},
        {"2024-W00-1", "invalid component: week was 0", "W00"},
        {"2024-Wed-1", "invalid component: week was ed", "Wed"},
        {"2024-W0_1-1", "invalid component: week was 0_1", "W0_1"},
        {"2024-W256-1", "invalid component: week was 256", "W256"},
        {"2024 - W 256 - 1", "invalid component: week was 256", "256"},
        {"2024-W01-0", "invalid component: day was 0", "0"},
        {"2024-W01-8", "invalid component: day was 8", "8"},
        {"9999-W52-6", "invalid component: weekday was 6", "6"},
        // Tokens of the wrong kind.
        {"2024/01/01", "unexpected token: /", "/"},
        {"2024-Jan-01", "unexpected token: Jan", "Jan"},
        {"2024-w01-1", "unexpected token: w01", "w01"},
        {"2024-W-1", "unexpected token: -", "-"},
        {"2024-W01 1", "unexpected token: 1", "1"},
        {"- -2024-01-01", "unexpected token: -", "-"},
        {"2024-01-01 12", "unexpected token: 12", "12"},
        {"2024-01-01,", "unexpected token: ,", ","},
        // The input ends early: the error points at the whole invocation.
        {"", "unexpected end of input", "date!()"},
        {"2024", "unexpected end of input", "date!(2024)"},
        {"2024-01-", "unexpected end of input", "date!(2024-01-)"},
        {"2024-W01", "unexpected end of input", "date!(2024-W01)"},
    };
    for (const Rejected& c : cases) test::expect_rejected("date", c);
}

TEST(DateMacro, ChecksRunInOrder) {
    // Reading a number includes fitting it into its type, which is why the two month 13 cases
    // differ: 45 fits 8 bits, so the month is checked first and blamed, while 300 fails as it is
    // read, before the month is checked. After reading, checks go left to right, so week 54 is
    // reported ahead of weekday 8.
    const Rejected cases[] = {
        // All numbers of a form are read before any of them is checked.
        {"2024-13-45", "invalid component: month was 13", "13"},
        {"2024-13-300", "invalid component: day was 300", "300"},
        {"2024-13-", "unexpected end of input", "date!(2024-13-)"},
        {"2024-W54-8", "invalid component: week was 54", "W54"},
        {"2024-W54-", "unexpected end of input", "date!(2024-W54-)"},
        // The year is checked as soon as it is read.
        {"10000-13", "invalid component: year was 10000", "10000"},
    };
    for (const Rejected& c : cases) test::expect_rejected("date", c);
}

}  // namespace
}  // namespace kairo
