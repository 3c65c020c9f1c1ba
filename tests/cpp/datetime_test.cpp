// datetime! and utc_datetime!: a date and a time on one cursor, the optional
// offset, the leftover check, and the conversion of a UTC date-time into
// seconds since the epoch.
#include "kairo/literals/datetime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "kairo/calendar/calendar.h"
#include "kairo/literals/utc_datetime.h"
#include "literal_support.h"

namespace kairo {
namespace {

using test::Accepted;
using test::Rejected;

constexpr date::Date january_15{2024, 15};
// The cases write this time both as `13:45` and as `1:45 pm`, which must give the same value.
constexpr time::Time quarter_to_two{13, 45, 0, 0};

TEST(DateTimeParse, TheOffsetIsOptional) {
    struct Case {
        const char* input;
        std::optional<offset::Offset> offset;
    };
    // A written zero offset is not the same as none: `UTC`, `+0` and `-0:00` all give an offset of
    // zeros, and only the missing one gives nullopt. A minus sign applies to each part, so `-5:30`
    // is -5 hours and -30 minutes, not -5 and +30.
    const Case cases[] = {
        {"2024-01-15 13:45", std::nullopt},
        {"2024-01-15 13:45 UTC", offset::Offset{0, 0, 0}},
        {"2024-01-15 13:45 utc", offset::Offset{0, 0, 0}},
        {"2024-01-15 13:45 +0", offset::Offset{0, 0, 0}},
        {"2024-01-15 13:45 -0:00", offset::Offset{0, 0, 0}},
        {"2024-01-15 13:45 -5:30", offset::Offset{-5, -30, 0}},
        {"2024-01-15 1:45 pm +1", offset::Offset{1, 0, 0}},
    };
    for (const Case& c : cases) {
        test::expect_parsed(&datetime::parse, c.input, (datetime::DateTime{january_15, quarter_to_two, c.offset}));
    }
}

TEST(DateTimeMacro, EmitsThePlainDateTimeAndAttachesAnOffset) {
    // The same date and time with and without an offset: the offset only adds the `assume_offset`
    // call to the constructor's result, inside the same const block. `UTC` is emitted as three
    // zeros, like a numeric offset.
    const Accepted cases[] = {
        {"2024-01-15 13:45",
         "const { ::kairo::PlainDateTime::new(unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 15,) }, "
         "unsafe { ::kairo::Time::__from_hms_nanos_unchecked(13, 45, 0, 0,) },) }"},
        {"2024-01-15 13:45 UTC",
         "const { ::kairo::PlainDateTime::new(unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 15,) }, "
         "unsafe { ::kairo::Time::__from_hms_nanos_unchecked(13, 45, 0, 0,) },)"
         ".assume_offset(unsafe { ::kairo::UtcOffset::__from_hms_unchecked(0, 0, 0,) }) }"},
    };
    for (const Accepted& c : cases) test::expect_accepted("datetime", c);
}

TEST(DateTimeMacro, PassesTheComponentErrorsThroughAndRejectsLeftovers) {
    // What follows a complete offset is a leftover: in `+1 2` no colon joins the 2 to the hour, so
    // it is refused as a token and not read as minutes. `Z` is not a spelling of UTC here. For
    // `+26` the underline covers the number without its sign, unlike a year's.
    const Rejected cases[] = {
        {"2024-01-15", "unexpected end of input", "datetime!(2024-01-15)"},
        {"2024-02-30 13:45", "invalid component: day was 30", "30"},
        {"2024-01-15 24:00", "invalid component: hour was 24", "24"},
        {"2024-01-15 13:45 Z", "unexpected token: Z", "Z"},
        {"2024-01-15 13:45 +26", "invalid component: hour was 26", "26"},
        {"2024-01-15 13:45 +1 2", "unexpected token: 2", "2"},
        {"2024-01-15 13:45 UTC UTC", "unexpected token: UTC", "UTC"},
        {"2024-01-15 13:45 + x", "unexpected token: x", "x"},
        // Any token after the time begins an offset: one left dangling fails
        // as the offset does, never as no offset.
        {"2024-01-15 13:45 +", "unexpected end of input", "datetime!(2024-01-15 13:45 +)"},
        {"2024-01-15 13:45 -", "unexpected end of input", "datetime!(2024-01-15 13:45 -)"},
        {"2024-01-15 13:45 -5:", "unexpected end of input", "datetime!(2024-01-15 13:45 -5:)"},
        {"2024-01-15 13:45 -5:30:", "unexpected end of input", "datetime!(2024-01-15 13:45 -5:30:)"},
        {"2024-01-15 13:45 -5:30:x", "unexpected token: x", "x"},
    };
    for (const Rejected& c : cases) test::expect_rejected("datetime", c);
}

TEST(UtcDateTimeParse, ReadsADateAndATime) {
    // The 12-hour form is converted while parsing: 1 pm is stored as hour 13. The result has no
    // offset field, unlike the one from `datetime::parse`.
    test::expect_parsed(&utc_datetime::parse, "2024-01-15 1:45 pm",
                        utc_datetime::UtcDateTime{january_15, quarter_to_two});
}

TEST(UtcDateTimeMacro, EmitsTheUtcDateTime) {
    // The emitted type itself stands for UTC, so no `assume_offset` call follows the constructor.
    test::expect_accepted(
        "utc_datetime",
        Accepted{"2024-01-15 13:45",
                 "const { ::kairo::UtcDateTime::new(unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 15,) "
                 "}, unsafe { ::kairo::Time::__from_hms_nanos_unchecked(13, 45, 0, 0,) },) }"});
}

TEST(UtcDateTimeMacro, RefusesAnOffset) {
    // `UTC` and `+1` are accepted by datetime! after the same text, but here nothing reads an
    // offset, so the leftover check reports the first token that remains: the `+` alone, not `+1`.
    const Rejected cases[] = {
        {"2024-01-15 13:45 UTC", "unexpected token: UTC", "UTC"},
        {"2024-01-15 13:45 +1", "unexpected token: +", "+"},
        {"2024-01-15", "unexpected end of input", "utc_datetime!(2024-01-15)"},
        {"2024-01-15 13:60", "invalid component: minute was 60", "60"},
    };
    for (const Rejected& c : cases) test::expect_rejected("utc_datetime", c);
}

TEST(UtcDateTimeToTimestamp, CountsFlooredSecondsSinceTheEpoch) {
    struct Case {
        utc_datetime::UtcDateTime datetime;
        timestamp::Timestamp expected;
    };
    // Seconds round down and nanoseconds stay positive, also before 1970: a quarter second past
    // 23:59:59 on 1969-12-31 is -1 s plus 250,000,000 ns, that is -0.75 s. For 2024-01-15
    // 13:45:30, 19,737 days of 86,400 s make 1,705,276,800, and the time of day adds 49,530,
    // giving 1,705,326,330. The first and last supported days pin both ends, and day 60 of year 0
    // is a February 29.
    const Case cases[] = {
        {{{1970, 1}, {0, 0, 0, 0}}, {0, 0}},
        {{{2000, 1}, {0, 0, 0, 0}}, {946'684'800, 0}},
        {{{2024, 15}, {13, 45, 30, 0}}, {1'705'326'330, 0}},
        {{{9999, 365}, {23, 59, 59, 999'999'999}}, {253'402'300'799, 999'999'999}},
        {{{1969, 365}, {0, 0, 0, 0}}, {-86'400, 0}},
        {{{1969, 365}, {23, 59, 59, 250'000'000}}, {-1, 250'000'000}},
        {{{-9999, 1}, {0, 0, 0, 0}}, {-377'705'116'800, 0}},
        {{{0, 60}, {0, 0, 0, 0}}, {-62'162'121'600, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.datetime.to_timestamp(), c.expected) << c.datetime.date.year;
}

// Every day of the supported years is one day, 86,400 seconds, after the
// day before it.
TEST(UtcDateTimeToTimestamp, ConsecutiveDaysAreOneDayApart) {
    // Starts one day before the first date, so that the first pass of the loop holds by
    // construction and needs no special case. The loop therefore proves only the spacing between
    // days, not where they lie.
    std::int64_t previous = utc_datetime::UtcDateTime{{-9999, 1}, {0, 0, 0, 0}}.to_timestamp().seconds - 86'400;
    for (std::int32_t year = -9999; year <= 9999; ++year) {
        for (std::uint16_t ordinal = 1; ordinal <= calendar::days_in_year(year); ++ordinal) {
            const std::int64_t seconds =
                utc_datetime::UtcDateTime{{year, ordinal}, {0, 0, 0, 0}}.to_timestamp().seconds;
            // A fatal assertion, so one wrong day ends the test instead of repeating the failure
            // over the seven million days that the loop walks.
            ASSERT_EQ(seconds - previous, 86'400) << year << "-" << ordinal;
            previous = seconds;
        }
    }
    // Ties the walk to an absolute value: midnight of 9999-12-31 is 2,932,896 days of 86,400 s
    // after the epoch. A day too many or too few in some year would keep the spacing if the
    // seconds moved along with it, but would change this sum.
    EXPECT_EQ(previous, 253'402'214'400);
}

}  // namespace
}  // namespace kairo
