// The seventeen components: a kind, and one field per modifier key of the
// language. A field is absent, at the dummy span (as a default-made field
// is), when its key was not written, and otherwise holds the value with the
// span of the whole `key:value` token. A component has only the keys its
// vocabulary lists; its other fields stay absent.
#pragma once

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

struct Component {
    ComponentKind kind;
    Field padding{};
    // `HourBase`, `MonthRepr`, `WeekdayRepr`, `WeekNumberRepr` or `YearRepr`.
    Field repr{};
    Field base{};
    Field range{};
    Field sign{};
    // The `case` modifier (a keyword of this language).
    Field case_{};
    // `MonthCaseSensitive`, `PeriodCaseSensitive` or `WeekdayCaseSensitive`.
    Field case_sensitive{};
    Field one_indexed{};
    Field digits{};
    Field precision{};
    Field trailing_input{};
    // Always present once parsed: an `ignore` without it is rejected.
    Field count{};
};

// A modifier key: its text, the field it sets and the kind of its value.
struct Key {
    std::string_view text;
    Field Component::*field;
    ValueKind value;
};

// A component's name and its keys, in the order they are tried.
struct ComponentVocabulary {
    std::string_view name;
    std::span<const Key> keys;
};

const ComponentVocabulary& vocabulary(ComponentKind kind) noexcept;

}  // namespace kairo::format_description::format_item
