// `utc_datetime!`: a date and a time of day in UTC, with no offset.
#pragma once

#include <cstdint>

#include "kairo/base/result.h"
#include "kairo/base/token.h"
#include "kairo/calendar/calendar.h"
#include "kairo/calendar/unit.h"
#include "kairo/literals/date.h"
#include "kairo/literals/time.h"
#include "kairo/literals/timestamp.h"

namespace kairo::utc_datetime {

struct UtcDateTime {
    date::Date date;
    time::Time time;
    bool operator==(const UtcDateTime&) const noexcept = default;

    // The instant as seconds and nanoseconds since the Unix epoch.
    constexpr timestamp::Timestamp to_timestamp() const noexcept {
        const std::int64_t days = calendar::days_since_epoch({date.year, date.ordinal});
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
