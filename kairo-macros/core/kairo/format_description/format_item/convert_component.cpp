/*
 * Turns one parsed component into its public counterpart. `to_public` picks a converter from a
 * table by the component's kind; the converter fills in defaults for keys that were not written,
 * and its representation, base or precision may select among several public kinds. From v3 on, a
 * modifier that the selected kind has no use for is an error, while earlier versions drop it
 * silently. Enumerations are converted by number, so their orders have to agree.
 */
#include "kairo/format_description/format_item/convert.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace kairo::format_description::format_item {

namespace convert_component_detail {
namespace {

namespace pub = public_;
namespace record = public_::modifier;
using Public = public_::ComponentKind;

namespace message {
constexpr std::string_view case_sensitive_on_numerical_month =
    "the 'case_sensitive' modifier is not valid for numerical month";
constexpr std::string_view padding_on_long_month = "the 'padding' modifier is not valid for long month";
constexpr std::string_view padding_on_short_month = "the 'padding' modifier is not valid for short month";
constexpr std::string_view one_indexed_on_short_weekday = "the 'one_indexed' modifier is not valid for short weekday";
constexpr std::string_view one_indexed_on_long_weekday = "the 'one_indexed' modifier is not valid for long weekday";
constexpr std::string_view case_sensitive_on_numerical_weekday =
    "the 'case_sensitive' modifier is not valid for numerical weekday";
constexpr std::string_view year_range =
    "the 'range' modifier is not valid when the `large-dates` feature is not enabled";
constexpr std::string_view sign_on_last_two_year = "the 'sign' modifier is not valid when `repr:last_two` is used";
constexpr std::string_view missing_count =
    "internal error: entered unreachable code: internal error: required modifier was not set";
}  // namespace message

// The value as written, or the default of its kind.
std::uint16_t value_of(const Field& field, ValueKind kind) {
    // The test is for presence, not for the number: a written keyword with index 0 is kept and
    // does not fall back to the default. `kind` has to be the one listed for this key in the
    // component's table, or the default comes from another set of keywords.
    return field.value ? *field.value : vocabulary(kind).default_value;
}

// Serves every two-way choice, not just the true-or-false keys: `sign` becomes `sign_is_mandatory`
// and `case` becomes `is_uppercase` this way.
bool flag(const Field& field, ValueKind kind) { return truth_value(value_of(field, kind)); }

// The public enumerations list their members in the order of the parsed ones.
static_assert(static_cast<int>(record::Padding::None) == static_cast<int>(Padding::None));
static_assert(static_cast<int>(record::TrailingInput::Discard) == static_cast<int>(TrailingInput::Discard));
static_assert(static_cast<int>(record::SubsecondDigits::OneOrMore) == static_cast<int>(SubsecondDigits::OneOrMore));

// The cast goes by number alone, which is why the order of the two enumerations is asserted above;
// a member out of step would convert to a different padding without any error.
record::Padding padding(const Component& component) {
    return static_cast<record::Padding>(value_of(component.padding(), ValueKind::Padding));
}

// In v3, a modifier that the selected component does not use; an error at
// the whole `key:value` token.
bool unused_in_v3(FormatDescriptionVersion version, const Field& field) {
    // A written value counts even when it equals the default, since only its presence is tested.
    return version.is_at_least_v3() && field.value.has_value();
}

// To be called only once `unused_in_v3` has said yes: the span of a key that was not written is
// the dummy one and would point the error nowhere useful.
Result<pub::Component> unused(const Field& field, std::string_view message) { return field.span.error(message); }

// The components that hold nothing but their padding.
pub::Component padded(Public kind, const Component& component) { return {kind, {.padding = padding(component)}}; }

using Converter = Result<pub::Component> (*)(FormatDescriptionVersion, const Component&);

Result<pub::Component> day(FormatDescriptionVersion, const Component& day) { return padded(Public::Day, day); }

Result<pub::Component> end(FormatDescriptionVersion, const Component& end) {
    const auto trailing_input =
        static_cast<record::TrailingInput>(value_of(end.trailing_input(), ValueKind::TrailingInput));
    return pub::Component{Public::End, {.trailing_input = trailing_input}};
}

Result<pub::Component> hour(FormatDescriptionVersion, const Component& hour) {
    // The base is not a modifier of the public component; it decides which of two kinds is made,
    // and only the padding is carried along.
    if (static_cast<HourBase>(value_of(hour.repr(), ValueKind::HourBase)) == HourBase::Twelve)
        return padded(Public::Hour12, hour);
    return padded(Public::Hour24, hour);
}

Result<pub::Component> ignore(FormatDescriptionVersion, const Component& ignore) {
    // A count has no default, so `value_of` cannot be used here. `component_from_ast` already
    // rejects a component that lacks its count, at the name, so an absent one here is an internal
    // error and not a fault in the description. A count of 0 is present and passes this test.
    if (!ignore.count().value) return kairo::Error::internal(message::missing_count);
    return pub::Component{Public::Ignore, {.count = *ignore.count().value}};
}

Result<pub::Component> minute(FormatDescriptionVersion, const Component& minute) {
    return padded(Public::Minute, minute);
}

Result<pub::Component> month(FormatDescriptionVersion version, const Component& month) {
    const auto repr = static_cast<MonthRepr>(value_of(month.repr(), ValueKind::MonthRepr));
    // The representation comes first because it decides which other modifier is meaningless: a
    // number has no letter case, and a name is not padded.
    if (repr == MonthRepr::Numerical) {
        if (unused_in_v3(version, month.case_sensitive()))
            return unused(month.case_sensitive(), message::case_sensitive_on_numerical_month);
        return padded(Public::MonthNumerical, month);
    }
    const bool long_name = repr == MonthRepr::Long;
    // With a padding written on a long month, v3 stops here with the error at that modifier; an
    // earlier version goes on and returns `MonthLong` with only its case sensitivity, the padding
    // being lost.
    if (unused_in_v3(version, month.padding()))
        return unused(month.padding(), long_name ? message::padding_on_long_month : message::padding_on_short_month);
    return pub::Component{long_name ? Public::MonthLong : Public::MonthShort,
                          {.case_sensitive = flag(month.case_sensitive(), ValueKind::MonthCaseSensitive)}};
}

Result<pub::Component> offset_hour(FormatDescriptionVersion, const Component& offset) {
    // Both keys apply to every offset hour, so nothing has to be rejected and the version is not
    // needed.
    return pub::Component{
        Public::OffsetHour,
        {.padding = padding(offset), .sign_is_mandatory = flag(offset.sign(), ValueKind::SignBehavior)}};
}

Result<pub::Component> offset_minute(FormatDescriptionVersion, const Component& offset) {
    return padded(Public::OffsetMinute, offset);
}

Result<pub::Component> offset_second(FormatDescriptionVersion, const Component& offset) {
    return padded(Public::OffsetSecond, offset);
}

Result<pub::Component> ordinal(FormatDescriptionVersion, const Component& ordinal) {
    return padded(Public::Ordinal, ordinal);
}

Result<pub::Component> period(FormatDescriptionVersion, const Component& period) {
    return pub::Component{Public::Period,
                          {.case_sensitive = flag(period.case_sensitive(), ValueKind::PeriodCaseSensitive),
                           .is_uppercase = flag(period.case_(), ValueKind::PeriodCase)}};
}

Result<pub::Component> second(FormatDescriptionVersion, const Component& second) {
    return padded(Public::Second, second);
}

Result<pub::Component> subsecond(FormatDescriptionVersion, const Component& subsecond) {
    const auto digits = static_cast<record::SubsecondDigits>(value_of(subsecond.digits(), ValueKind::SubsecondDigits));
    return pub::Component{Public::Subsecond, {.digits = digits}};
}

// The public timestamps follow the order of the precisions.
static_assert(static_cast<int>(Public::UnixTimestampNanosecond) - static_cast<int>(Public::UnixTimestampSecond) ==
              static_cast<int>(UnixTimestampPrecision::Nanosecond) - static_cast<int>(UnixTimestampPrecision::Second));

Result<pub::Component> unix_timestamp(FormatDescriptionVersion, const Component& timestamp) {
    const std::uint16_t precision = value_of(timestamp.precision(), ValueKind::UnixTimestampPrecision);
    // The precision is used as a distance from the first timestamp kind: 0 gives
    // `UnixTimestampSecond` itself, 1 the kind numbered one higher. The four-way choice needs no
    // switch, but the timestamp kinds must stay consecutive and in the order of the precisions.
    const auto kind = static_cast<Public>(static_cast<std::uint16_t>(Public::UnixTimestampSecond) + precision);
    return pub::Component{kind, {.sign_is_mandatory = flag(timestamp.sign(), ValueKind::SignBehavior)}};
}

Result<pub::Component> weekday(FormatDescriptionVersion version, const Component& weekday) {
    const auto repr = static_cast<WeekdayRepr>(value_of(weekday.repr(), ValueKind::WeekdayRepr));
    // The named weekdays use `case_sensitive` and the numbered ones `one_indexed`, so each branch
    // rejects the key that belongs to the other.
    if (repr == WeekdayRepr::Short || repr == WeekdayRepr::Long) {
        const bool short_name = repr == WeekdayRepr::Short;
        if (unused_in_v3(version, weekday.one_indexed()))
            return unused(weekday.one_indexed(),
                          short_name ? message::one_indexed_on_short_weekday : message::one_indexed_on_long_weekday);
        return pub::Component{short_name ? Public::WeekdayShort : Public::WeekdayLong,
                              {.case_sensitive = flag(weekday.case_sensitive(), ValueKind::WeekdayCaseSensitive)}};
    }
    if (unused_in_v3(version, weekday.case_sensitive()))
        return unused(weekday.case_sensitive(), message::case_sensitive_on_numerical_weekday);
    // Short and long have returned above, so whatever is not Sunday here becomes Monday; a further
    // representation would need its own test before this line.
    return pub::Component{repr == WeekdayRepr::Sunday ? Public::WeekdaySunday : Public::WeekdayMonday,
                          {.one_indexed = flag(weekday.one_indexed(), ValueKind::WeekdayOneIndexed)}};
}

Result<pub::Component> week_number(FormatDescriptionVersion, const Component& week) {
    // All three representations are padded numbers, so the padding is used whichever is chosen and
    // v3 has nothing to reject.
    const auto repr = static_cast<WeekNumberRepr>(value_of(week.repr(), ValueKind::WeekNumberRepr));
    if (repr == WeekNumberRepr::Iso) return padded(Public::WeekNumberIso, week);
    if (repr == WeekNumberRepr::Sunday) return padded(Public::WeekNumberSunday, week);
    return padded(Public::WeekNumberMonday, week);
}

// The public year of a base and a representation that keeps the sign.
Public signed_year(bool iso_week, YearRepr repr) {
    // `LastTwo` must not get here: it would come out as a full year. `year` returns for it before
    // calling.
    if (repr == YearRepr::Century)
        return iso_week ? Public::IsoYearCenturyStandardRange : Public::CalendarYearCenturyStandardRange;
    return iso_week ? Public::IsoYearFullStandardRange : Public::CalendarYearFullStandardRange;
}

// Only the standard range exists, so the range is rejected in v3
// whatever its value, before the representation is looked at.
Result<pub::Component> year(FormatDescriptionVersion version, const Component& year) {
    if (unused_in_v3(version, year.range())) return unused(year.range(), message::year_range);
    const bool iso_week = static_cast<YearBase>(value_of(year.base(), ValueKind::YearBase)) == YearBase::IsoWeek;
    const auto repr = static_cast<YearRepr>(value_of(year.repr(), ValueKind::YearRepr));
    // Two digits leave no room for a sign, so the public kind gets the padding alone. With an ISO
    // week base and a written sign, v3 reports the sign, and an earlier version returns
    // `IsoYearLastTwo` without it.
    if (repr == YearRepr::LastTwo) {
        if (unused_in_v3(version, year.sign())) return unused(year.sign(), message::sign_on_last_two_year);
        return padded(iso_week ? Public::IsoYearLastTwo : Public::CalendarYearLastTwo, year);
    }
    // The range is not passed on: before v3 a written range is ignored, and the standard-range
    // kind is made whatever it said.
    return pub::Component{signed_year(iso_week, repr),
                          {.padding = padding(year), .sign_is_mandatory = flag(year.sign(), ValueKind::SignBehavior)}};
}

// Indexed by `ComponentKind`.
constexpr Converter converters[] = {day,           end,           hour,    ignore, minute, month,     offset_hour,
                                    offset_minute, offset_second, ordinal, period, second, subsecond, unix_timestamp,
                                    weekday,       week_number,   year};
// Checks the number of converters only. They all have the same type, so the compiler would accept
// two in the wrong order, and a component would then be read by another's rules.
static_assert(std::size(converters) == static_cast<std::size_t>(ComponentKind::Year) + 1);

}  // namespace
}  // namespace convert_component_detail

// `kind` indexes the table unchecked and has to be a declared enumerator. Values are trusted to
// fit their kind as well, since the converters cast them without a range test.
Result<public_::Component> to_public(FormatDescriptionVersion version, const Component& component) {
    return convert_component_detail::converters[static_cast<std::size_t>(component.kind)](version, component);
}

}  // namespace kairo::format_description::format_item
