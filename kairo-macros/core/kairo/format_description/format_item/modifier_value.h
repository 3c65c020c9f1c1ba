// The values a modifier may take: one small enumeration per kind of value,
// the keywords of each kind in the order of its values, and the value that
// an absent modifier stands for.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "kairo/format_description/error.h"
#include "kairo/format_description/location.h"
#include "kairo/format_description/version.h"

namespace kairo::format_description::format_item {

enum class Padding : std::uint8_t { Space, Zero, None };
enum class HourBase : std::uint8_t { Twelve, TwentyFour };
enum class YearBase : std::uint8_t { Calendar, IsoWeek };
enum class YearRepr : std::uint8_t { Full, Century, LastTwo };
enum class YearRange : std::uint8_t { Standard, Extended };
enum class MonthRepr : std::uint8_t { Numerical, Long, Short };
enum class WeekdayRepr : std::uint8_t { Short, Long, Sunday, Monday };
enum class WeekNumberRepr : std::uint8_t { Iso, Sunday, Monday };
enum class SubsecondDigits : std::uint8_t { One, Two, Three, Four, Five, Six, Seven, Eight, Nine, OneOrMore };
enum class UnixTimestampPrecision : std::uint8_t { Second, Millisecond, Microsecond, Nanosecond };
enum class SignBehavior : std::uint8_t { Automatic, Mandatory };
enum class TrailingInput : std::uint8_t { Prohibit, Discard };
enum class PeriodCase : std::uint8_t { Lower, Upper };
enum class PeriodCaseSensitive : std::uint8_t { False, True };
enum class MonthCaseSensitive : std::uint8_t { False, True };
enum class WeekdayCaseSensitive : std::uint8_t { False, True };
enum class WeekdayOneIndexed : std::uint8_t { False, True };
enum class OptionalFormat : std::uint8_t { False, True };

// One kind per enumeration above, in the same order, and `ignore`'s count.
// A value travels as its number: the enumeration's value, or the count.
enum class ValueKind : std::uint8_t {
    Padding,
    HourBase,
    YearBase,
    YearRepr,
    YearRange,
    MonthRepr,
    WeekdayRepr,
    WeekNumberRepr,
    SubsecondDigits,
    UnixTimestampPrecision,
    SignBehavior,
    TrailingInput,
    PeriodCase,
    PeriodCaseSensitive,
    MonthCaseSensitive,
    WeekdayCaseSensitive,
    WeekdayOneIndexed,
    OptionalFormat,
    Count,
};

// The keyword of each value, indexed by the value, and the default. The
// count has neither: it is written as a number and has to be written.
struct Vocabulary {
    std::span<const std::string_view> keywords;
    std::uint8_t default_value;
};

const Vocabulary& vocabulary(ValueKind kind) noexcept;

// The two-valued kinds that stand for a flag are true for their second
// value (`mandatory`, `upper`, `true`).
constexpr bool truth_value(std::uint16_t value) noexcept { return value == 1; }

// A written value of `kind`. A keyword kind gives the first value whose
// keyword matches (`ident_eq`); the count is [+] digits, 1 to 65535, in any
// version. Anything else is "invalid modifier value" at the value.
Result<std::uint16_t> from_modifier_value(FormatDescriptionVersion version, ValueKind kind,
                                          Spanned<std::string_view> value);

}  // namespace kairo::format_description::format_item
