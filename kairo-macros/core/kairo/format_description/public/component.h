// The public component: exactly one of the runtime's 33 components, each
// holding the modifier record of the same name.
#pragma once

#include <variant>

#include "kairo/format_description/public/modifier.h"
#include "kairo/token.h"

namespace kairo::format_description::public_ {

struct Component {
    // In the runtime's order of variants.
    using Record = std::variant<  //
        modifier::Day, modifier::MonthShort, modifier::MonthLong, modifier::MonthNumerical, modifier::Ordinal,
        modifier::WeekdayShort, modifier::WeekdayLong, modifier::WeekdaySunday, modifier::WeekdayMonday,
        modifier::WeekNumberIso, modifier::WeekNumberSunday, modifier::WeekNumberMonday,
        modifier::CalendarYearFullStandardRange, modifier::IsoYearFullStandardRange,
        modifier::CalendarYearCenturyStandardRange, modifier::IsoYearCenturyStandardRange,
        modifier::CalendarYearLastTwo, modifier::IsoYearLastTwo, modifier::Hour12, modifier::Hour24, modifier::Minute,
        modifier::Period, modifier::Second, modifier::Subsecond, modifier::OffsetHour, modifier::OffsetMinute,
        modifier::OffsetSecond, modifier::Ignore, modifier::UnixTimestampSecond, modifier::UnixTimestampMillisecond,
        modifier::UnixTimestampMicrosecond, modifier::UnixTimestampNanosecond, modifier::End>;

    Record record;

    bool operator==(const Component&) const = default;
};

// `Component::Variant(M)`, the variant named as its record and M the
// record's tree.
void append_to(TokenStream& stream, const Component& component);

}  // namespace kairo::format_description::public_
