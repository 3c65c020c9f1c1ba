// The modifier records of the public components: every setting decided, each
// record mirroring the runtime's modifier type of the same name.
//
// A record writes itself as one token tree that builds the runtime value from
// `Name::default()` and names only the settings that differ from the default:
// `Day::default()` in an invisible group when nothing differs, otherwise
// `{ Day::default().with_padding(Padding::Space) }`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "kairo/to_tokens.h"
#include "kairo/token.h"

namespace kairo::format_description::public_::modifier {

enum class Padding : std::uint8_t { Space, Zero, None };
enum class TrailingInput : std::uint8_t { Prohibit, Discard };
enum class SubsecondDigits : std::uint8_t { One, Two, Three, Four, Five, Six, Seven, Eight, Nine, OneOrMore };

// `Padding::Space`, `TrailingInput::Discard`, `SubsecondDigits::Three`, ...
void append_to(TokenStream& stream, Padding value);
void append_to(TokenStream& stream, TrailingInput value);
void append_to(TokenStream& stream, SubsecondDigits value);

// The runtime name of a record, usable as a template argument so that one
// family template gives each record its own type.
template <std::size_t N>
struct RecordName {
    char text[N];
    constexpr RecordName(const char (&name)[N]) noexcept {
        for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
    }
    constexpr std::string_view view() const noexcept { return {text, N - 1}; }
};

// One setting of a record: where it lives and the builder that sets it.
template <class Record, class Value>
struct Setting {
    Value Record::*member;
    std::string_view builder;
};

template <class Record, class Value>
Setting(Value Record::*, std::string_view) -> Setting<Record, Value>;

// Each family lists its settings in the order their builders are written;
// the default of a setting is its value in a value-initialized record.

// Day, MonthNumerical, Ordinal, the week numbers, the last-two years, the
// hours, Minute, Second, OffsetMinute, OffsetSecond.
template <RecordName Name>
struct Padded {
    static constexpr std::string_view name = Name.view();
    Padding padding = Padding::Zero;

    static constexpr auto settings() { return std::tuple{Setting{&Padded::padding, "with_padding"}}; }
    bool operator==(const Padded&) const = default;
};

// The month and weekday names.
template <RecordName Name>
struct Named {
    static constexpr std::string_view name = Name.view();
    bool case_sensitive = true;

    static constexpr auto settings() { return std::tuple{Setting{&Named::case_sensitive, "with_case_sensitive"}}; }
    bool operator==(const Named&) const = default;
};

// The numerical weekdays.
template <RecordName Name>
struct Indexed {
    static constexpr std::string_view name = Name.view();
    bool one_indexed = true;

    static constexpr auto settings() { return std::tuple{Setting{&Indexed::one_indexed, "with_one_indexed"}}; }
    bool operator==(const Indexed&) const = default;
};

// The full and century years.
template <RecordName Name>
struct PaddedSigned {
    static constexpr std::string_view name = Name.view();
    Padding padding = Padding::Zero;
    bool sign_is_mandatory = false;

    static constexpr auto settings() {
        return std::tuple{Setting{&PaddedSigned::padding, "with_padding"},
                          Setting{&PaddedSigned::sign_is_mandatory, "with_sign_is_mandatory"}};
    }
    bool operator==(const PaddedSigned&) const = default;
};

// The Unix timestamps.
template <RecordName Name>
struct Signed {
    static constexpr std::string_view name = Name.view();
    bool sign_is_mandatory = false;

    static constexpr auto settings() {
        return std::tuple{Setting{&Signed::sign_is_mandatory, "with_sign_is_mandatory"}};
    }
    bool operator==(const Signed&) const = default;
};

struct OffsetHour {
    static constexpr std::string_view name = "OffsetHour";
    bool sign_is_mandatory = false;
    Padding padding = Padding::Zero;

    static constexpr auto settings() {
        return std::tuple{Setting{&OffsetHour::sign_is_mandatory, "with_sign_is_mandatory"},
                          Setting{&OffsetHour::padding, "with_padding"}};
    }
    bool operator==(const OffsetHour&) const = default;
};

struct Period {
    static constexpr std::string_view name = "Period";
    bool is_uppercase = true;
    bool case_sensitive = true;

    static constexpr auto settings() {
        return std::tuple{Setting{&Period::is_uppercase, "with_is_uppercase"},
                          Setting{&Period::case_sensitive, "with_case_sensitive"}};
    }
    bool operator==(const Period&) const = default;
};

struct Subsecond {
    static constexpr std::string_view name = "Subsecond";
    SubsecondDigits digits = SubsecondDigits::OneOrMore;

    static constexpr auto settings() { return std::tuple{Setting{&Subsecond::digits, "with_digits"}}; }
    bool operator==(const Subsecond&) const = default;
};

struct End {
    static constexpr std::string_view name = "End";
    TrailingInput trailing_input = TrailingInput::Prohibit;

    static constexpr auto settings() { return std::tuple{Setting{&End::trailing_input, "with_trailing_input"}}; }
    bool operator==(const End&) const = default;
};

// The count has no default, so the record is always built as
// `{ Ignore::count(n) }`.
struct Ignore {
    static constexpr std::string_view name = "Ignore";
    NonZeroU16 count;

    bool operator==(const Ignore& other) const noexcept { return count.value == other.count.value; }
};

using Day = Padded<"Day">;
using MonthShort = Named<"MonthShort">;
using MonthLong = Named<"MonthLong">;
using MonthNumerical = Padded<"MonthNumerical">;
using Ordinal = Padded<"Ordinal">;
using WeekdayShort = Named<"WeekdayShort">;
using WeekdayLong = Named<"WeekdayLong">;
using WeekdaySunday = Indexed<"WeekdaySunday">;
using WeekdayMonday = Indexed<"WeekdayMonday">;
using WeekNumberIso = Padded<"WeekNumberIso">;
using WeekNumberSunday = Padded<"WeekNumberSunday">;
using WeekNumberMonday = Padded<"WeekNumberMonday">;
using CalendarYearFullStandardRange = PaddedSigned<"CalendarYearFullStandardRange">;
using IsoYearFullStandardRange = PaddedSigned<"IsoYearFullStandardRange">;
using CalendarYearCenturyStandardRange = PaddedSigned<"CalendarYearCenturyStandardRange">;
using IsoYearCenturyStandardRange = PaddedSigned<"IsoYearCenturyStandardRange">;
using CalendarYearLastTwo = Padded<"CalendarYearLastTwo">;
using IsoYearLastTwo = Padded<"IsoYearLastTwo">;
using Hour12 = Padded<"Hour12">;
using Hour24 = Padded<"Hour24">;
using Minute = Padded<"Minute">;
using Second = Padded<"Second">;
using OffsetMinute = Padded<"OffsetMinute">;
using OffsetSecond = Padded<"OffsetSecond">;
using UnixTimestampSecond = Signed<"UnixTimestampSecond">;
using UnixTimestampMillisecond = Signed<"UnixTimestampMillisecond">;
using UnixTimestampMicrosecond = Signed<"UnixTimestampMicrosecond">;
using UnixTimestampNanosecond = Signed<"UnixTimestampNanosecond">;

// A record built from its defaults and the listed builders.
template <class Record>
concept DefaultBuilt = requires {
    Record::settings();
};

namespace detail {

// `Name::default()`
TokenStream default_call(std::string_view name);
// `.builder(value)` appended to `call`.
void append_builder(TokenStream& call, std::string_view builder, TokenStream value);
// The record's tree: `call` in an invisible group when no builder was
// appended, in a brace group otherwise.
TokenTree record_tree(TokenStream call, bool built);

}  // namespace detail

template <DefaultBuilt Record>
TokenTree into_token_tree(const Record& record) {
    static constexpr Record defaults{};
    TokenStream call = detail::default_call(Record::name);
    bool built = false;
    std::apply(
        [&](auto... setting) {
            auto append_if_changed = [&](auto member, std::string_view builder) {
                if (record.*member == defaults.*member) return;
                detail::append_builder(call, builder, into_token_stream(record.*member));
                built = true;
            };
            (append_if_changed(setting.member, setting.builder), ...);
        },
        Record::settings());
    return detail::record_tree(std::move(call), built);
}

TokenTree into_token_tree(const Ignore& record);

}  // namespace kairo::format_description::public_::modifier
