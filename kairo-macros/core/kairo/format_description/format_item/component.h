// The seventeen components: a kind, and the field of each modifier key that
// the kind accepts. A field is absent, at the dummy span (as a default-made
// field is), when its key was not written, and otherwise holds the value with
// the span of the whole `key:value` token. Only the fields of the kind's own
// keys mean anything, since other keys may share their slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "kairo/format_description/format_item/modifier_value.h"
#include "kairo/format_description/location.h"

namespace kairo::format_description::format_item {

// In the order in which names are matched.
enum class ComponentKind : std::uint8_t {
    Day,
    End,
    Hour,
    Ignore,
    Minute,
    Month,
    OffsetHour,
    OffsetMinute,
    OffsetSecond,
    Ordinal,
    Period,
    Second,
    Subsecond,
    UnixTimestamp,
    Weekday,
    WeekNumber,
    Year,
};

// The value as a number of its key's `ValueKind`.
using Field = Spanned<std::optional<std::uint16_t>>;

// Where the field of each key sits. Keys that no component accepts together
// share a slot, so that five fields hold the keys of any component; the
// vocabulary below checks that no component uses a slot twice.
namespace slot {
inline constexpr std::uint8_t padding = 0;
inline constexpr std::uint8_t case_ = 0;
inline constexpr std::uint8_t one_indexed = 0;
inline constexpr std::uint8_t digits = 0;
inline constexpr std::uint8_t precision = 0;
inline constexpr std::uint8_t trailing_input = 0;
inline constexpr std::uint8_t count = 0;
inline constexpr std::uint8_t repr = 1;
inline constexpr std::uint8_t case_sensitive = 2;
inline constexpr std::uint8_t sign = 2;
inline constexpr std::uint8_t range = 3;
inline constexpr std::uint8_t base = 4;
inline constexpr std::uint8_t count_of_slots = 5;
}  // namespace slot

struct Component {
    ComponentKind kind;
    Field fields[slot::count_of_slots]{};

    const Field& padding() const noexcept { return fields[slot::padding]; }
    // `HourBase`, `MonthRepr`, `WeekdayRepr`, `WeekNumberRepr` or `YearRepr`.
    const Field& repr() const noexcept { return fields[slot::repr]; }
    const Field& base() const noexcept { return fields[slot::base]; }
    const Field& range() const noexcept { return fields[slot::range]; }
    const Field& sign() const noexcept { return fields[slot::sign]; }
    // The `case` modifier (a keyword of this language).
    const Field& case_() const noexcept { return fields[slot::case_]; }
    // `MonthCaseSensitive`, `PeriodCaseSensitive` or `WeekdayCaseSensitive`.
    const Field& case_sensitive() const noexcept { return fields[slot::case_sensitive]; }
    const Field& one_indexed() const noexcept { return fields[slot::one_indexed]; }
    const Field& digits() const noexcept { return fields[slot::digits]; }
    const Field& precision() const noexcept { return fields[slot::precision]; }
    const Field& trailing_input() const noexcept { return fields[slot::trailing_input]; }
    // Always present once parsed: an `ignore` without it is rejected.
    const Field& count() const noexcept { return fields[slot::count]; }
};

// A modifier key: its text, the slot of its field and the kind of its value.
struct Key {
    std::string_view text;
    std::uint8_t slot;
    ValueKind value;
};

// A component's name and its keys, in the order they are tried.
struct ComponentVocabulary {
    std::string_view name;
    std::span<const Key> keys;
};

namespace component_tables {

using K = ValueKind;

// `day`, `minute`, `offset_minute`, `offset_second`, `ordinal`, `second`.
inline constexpr Key padding_only[] = {{"padding", slot::padding, K::Padding}};
inline constexpr Key end[] = {{"trailing_input", slot::trailing_input, K::TrailingInput}};
inline constexpr Key hour[] = {{"padding", slot::padding, K::Padding}, {"repr", slot::repr, K::HourBase}};
inline constexpr Key ignore[] = {{"count", slot::count, K::Count}};
inline constexpr Key month[] = {{"padding", slot::padding, K::Padding},
                                {"repr", slot::repr, K::MonthRepr},
                                {"case_sensitive", slot::case_sensitive, K::MonthCaseSensitive}};
inline constexpr Key offset_hour[] = {{"sign", slot::sign, K::SignBehavior}, {"padding", slot::padding, K::Padding}};
inline constexpr Key period[] = {{"case", slot::case_, K::PeriodCase},
                                 {"case_sensitive", slot::case_sensitive, K::PeriodCaseSensitive}};
inline constexpr Key subsecond[] = {{"digits", slot::digits, K::SubsecondDigits}};
inline constexpr Key unix_timestamp[] = {{"precision", slot::precision, K::UnixTimestampPrecision},
                                         {"sign", slot::sign, K::SignBehavior}};
inline constexpr Key weekday[] = {{"repr", slot::repr, K::WeekdayRepr},
                                  {"one_indexed", slot::one_indexed, K::WeekdayOneIndexed},
                                  {"case_sensitive", slot::case_sensitive, K::WeekdayCaseSensitive}};
inline constexpr Key week_number[] = {{"padding", slot::padding, K::Padding}, {"repr", slot::repr, K::WeekNumberRepr}};
inline constexpr Key year[] = {{"padding", slot::padding, K::Padding},
                               {"repr", slot::repr, K::YearRepr},
                               {"range", slot::range, K::YearRange},
                               {"base", slot::base, K::YearBase},
                               {"sign", slot::sign, K::SignBehavior}};

// Indexed by `ComponentKind`.
inline constexpr ComponentVocabulary vocabularies[] = {
    {"day", padding_only},
    {"end", end},
    {"hour", hour},
    {"ignore", ignore},
    {"minute", padding_only},
    {"month", month},
    {"offset_hour", offset_hour},
    {"offset_minute", padding_only},
    {"offset_second", padding_only},
    {"ordinal", padding_only},
    {"period", period},
    {"second", padding_only},
    {"subsecond", subsecond},
    {"unix_timestamp", unix_timestamp},
    {"weekday", weekday},
    {"week_number", week_number},
    {"year", year},
};
static_assert(std::size(vocabularies) == static_cast<std::size_t>(ComponentKind::Year) + 1);

constexpr bool every_key_has_a_slot_of_its_own() {
    for (const ComponentVocabulary& vocabulary : vocabularies)
        for (std::size_t i = 0; i < vocabulary.keys.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (vocabulary.keys[i].slot == vocabulary.keys[j].slot) return false;
    return true;
}
static_assert(every_key_has_a_slot_of_its_own());

}  // namespace component_tables

constexpr const ComponentVocabulary& vocabulary(ComponentKind kind) noexcept {
    return component_tables::vocabularies[static_cast<std::size_t>(kind)];
}

}  // namespace kairo::format_description::format_item
