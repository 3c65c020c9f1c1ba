#include "kairo/format_description/format_item/convert.h"

#include <cstdint>
#include <string_view>

namespace kairo::format_description::format_item {

namespace {

namespace pub = public_;
namespace record = public_::modifier;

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

template <class T>
T value_of(const Field<T>& field) {
    return field.value.value_or(default_value<T>());
}

// The public enumerations list their members in the order of the parsed ones.
template <class Public, class Parsed>
Public same_member(Parsed value) {
    return static_cast<Public>(static_cast<std::uint8_t>(value));
}
static_assert(static_cast<int>(record::Padding::None) == static_cast<int>(Padding::None));
static_assert(static_cast<int>(record::TrailingInput::Discard) == static_cast<int>(TrailingInput::Discard));
static_assert(static_cast<int>(record::SubsecondDigits::OneOrMore) == static_cast<int>(SubsecondDigits::OneOrMore));

record::Padding padding(const Field<Padding>& field) { return same_member<record::Padding>(value_of(field)); }

template <TruthValued T>
bool flag(const Field<T>& field) {
    return truth_value(value_of(field));
}

// In v3, a modifier that the selected component does not use; an error at
// the whole `key:value` token.
template <class T>
bool unused_in_v3(FormatDescriptionVersion version, const Field<T>& field) {
    return version.is_at_least_v3() && field.value.has_value();
}

Result<pub::Component> unused(const auto& field, std::string_view message) { return field.span.error(message); }

pub::Component of(pub::Component::Record record) { return {record}; }

// The components that hold nothing but their padding.
template <class Public>
Result<pub::Component> padded(const auto& component) {
    return of(Public{padding(component.padding)});
}

struct ComponentConverter {
    FormatDescriptionVersion version;

    Result<pub::Component> operator()(const Day& day) const { return padded<record::Day>(day); }
    Result<pub::Component> operator()(const Minute& minute) const { return padded<record::Minute>(minute); }
    Result<pub::Component> operator()(const OffsetMinute& offset) const { return padded<record::OffsetMinute>(offset); }
    Result<pub::Component> operator()(const OffsetSecond& offset) const { return padded<record::OffsetSecond>(offset); }
    Result<pub::Component> operator()(const Ordinal& ordinal) const { return padded<record::Ordinal>(ordinal); }
    Result<pub::Component> operator()(const Second& second) const { return padded<record::Second>(second); }

    Result<pub::Component> operator()(const End& end) const {
        return of(record::End{same_member<record::TrailingInput>(value_of(end.trailing_input))});
    }

    Result<pub::Component> operator()(const Hour& hour) const {
        if (value_of(hour.repr) == HourBase::Twelve) return padded<record::Hour12>(hour);
        return padded<record::Hour24>(hour);
    }

    Result<pub::Component> operator()(const Ignore& ignore) const {
        if (!ignore.count.value) return kairo::Error::internal(message::missing_count);
        return of(record::Ignore{*ignore.count.value});
    }

    Result<pub::Component> operator()(const Month& month) const {
        const MonthRepr repr = value_of(month.repr);
        if (repr == MonthRepr::Numerical) {
            if (unused_in_v3(version, month.case_sensitive))
                return unused(month.case_sensitive, message::case_sensitive_on_numerical_month);
            return padded<record::MonthNumerical>(month);
        }
        const bool long_name = repr == MonthRepr::Long;
        if (unused_in_v3(version, month.padding))
            return unused(month.padding, long_name ? message::padding_on_long_month : message::padding_on_short_month);
        if (long_name) return of(record::MonthLong{flag(month.case_sensitive)});
        return of(record::MonthShort{flag(month.case_sensitive)});
    }

    Result<pub::Component> operator()(const OffsetHour& offset) const {
        return of(record::OffsetHour{flag(offset.sign), padding(offset.padding)});
    }

    Result<pub::Component> operator()(const Period& period) const {
        return of(record::Period{flag(period.case_), flag(period.case_sensitive)});
    }

    Result<pub::Component> operator()(const Subsecond& subsecond) const {
        return of(record::Subsecond{same_member<record::SubsecondDigits>(value_of(subsecond.digits))});
    }

    Result<pub::Component> operator()(const UnixTimestamp& timestamp) const {
        const bool sign_is_mandatory = flag(timestamp.sign);
        const UnixTimestampPrecision precision = value_of(timestamp.precision);
        if (precision == UnixTimestampPrecision::Second) return of(record::UnixTimestampSecond{sign_is_mandatory});
        if (precision == UnixTimestampPrecision::Millisecond)
            return of(record::UnixTimestampMillisecond{sign_is_mandatory});
        if (precision == UnixTimestampPrecision::Microsecond)
            return of(record::UnixTimestampMicrosecond{sign_is_mandatory});
        return of(record::UnixTimestampNanosecond{sign_is_mandatory});
    }

    Result<pub::Component> operator()(const Weekday& weekday) const {
        const WeekdayRepr repr = value_of(weekday.repr);
        if (repr == WeekdayRepr::Short || repr == WeekdayRepr::Long) {
            const bool short_name = repr == WeekdayRepr::Short;
            if (unused_in_v3(version, weekday.one_indexed))
                return unused(weekday.one_indexed, short_name ? message::one_indexed_on_short_weekday
                                                              : message::one_indexed_on_long_weekday);
            if (short_name) return of(record::WeekdayShort{flag(weekday.case_sensitive)});
            return of(record::WeekdayLong{flag(weekday.case_sensitive)});
        }
        if (unused_in_v3(version, weekday.case_sensitive))
            return unused(weekday.case_sensitive, message::case_sensitive_on_numerical_weekday);
        if (repr == WeekdayRepr::Sunday) return of(record::WeekdaySunday{flag(weekday.one_indexed)});
        return of(record::WeekdayMonday{flag(weekday.one_indexed)});
    }

    Result<pub::Component> operator()(const WeekNumber& week) const {
        const WeekNumberRepr repr = value_of(week.repr);
        if (repr == WeekNumberRepr::Iso) return padded<record::WeekNumberIso>(week);
        if (repr == WeekNumberRepr::Sunday) return padded<record::WeekNumberSunday>(week);
        return padded<record::WeekNumberMonday>(week);
    }

    // Only the standard range exists, so the range is rejected in v3
    // whatever its value, before the representation is looked at.
    Result<pub::Component> operator()(const Year& year) const {
        if (unused_in_v3(version, year.range)) return unused(year.range, message::year_range);
        const bool iso_week = value_of(year.base) == YearBase::IsoWeek;
        const record::Padding pad = padding(year.padding);
        const YearRepr repr = value_of(year.repr);
        if (repr == YearRepr::LastTwo) {
            if (unused_in_v3(version, year.sign)) return unused(year.sign, message::sign_on_last_two_year);
            if (iso_week) return of(record::IsoYearLastTwo{pad});
            return of(record::CalendarYearLastTwo{pad});
        }
        const bool sign_is_mandatory = flag(year.sign);
        if (repr == YearRepr::Century) {
            if (iso_week) return of(record::IsoYearCenturyStandardRange{pad, sign_is_mandatory});
            return of(record::CalendarYearCenturyStandardRange{pad, sign_is_mandatory});
        }
        if (iso_week) return of(record::IsoYearFullStandardRange{pad, sign_is_mandatory});
        return of(record::CalendarYearFullStandardRange{pad, sign_is_mandatory});
    }
};

}  // namespace

Result<pub::Component> to_public(FormatDescriptionVersion version, const Component& component) {
    return std::visit(ComponentConverter{version}, component);
}

}  // namespace kairo::format_description::format_item
