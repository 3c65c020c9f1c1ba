// Help notes: how to mend the input, where the code that finds a fault
// knows. The compiler shows no notes from a proc macro, so the core records
// only which note applies and the facts it needs, and writes no text:
// kairo-expand writes the note out (tools/kairo-expand/help.h). The words,
// and the searches for a near name, stay out of every user's build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "kairo/format_description/version.h"
#include "kairo/token.h"

namespace kairo {

namespace format_description::vocabulary {
struct ComponentDefinition;
}  // namespace format_description::vocabulary

struct Help {
    enum class Kind : std::uint8_t {
        None,
        // The range of a value, for the input at hand.
        Years,
        Months,
        DaysInMonth,  // of `month` in `year`
        DaysInYear,   // of `year`
        WeeksInYear,  // of `year`
        DaysOfWeek,
        LastWeekDate,  // for a week date after the last supported day
        Hours,
        Minutes,
        Seconds,
        Offsets,
        Timestamps,  // `negative` when a minus came before the number
        // `written`, a number and a period written apart: `12 am`.
        GluedPeriod,
        // A literal such as `15T13` in the place of the day.
        TimeJoinedToDate,
        // `written`, a byte string where version 3 wants a string.
        ByteStringInV3,
        // `written` where a name, key or value of the vocabulary goes, under
        // `version`.
        ComponentName,
        NestingComponentName,  // a component that takes nested descriptions
        ModifierKey,           // of `component`
        ModifierValue,         // of `component`'s key at `key`
        OptionalModifierKey,
        OptionalModifierValue,
        // What version 3 allows and versions 1 and 2 do not.
        AllowedInV3,
    };

    Kind kind = Kind::None;
    // For a range: the value is the literal `written`, which did not read
    // as a number. The note holds only where the literal says why: digits
    // too many, or an exponent where a fraction is allowed.
    bool unread = false;
    bool negative = false;
    std::uint8_t key = 0;
    std::uint16_t month = 0;
    std::int32_t year = 0;
    FormatDescriptionVersion version = FormatDescriptionVersion::v1();
    const format_description::vocabulary::ComponentDefinition* component = nullptr;
    std::string written = {};
};

namespace help {

// The notes of a range, for the facts at hand.
Help note(Help::Kind kind);
Help days_in_month(std::int32_t year, std::uint16_t month);
Help days_in_year(std::int32_t year);
Help weeks_in_year(std::int32_t year);
Help timestamps(bool negative);

// `range`, for a number that did not read from `token`; none when the token
// is no literal.
Help unread(Help range, const TokenTree* token);

enum class ClockField : std::uint8_t { Hour, Minute, Second };

// `unread` with the range of a time's field, or, for a number with one of
// `periods` glued to it (`12am`), the two written apart: when the number is
// right for the field with a period, and the period may follow it, which it
// may not before the `:` that `next` would be.
Help unread_clock_field(ClockField field, const TokenTree* token, const TokenTree* next,
                        std::initializer_list<std::string_view> periods);

// For a date, read from `start` to `end`, that failed on its last token,
// when a time is to follow: a literal such as `15T13` in the place of the
// day, after the year and a hyphen and before anything but a hyphen.
Help time_joined_to_date(Cursor start, const Cursor& end);

Help byte_string_in_v3(std::string_view literal);

// For what was written in place of a name, key or value of the vocabulary.
Help written_instead(Help::Kind kind, FormatDescriptionVersion version, std::string_view written);
Help modifier_key(FormatDescriptionVersion version,
                  const format_description::vocabulary::ComponentDefinition& component, std::string_view written);
Help modifier_value(FormatDescriptionVersion version,
                    const format_description::vocabulary::ComponentDefinition& component, std::size_t key,
                    std::string_view written);

}  // namespace help

}  // namespace kairo
