// The values a modifier may take: one small enumeration per kind of value,
// its keywords in the order of its values, and the value that an absent
// modifier stands for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "kairo/format_description/error.h"
#include "kairo/format_description/location.h"
#include "kairo/format_description/version.h"
#include "kairo/to_tokens.h"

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

// The keyword of each value, indexed by the value, and the default.
template <class T, std::size_t N>
struct Vocabulary {
    std::array<std::string_view, N> keywords;
    T default_value;
};

// clang-format off
constexpr Vocabulary<Padding, 3> vocabulary(Padding) { return {{"space", "zero", "none"}, Padding::Zero}; }
constexpr Vocabulary<HourBase, 2> vocabulary(HourBase) { return {{"12", "24"}, HourBase::TwentyFour}; }
constexpr Vocabulary<YearBase, 2> vocabulary(YearBase) { return {{"calendar", "iso_week"}, YearBase::Calendar}; }
constexpr Vocabulary<YearRepr, 3> vocabulary(YearRepr) { return {{"full", "century", "last_two"}, YearRepr::Full}; }
constexpr Vocabulary<YearRange, 2> vocabulary(YearRange) { return {{"standard", "extended"}, YearRange::Extended}; }
constexpr Vocabulary<MonthRepr, 3> vocabulary(MonthRepr) { return {{"numerical", "long", "short"}, MonthRepr::Numerical}; }
constexpr Vocabulary<WeekdayRepr, 4> vocabulary(WeekdayRepr) {
    return {{"short", "long", "sunday", "monday"}, WeekdayRepr::Long};
}
constexpr Vocabulary<WeekNumberRepr, 3> vocabulary(WeekNumberRepr) {
    return {{"iso", "sunday", "monday"}, WeekNumberRepr::Iso};
}
constexpr Vocabulary<SubsecondDigits, 10> vocabulary(SubsecondDigits) {
    return {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "1+"}, SubsecondDigits::OneOrMore};
}
constexpr Vocabulary<UnixTimestampPrecision, 4> vocabulary(UnixTimestampPrecision) {
    return {{"second", "millisecond", "microsecond", "nanosecond"}, UnixTimestampPrecision::Second};
}
constexpr Vocabulary<SignBehavior, 2> vocabulary(SignBehavior) { return {{"automatic", "mandatory"}, SignBehavior::Automatic}; }
constexpr Vocabulary<TrailingInput, 2> vocabulary(TrailingInput) { return {{"prohibit", "discard"}, TrailingInput::Prohibit}; }
constexpr Vocabulary<PeriodCase, 2> vocabulary(PeriodCase) { return {{"lower", "upper"}, PeriodCase::Upper}; }
// clang-format on

// The five yes-or-no values share their keywords and their default.
template <class T>
concept FalseOrTrue = std::is_same_v<T, PeriodCaseSensitive> || std::is_same_v<T, MonthCaseSensitive> ||
    std::is_same_v<T, WeekdayCaseSensitive> || std::is_same_v<T, WeekdayOneIndexed> ||
    std::is_same_v<T, OptionalFormat>;

template <FalseOrTrue T>
constexpr Vocabulary<T, 2> vocabulary(T) {
    return {{"false", "true"}, T::True};
}

template <class T>
constexpr T default_value() noexcept {
    return vocabulary(T{}).default_value;
}

// The two-valued kinds that stand for a flag: true for their second value
// (`mandatory`, `upper`, `true`).
template <class T>
concept TruthValued = FalseOrTrue<T> || std::is_same_v<T, SignBehavior> || std::is_same_v<T, PeriodCase>;

template <TruthValued T>
constexpr bool truth_value(T value) noexcept {
    return static_cast<std::uint8_t>(value) == 1;
}

// The index of the first keyword that `value` matches (`ident_eq`), or
// "invalid modifier value".
Result<std::size_t> keyword_index(FormatDescriptionVersion version, Spanned<std::string_view> value,
                                  std::span<const std::string_view> keywords);

template <class T>
Result<T> from_modifier_value(FormatDescriptionVersion version, Spanned<std::string_view> value) {
    static constexpr auto keywords = vocabulary(T{}).keywords;
    Result<std::size_t> index = keyword_index(version, value, keywords);
    if (!index) return std::move(index).error();
    return static_cast<T>(*index);
}

// `ignore`'s count: [+] digits, 1 to 65535, in any version.
Result<NonZeroU16> parse_from_modifier_value(Spanned<std::string_view> value);

}  // namespace kairo::format_description::format_item
