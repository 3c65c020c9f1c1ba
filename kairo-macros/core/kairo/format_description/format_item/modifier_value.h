// The values a modifier may take: one small enumeration per kind of value,
// the keywords of each kind in the order of its values, and the value that
// an absent modifier stands for.
#pragma once

#include <cstddef>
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

namespace modifier_value_tables {

inline constexpr std::string_view padding[] = {"space", "zero", "none"};
inline constexpr std::string_view hour_base[] = {"12", "24"};
inline constexpr std::string_view year_base[] = {"calendar", "iso_week"};
inline constexpr std::string_view year_repr[] = {"full", "century", "last_two"};
inline constexpr std::string_view year_range[] = {"standard", "extended"};
inline constexpr std::string_view month_repr[] = {"numerical", "long", "short"};
inline constexpr std::string_view weekday_repr[] = {"short", "long", "sunday", "monday"};
inline constexpr std::string_view week_number_repr[] = {"iso", "sunday", "monday"};
inline constexpr std::string_view subsecond_digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1+"};
inline constexpr std::string_view unix_timestamp_precision[] = {"second", "millisecond", "microsecond", "nanosecond"};
inline constexpr std::string_view sign_behavior[] = {"automatic", "mandatory"};
inline constexpr std::string_view trailing_input[] = {"prohibit", "discard"};
inline constexpr std::string_view period_case[] = {"lower", "upper"};
// The five yes-or-no kinds share their keywords and their default.
inline constexpr std::string_view false_or_true[] = {"false", "true"};

// Indexed by `ValueKind`.
inline constexpr Vocabulary vocabularies[] = {
    {padding, static_cast<std::uint8_t>(Padding::Zero)},
    {hour_base, static_cast<std::uint8_t>(HourBase::TwentyFour)},
    {year_base, static_cast<std::uint8_t>(YearBase::Calendar)},
    {year_repr, static_cast<std::uint8_t>(YearRepr::Full)},
    {year_range, static_cast<std::uint8_t>(YearRange::Extended)},
    {month_repr, static_cast<std::uint8_t>(MonthRepr::Numerical)},
    {weekday_repr, static_cast<std::uint8_t>(WeekdayRepr::Long)},
    {week_number_repr, static_cast<std::uint8_t>(WeekNumberRepr::Iso)},
    {subsecond_digits, static_cast<std::uint8_t>(SubsecondDigits::OneOrMore)},
    {unix_timestamp_precision, static_cast<std::uint8_t>(UnixTimestampPrecision::Second)},
    {sign_behavior, static_cast<std::uint8_t>(SignBehavior::Automatic)},
    {trailing_input, static_cast<std::uint8_t>(TrailingInput::Prohibit)},
    {period_case, static_cast<std::uint8_t>(PeriodCase::Upper)},
    {false_or_true, 1},
    {false_or_true, 1},
    {false_or_true, 1},
    {false_or_true, 1},
    {false_or_true, 1},
    {{}, 0},
};
static_assert(std::size(vocabularies) == static_cast<std::size_t>(ValueKind::Count) + 1);

}  // namespace modifier_value_tables

constexpr const Vocabulary& vocabulary(ValueKind kind) noexcept {
    return modifier_value_tables::vocabularies[static_cast<std::size_t>(kind)];
}

// The two-valued kinds that stand for a flag are true for their second
// value (`mandatory`, `upper`, `true`).
constexpr bool truth_value(std::uint16_t value) noexcept { return value == 1; }

// A written value of `kind`. A keyword kind gives the first value whose
// keyword matches (`ident_eq`); the count is [+] digits, 1 to 65535, in any
// version. Anything else is "invalid modifier value" at the value.
Result<std::uint16_t> from_modifier_value(FormatDescriptionVersion version, ValueKind kind,
                                          Spanned<std::string_view> value);

}  // namespace kairo::format_description::format_item
