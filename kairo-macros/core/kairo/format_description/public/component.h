// The public component: exactly one of the runtime's 33 components, and the
// settings of the modifier record it holds, which has the same name.
#pragma once

#include <cstdint>
#include <string_view>

#include "kairo/format_description/public/modifier.h"
#include "kairo/token.h"

namespace kairo::format_description::public_ {

// In the runtime's order of variants.
enum class ComponentKind : std::uint8_t {
    Day,
    MonthShort,
    MonthLong,
    MonthNumerical,
    Ordinal,
    WeekdayShort,
    WeekdayLong,
    WeekdaySunday,
    WeekdayMonday,
    WeekNumberIso,
    WeekNumberSunday,
    WeekNumberMonday,
    CalendarYearFullStandardRange,
    IsoYearFullStandardRange,
    CalendarYearCenturyStandardRange,
    IsoYearCenturyStandardRange,
    CalendarYearLastTwo,
    IsoYearLastTwo,
    Hour12,
    Hour24,
    Minute,
    Period,
    Second,
    Subsecond,
    OffsetHour,
    OffsetMinute,
    OffsetSecond,
    Ignore,
    UnixTimestampSecond,
    UnixTimestampMillisecond,
    UnixTimestampMicrosecond,
    UnixTimestampNanosecond,
    End,
};

// The settings that the kind's record does not hold keep their defaults.
struct Component {
    ComponentKind kind;
    modifier::Settings settings{};

    bool operator==(const Component&) const = default;
};

// `Component::Variant(M)`, the variant named as its record and M the
// record's tree.
void append_to(TokenStream& stream, const Component& component);

// `enum_name::Variant(M)`, for an enumeration with the same variants.
void append_to(TokenStream& stream, const Component& component, std::string_view enum_name);

}  // namespace kairo::format_description::public_
