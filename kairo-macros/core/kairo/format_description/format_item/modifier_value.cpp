#include "kairo/format_description/format_item/modifier_value.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/format_item/messages.h"

namespace kairo::format_description::format_item {

namespace modifier_value_detail {

constexpr std::string_view padding[] = {"space", "zero", "none"};
constexpr std::string_view hour_base[] = {"12", "24"};
constexpr std::string_view year_base[] = {"calendar", "iso_week"};
constexpr std::string_view year_repr[] = {"full", "century", "last_two"};
constexpr std::string_view year_range[] = {"standard", "extended"};
constexpr std::string_view month_repr[] = {"numerical", "long", "short"};
constexpr std::string_view weekday_repr[] = {"short", "long", "sunday", "monday"};
constexpr std::string_view week_number_repr[] = {"iso", "sunday", "monday"};
constexpr std::string_view subsecond_digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1+"};
constexpr std::string_view unix_timestamp_precision[] = {"second", "millisecond", "microsecond", "nanosecond"};
constexpr std::string_view sign_behavior[] = {"automatic", "mandatory"};
constexpr std::string_view trailing_input[] = {"prohibit", "discard"};
constexpr std::string_view period_case[] = {"lower", "upper"};
// The five yes-or-no kinds share their keywords and their default.
constexpr std::string_view false_or_true[] = {"false", "true"};

// Indexed by `ValueKind`.
constexpr Vocabulary vocabularies[] = {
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

Result<std::uint16_t> keyword_value(FormatDescriptionVersion version, ValueKind kind, Spanned<std::string_view> value) {
    const std::span<const std::string_view> keywords = vocabulary(kind).keywords;
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (ident_eq(version, value.value, keywords[i])) return static_cast<std::uint16_t>(i);
    return value.span.error(messages::invalid_modifier_value);
}

// [+] digits, read as the standard integer parse reads a nonzero `u16`.
Result<std::uint16_t> count_value(Spanned<std::string_view> value) {
    std::string_view digits = value.value;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::uint32_t count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return value.span.error(messages::invalid_modifier_value);
        count = count * 10 + static_cast<std::uint32_t>(c - '0');
        if (count > UINT16_MAX) return value.span.error(messages::invalid_modifier_value);
    }
    if (count == 0) return value.span.error(messages::invalid_modifier_value);
    return static_cast<std::uint16_t>(count);
}

}  // namespace modifier_value_detail

const Vocabulary& vocabulary(ValueKind kind) noexcept {
    return modifier_value_detail::vocabularies[static_cast<std::size_t>(kind)];
}

Result<std::uint16_t> from_modifier_value(FormatDescriptionVersion version, ValueKind kind,
                                          Spanned<std::string_view> value) {
    if (kind == ValueKind::Count) return modifier_value_detail::count_value(value);
    return modifier_value_detail::keyword_value(version, kind, value);
}

}  // namespace kairo::format_description::format_item
