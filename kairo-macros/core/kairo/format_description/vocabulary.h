// The components of the description language, each declared once: its name,
// its modifier keys in the order they are tried, the values each key takes
// with the default of an absent one, and the public variants it resolves to,
// each with the settings of its record in the order their builders are
// written and the modifiers that v3 rejects on it. Typing, conversion and
// emission all read this table, so a new modifier is one more row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "kairo/base/static_text.h"
#include "kairo/format_description/messages.h"

namespace kairo::format_description::vocabulary {

// A value as a description writes it and, for a member of one of the
// runtime's enumerations, as the generated code names it.
struct Keyword {
    std::string_view written;
    StaticText member = {};
};

// What a key accepts. A value travels as its index among `keywords`: the
// runtime's member of that index, or, with no enumeration, the flag that
// the second keyword sets. A key without keywords takes a nonzero 16-bit
// number, which has no default and has to be written.
struct Values {
    constexpr Values(std::span<const Keyword> keywords, std::string_view default_keyword,
                     StaticText enumeration = {}) noexcept
        : keywords(keywords),
          default_keyword(default_keyword),
          enumeration(enumeration),
          default_index(index_of(keywords, default_keyword)) {}

    std::span<const Keyword> keywords;
    std::string_view default_keyword;
    StaticText enumeration;

    constexpr bool is_count() const noexcept { return keywords.empty(); }
    constexpr std::uint16_t default_value() const noexcept { return default_index; }

private:
    // Found once, where the table is built: every component written out
    // compares each of its settings with its default.
    static constexpr std::uint16_t index_of(std::span<const Keyword> keywords, std::string_view keyword) noexcept {
        std::uint16_t index = 0;
        while (index < keywords.size() && keywords[index].written != keyword) ++index;
        return index;
    }

    std::uint16_t default_index;
};

// The flag that a value of a key without enumeration stands for.
constexpr bool flag_of(std::uint16_t value) noexcept { return value == 1; }

namespace values {

inline constexpr Keyword padding_keywords[] = {{"space", "Space"}, {"zero", "Zero"}, {"none", "None"}};
inline constexpr Keyword hour_base_keywords[] = {{"12"}, {"24"}};
inline constexpr Keyword year_base_keywords[] = {{"calendar"}, {"iso_week"}};
inline constexpr Keyword year_repr_keywords[] = {{"full"}, {"century"}, {"last_two"}};
inline constexpr Keyword year_range_keywords[] = {{"standard"}, {"extended"}};
inline constexpr Keyword month_repr_keywords[] = {{"numerical"}, {"long"}, {"short"}};
inline constexpr Keyword weekday_repr_keywords[] = {{"short"}, {"long"}, {"sunday"}, {"monday"}};
inline constexpr Keyword week_number_repr_keywords[] = {{"iso"}, {"sunday"}, {"monday"}};
inline constexpr Keyword subsecond_digits_keywords[] = {
    {"1", "One"}, {"2", "Two"},   {"3", "Three"}, {"4", "Four"}, {"5", "Five"},
    {"6", "Six"}, {"7", "Seven"}, {"8", "Eight"}, {"9", "Nine"}, {"1+", "OneOrMore"}};
inline constexpr Keyword unix_timestamp_precision_keywords[] = {
    {"second"}, {"millisecond"}, {"microsecond"}, {"nanosecond"}};
inline constexpr Keyword sign_behavior_keywords[] = {{"automatic"}, {"mandatory"}};
inline constexpr Keyword trailing_input_keywords[] = {{"prohibit", "Prohibit"}, {"discard", "Discard"}};
inline constexpr Keyword period_case_keywords[] = {{"lower"}, {"upper"}};
inline constexpr Keyword false_or_true_keywords[] = {{"false"}, {"true"}};

inline constexpr Values padding{padding_keywords, "zero", "Padding"};
inline constexpr Values hour_base{hour_base_keywords, "24"};
inline constexpr Values year_base{year_base_keywords, "calendar"};
inline constexpr Values year_repr{year_repr_keywords, "full"};
inline constexpr Values year_range{year_range_keywords, "extended"};
inline constexpr Values month_repr{month_repr_keywords, "numerical"};
inline constexpr Values weekday_repr{weekday_repr_keywords, "long"};
inline constexpr Values week_number_repr{week_number_repr_keywords, "iso"};
inline constexpr Values subsecond_digits{subsecond_digits_keywords, "1+", "SubsecondDigits"};
inline constexpr Values unix_timestamp_precision{unix_timestamp_precision_keywords, "second"};
inline constexpr Values sign_behavior{sign_behavior_keywords, "automatic"};
inline constexpr Values trailing_input{trailing_input_keywords, "prohibit", "TrailingInput"};
inline constexpr Values period_case{period_case_keywords, "upper"};
// `case_sensitive`, `one_indexed`, and `optional`'s `format`.
inline constexpr Values false_or_true{false_or_true_keywords, "true"};
inline constexpr Values count{{}, {}};

}  // namespace values

// A modifier key and what it accepts.
struct Key {
    std::string_view name;
    const Values* values = nullptr;
};

// `optional` and `first` hold nested descriptions and are typed apart from
// the components below: their names, and the one key of `optional`.
namespace nesting {
inline constexpr std::string_view optional = "optional";
inline constexpr std::string_view first = "first";
inline constexpr Key optional_format{"format", &values::false_or_true};
}  // namespace nesting

// A field of a runtime modifier record: the key whose value it takes, its
// builder, or for a number without default the record's constructor, and
// what the key accepts in every component that has it, so that writing the
// record out needs no search for the key.
struct Setting {
    std::string_view key;
    StaticText builder;
    const Values* values = nullptr;
};

namespace settings {

inline constexpr Setting padding{"padding", "with_padding", &values::padding};
inline constexpr Setting case_sensitive{"case_sensitive", "with_case_sensitive", &values::false_or_true};
inline constexpr Setting one_indexed{"one_indexed", "with_one_indexed", &values::false_or_true};
inline constexpr Setting sign_is_mandatory{"sign", "with_sign_is_mandatory", &values::sign_behavior};
inline constexpr Setting is_uppercase{"case", "with_is_uppercase", &values::period_case};
inline constexpr Setting digits{"digits", "with_digits", &values::subsecond_digits};
inline constexpr Setting trailing_input{"trailing_input", "with_trailing_input", &values::trailing_input};
inline constexpr Setting count{"count", "count", &values::count};

}  // namespace settings

// A key's value, written or defaulted, that a variant requires.
struct Selector {
    std::string_view key;
    std::string_view keyword;
};

// A key that the variant does not use: v3 rejects it, when written, with
// `message` at its `key:value` token.
struct Rejection {
    std::string_view key;
    Message message;
};

inline constexpr std::size_t max_keys = 5;
inline constexpr std::size_t max_variants = 6;
inline constexpr std::size_t max_settings = 2;

// One of the runtime's components, named as its modifier record. Every key
// of its component is a selector, the key of a setting, or a rejection.
struct Variant {
    StaticText name;
    Selector selected_by[2] = {};
    const Setting* settings[max_settings] = {};
    Rejection rejected_in_v3[2] = {};
};

// The lists above end at their first empty entry.
template <class T, std::size_t N, class Empty>
constexpr std::span<const T> entries(const T (&list)[N], Empty is_empty) noexcept {
    std::size_t count = 0;
    while (count < N && !is_empty(list[count])) ++count;
    return {list, count};
}

struct ComponentDefinition {
    std::string_view name;
    Key key_list[max_keys] = {};
    Variant variant_list[max_variants] = {};

    constexpr std::span<const Key> keys() const noexcept {
        return entries(key_list, [](const Key& key) { return key.name.empty(); });
    }
    constexpr std::span<const Variant> variants() const noexcept {
        return entries(variant_list, [](const Variant& variant) { return variant.name.view().empty(); });
    }
    // The position of the key named `key`, or `max_keys`.
    constexpr std::size_t key_index(std::string_view key) const noexcept {
        const std::span<const Key> list = keys();
        for (std::size_t index = 0; index < list.size(); ++index)
            if (list[index].name == key) return index;
        return max_keys;
    }
};

constexpr std::span<const Selector> selectors(const Variant& variant) noexcept {
    return entries(variant.selected_by, [](const Selector& selector) { return selector.key.empty(); });
}
constexpr std::span<const Setting* const> settings_of(const Variant& variant) noexcept {
    return entries(variant.settings, [](const Setting* setting) { return setting == nullptr; });
}
constexpr std::span<const Rejection> rejections(const Variant& variant) noexcept {
    return entries(variant.rejected_in_v3, [](const Rejection& rejection) { return rejection.key.empty(); });
}

namespace table {

namespace v = values;
namespace s = settings;

inline constexpr Key padding{"padding", &v::padding};
inline constexpr Key sign{"sign", &v::sign_behavior};
inline constexpr Key case_sensitive{"case_sensitive", &v::false_or_true};

// A year variant of a base and a representation that keeps the sign.
constexpr Variant signed_year(StaticText name, std::string_view base, std::string_view repr) {
    return {name,
            {{"base", base}, {"repr", repr}},
            {&s::padding, &s::sign_is_mandatory},
            {{"range", Message::range_without_large_dates}}};
}
constexpr Variant last_two_year(StaticText name, std::string_view base) {
    return {name,
            {{"base", base}, {"repr", "last_two"}},
            {&s::padding},
            {{"range", Message::range_without_large_dates}, {"sign", Message::sign_on_last_two_year}}};
}

// In the order in which names are matched.
inline constexpr ComponentDefinition components[] = {
    {"day", {padding}, {{"Day", {}, {&s::padding}}}},
    {"end", {{"trailing_input", &v::trailing_input}}, {{"End", {}, {&s::trailing_input}}}},
    {"hour",
     {padding, {"repr", &v::hour_base}},
     {{"Hour12", {{"repr", "12"}}, {&s::padding}}, {"Hour24", {{"repr", "24"}}, {&s::padding}}}},
    {"ignore", {{"count", &v::count}}, {{"Ignore", {}, {&s::count}}}},
    {"minute", {padding}, {{"Minute", {}, {&s::padding}}}},
    {"month",
     {padding, {"repr", &v::month_repr}, case_sensitive},
     {{"MonthNumerical",
       {{"repr", "numerical"}},
       {&s::padding},
       {{"case_sensitive", Message::case_sensitive_on_numerical_month}}},
      {"MonthLong", {{"repr", "long"}}, {&s::case_sensitive}, {{"padding", Message::padding_on_long_month}}},
      {"MonthShort", {{"repr", "short"}}, {&s::case_sensitive}, {{"padding", Message::padding_on_short_month}}}}},
    {"offset_hour", {sign, padding}, {{"OffsetHour", {}, {&s::sign_is_mandatory, &s::padding}}}},
    {"offset_minute", {padding}, {{"OffsetMinute", {}, {&s::padding}}}},
    {"offset_second", {padding}, {{"OffsetSecond", {}, {&s::padding}}}},
    {"ordinal", {padding}, {{"Ordinal", {}, {&s::padding}}}},
    {"period", {{"case", &v::period_case}, case_sensitive}, {{"Period", {}, {&s::is_uppercase, &s::case_sensitive}}}},
    {"second", {padding}, {{"Second", {}, {&s::padding}}}},
    {"subsecond", {{"digits", &v::subsecond_digits}}, {{"Subsecond", {}, {&s::digits}}}},
    {"unix_timestamp",
     {{"precision", &v::unix_timestamp_precision}, sign},
     {{"UnixTimestampSecond", {{"precision", "second"}}, {&s::sign_is_mandatory}},
      {"UnixTimestampMillisecond", {{"precision", "millisecond"}}, {&s::sign_is_mandatory}},
      {"UnixTimestampMicrosecond", {{"precision", "microsecond"}}, {&s::sign_is_mandatory}},
      {"UnixTimestampNanosecond", {{"precision", "nanosecond"}}, {&s::sign_is_mandatory}}}},
    {"weekday",
     {{"repr", &v::weekday_repr}, {"one_indexed", &v::false_or_true}, case_sensitive},
     {{"WeekdayShort",
       {{"repr", "short"}},
       {&s::case_sensitive},
       {{"one_indexed", Message::one_indexed_on_short_weekday}}},
      {"WeekdayLong",
       {{"repr", "long"}},
       {&s::case_sensitive},
       {{"one_indexed", Message::one_indexed_on_long_weekday}}},
      {"WeekdaySunday",
       {{"repr", "sunday"}},
       {&s::one_indexed},
       {{"case_sensitive", Message::case_sensitive_on_numerical_weekday}}},
      {"WeekdayMonday",
       {{"repr", "monday"}},
       {&s::one_indexed},
       {{"case_sensitive", Message::case_sensitive_on_numerical_weekday}}}}},
    {"week_number",
     {padding, {"repr", &v::week_number_repr}},
     {{"WeekNumberIso", {{"repr", "iso"}}, {&s::padding}},
      {"WeekNumberSunday", {{"repr", "sunday"}}, {&s::padding}},
      {"WeekNumberMonday", {{"repr", "monday"}}, {&s::padding}}}},
    {"year",
     {padding, {"repr", &v::year_repr}, {"range", &v::year_range}, {"base", &v::year_base}, sign},
     {signed_year("CalendarYearFullStandardRange", "calendar", "full"),
      signed_year("CalendarYearCenturyStandardRange", "calendar", "century"),
      last_two_year("CalendarYearLastTwo", "calendar"), signed_year("IsoYearFullStandardRange", "iso_week", "full"),
      signed_year("IsoYearCenturyStandardRange", "iso_week", "century"), last_two_year("IsoYearLastTwo", "iso_week")}},
};

}  // namespace table

using table::components;

// The place of `component`, an entry of `components`, in the table.
constexpr std::size_t index_of(const ComponentDefinition& component) noexcept {
    return static_cast<std::size_t>(&component - components);
}

// The checks that keep the table whole: every selector, setting and
// rejection names a key of its component and a keyword of that key, and
// each variant accounts for every key exactly once, so that v3 rejects
// precisely the modifiers the variant does not use.
namespace checks {

constexpr bool is_keyword(const Values& values, std::string_view keyword) {
    for (const Keyword& candidate : values.keywords)
        if (candidate.written == keyword) return true;
    return false;
}

constexpr std::size_t uses(const Variant& variant, std::string_view key) {
    std::size_t count = 0;
    for (const Selector& selector : selectors(variant)) count += selector.key == key;
    for (const Setting* setting : settings_of(variant)) count += setting->key == key;
    for (const Rejection& rejection : rejections(variant)) count += rejection.key == key;
    return count;
}

constexpr bool is_whole(const ComponentDefinition& component) {
    for (const Key& key : component.keys())
        if (!key.values->is_count() && !is_keyword(*key.values, key.values->default_keyword)) return false;
    for (const Variant& variant : component.variants()) {
        for (const Key& key : component.keys())
            if (uses(variant, key.name) != 1) return false;
        for (const Selector& selector : selectors(variant)) {
            const std::size_t key = component.key_index(selector.key);
            if (key == max_keys || !is_keyword(*component.keys()[key].values, selector.keyword)) return false;
        }
        for (const Setting* setting : settings_of(variant)) {
            const std::size_t key = component.key_index(setting->key);
            if (key == max_keys || component.key_list[key].values != setting->values) return false;
        }
        for (const Rejection& rejection : rejections(variant))
            if (component.key_index(rejection.key) == max_keys) return false;
    }
    return !component.variants().empty();
}

constexpr bool every_component_is_whole() {
    for (const ComponentDefinition& component : components)
        if (!is_whole(component)) return false;
    return true;
}
static_assert(every_component_is_whole());

}  // namespace checks

}  // namespace kairo::format_description::vocabulary
