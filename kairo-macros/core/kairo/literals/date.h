// `date!`: a calendar, ordinal or ISO week date, turned into the ordinal form
// (year and day of the year) that the runtime's unchecked constructor takes.
#pragma once

#include <cstdint>

#include "kairo/base/result.h"
#include "kairo/base/token.h"

namespace kairo::date {

// Always a real day of the years -9999..=9999.
struct Date {
    std::int32_t year;
    std::uint16_t ordinal;  // 1..=days_in_year(year)
    bool operator==(const Date&) const noexcept = default;
};

// Reads one date and leaves the cursor on the token after it.
Result<Date> parse(Cursor& cursor);

// Whether the input begins as every date does, with a year and the hyphen
// after it. A reading that would drop a failed date's error tests this
// instead of building the error.
bool begins_date(Cursor cursor) noexcept;

// `unsafe { ::kairo::Date::__from_ordinal_date_unchecked(year, ordinal,) }`
void append_to(TokenStream& stream, Date date);

}  // namespace kairo::date
