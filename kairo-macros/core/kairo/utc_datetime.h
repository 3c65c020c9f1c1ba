// `utc_datetime!`: a date and a time of day in UTC, with no offset.
#pragma once

#include <cstdint>

#include "kairo/date.h"
#include "kairo/result.h"
#include "kairo/time.h"
#include "kairo/timestamp.h"
#include "kairo/token.h"
#include "kairo/unit.h"

namespace kairo::utc_datetime {

struct UtcDateTime {
    date::Date date;
    time::Time time;
    bool operator==(const UtcDateTime&) const noexcept = default;

    // The instant as seconds and nanoseconds since the Unix epoch. The days
    // come from the Julian day number, in the widths below: with year
    // -9999..=9999 every intermediate is positive and none overflows.
    constexpr timestamp::Timestamp to_timestamp() const noexcept {
        const std::int32_t y = date.year + 999'999;  // 990_000..=1_009_998
        const std::int32_t c = y / 100;
        const auto quadrennia = static_cast<std::int32_t>(std::int64_t{y} * 1'461 / 4);
        const std::int32_t julian_day = quadrennia - c + c / 4 + date.ordinal - 363'521'075;
        const std::int64_t days = julian_day - 2'440'588;  // 2_440_588 is 1970-01-01
        const std::int64_t seconds = days * Second::per_t<std::int64_t>(Day{}) +
                                     time.hour * Second::per_t<std::int64_t>(Hour{}) +
                                     time.minute * Second::per_t<std::int64_t>(Minute{}) + time.second;
        return {seconds, time.nanosecond};
    }
};

// Reads the whole input: a date, a time, nothing more.
Result<UtcDateTime> parse(Cursor& cursor);

// `::kairo::UtcDateTime::new(date, time,)`
void append_to(TokenStream& stream, UtcDateTime datetime);

static_assert(UtcDateTime{{1970, 1}, {0, 0, 0, 0}}.to_timestamp() == timestamp::Timestamp{0, 0});
static_assert(UtcDateTime{{2000, 1}, {0, 0, 0, 0}}.to_timestamp() == timestamp::Timestamp{946'684'800, 0});
static_assert(UtcDateTime{{1969, 365}, {0, 0, 0, 0}}.to_timestamp() == timestamp::Timestamp{-86'400, 0});
static_assert(UtcDateTime{{1969, 365}, {23, 59, 59, 250'000'000}}.to_timestamp() ==
              timestamp::Timestamp{-1, 250'000'000});
static_assert(UtcDateTime{{9999, 365}, {23, 59, 59, 999'999'999}}.to_timestamp() ==
              timestamp::Timestamp{253'402'300'799, 999'999'999});
static_assert(UtcDateTime{{-9999, 1}, {0, 0, 0, 0}}.to_timestamp() == timestamp::Timestamp{-377'705'116'800, 0});

}  // namespace kairo::utc_datetime
