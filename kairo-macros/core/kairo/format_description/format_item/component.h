// The seventeen components, each a record of the modifiers it accepts. A
// field is absent, at the dummy span (as a default-made field is), when its
// key was not written, and otherwise holds the value with the span of the
// whole `key:value` token.
#pragma once

#include <optional>
#include <string_view>
#include <tuple>
#include <variant>

#include "kairo/format_description/format_item/modifier_value.h"
#include "kairo/format_description/location.h"
#include "kairo/to_tokens.h"

namespace kairo::format_description::format_item {

template <class T>
using Field = Spanned<std::optional<T>>;

// A modifier key and the field it sets.
template <class Record, class Value>
struct Key {
    std::string_view text;
    Field<Value> Record::*field;
};

template <class Record, class Value>
constexpr Key<Record, Value> key(std::string_view text, Field<Value> Record::*field) {
    return {text, field};
}

// Each record names its component and lists its keys in the order they are
// tried.

struct Day {
    static constexpr std::string_view name = "day";
    Field<Padding> padding;
    static constexpr auto keys() { return std::tuple(key("padding", &Day::padding)); }
};

struct End {
    static constexpr std::string_view name = "end";
    Field<TrailingInput> trailing_input;
    static constexpr auto keys() { return std::tuple(key("trailing_input", &End::trailing_input)); }
};

struct Hour {
    static constexpr std::string_view name = "hour";
    Field<Padding> padding;
    Field<HourBase> repr;
    static constexpr auto keys() { return std::tuple(key("padding", &Hour::padding), key("repr", &Hour::repr)); }
};

struct Ignore {
    static constexpr std::string_view name = "ignore";
    // Always present once parsed: an `ignore` without it is rejected.
    Field<NonZeroU16> count;
    static constexpr auto keys() { return std::tuple(key("count", &Ignore::count)); }
};

struct Minute {
    static constexpr std::string_view name = "minute";
    Field<Padding> padding;
    static constexpr auto keys() { return std::tuple(key("padding", &Minute::padding)); }
};

struct Month {
    static constexpr std::string_view name = "month";
    Field<Padding> padding;
    Field<MonthRepr> repr;
    Field<MonthCaseSensitive> case_sensitive;
    static constexpr auto keys() {
        return std::tuple(key("padding", &Month::padding), key("repr", &Month::repr),
                          key("case_sensitive", &Month::case_sensitive));
    }
};

struct OffsetHour {
    static constexpr std::string_view name = "offset_hour";
    Field<SignBehavior> sign;
    Field<Padding> padding;
    static constexpr auto keys() {
        return std::tuple(key("sign", &OffsetHour::sign), key("padding", &OffsetHour::padding));
    }
};

struct OffsetMinute {
    static constexpr std::string_view name = "offset_minute";
    Field<Padding> padding;
    static constexpr auto keys() { return std::tuple(key("padding", &OffsetMinute::padding)); }
};

struct OffsetSecond {
    static constexpr std::string_view name = "offset_second";
    Field<Padding> padding;
    static constexpr auto keys() { return std::tuple(key("padding", &OffsetSecond::padding)); }
};

struct Ordinal {
    static constexpr std::string_view name = "ordinal";
    Field<Padding> padding;
    static constexpr auto keys() { return std::tuple(key("padding", &Ordinal::padding)); }
};

struct Period {
    static constexpr std::string_view name = "period";
    // The `case` modifier (a keyword of this language).
    Field<PeriodCase> case_;
    Field<PeriodCaseSensitive> case_sensitive;
    static constexpr auto keys() {
        return std::tuple(key("case", &Period::case_), key("case_sensitive", &Period::case_sensitive));
    }
};

struct Second {
    static constexpr std::string_view name = "second";
    Field<Padding> padding;
    static constexpr auto keys() { return std::tuple(key("padding", &Second::padding)); }
};

struct Subsecond {
    static constexpr std::string_view name = "subsecond";
    Field<SubsecondDigits> digits;
    static constexpr auto keys() { return std::tuple(key("digits", &Subsecond::digits)); }
};

struct UnixTimestamp {
    static constexpr std::string_view name = "unix_timestamp";
    Field<UnixTimestampPrecision> precision;
    Field<SignBehavior> sign;
    static constexpr auto keys() {
        return std::tuple(key("precision", &UnixTimestamp::precision), key("sign", &UnixTimestamp::sign));
    }
};

struct Weekday {
    static constexpr std::string_view name = "weekday";
    Field<WeekdayRepr> repr;
    Field<WeekdayOneIndexed> one_indexed;
    Field<WeekdayCaseSensitive> case_sensitive;
    static constexpr auto keys() {
        return std::tuple(key("repr", &Weekday::repr), key("one_indexed", &Weekday::one_indexed),
                          key("case_sensitive", &Weekday::case_sensitive));
    }
};

struct WeekNumber {
    static constexpr std::string_view name = "week_number";
    Field<Padding> padding;
    Field<WeekNumberRepr> repr;
    static constexpr auto keys() {
        return std::tuple(key("padding", &WeekNumber::padding), key("repr", &WeekNumber::repr));
    }
};

struct Year {
    static constexpr std::string_view name = "year";
    Field<Padding> padding;
    Field<YearRepr> repr;
    Field<YearRange> range;
    Field<YearBase> base;
    Field<SignBehavior> sign;
    static constexpr auto keys() {
        return std::tuple(key("padding", &Year::padding), key("repr", &Year::repr), key("range", &Year::range),
                          key("base", &Year::base), key("sign", &Year::sign));
    }
};

// In the order in which names are matched.
using Component = std::variant<Day, End, Hour, Ignore, Minute, Month, OffsetHour, OffsetMinute, OffsetSecond, Ordinal,
                               Period, Second, Subsecond, UnixTimestamp, Weekday, WeekNumber, Year>;

}  // namespace kairo::format_description::format_item
