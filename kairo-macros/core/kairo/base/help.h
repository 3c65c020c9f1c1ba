// Help notes: how to mend the input, where the code that finds a fault
// knows. The compiler shows no notes from a stable proc macro, so the core
// records only which note applies and the facts it needs, and writes no
// text: the notes library writes the note out (notes/kairo-notes/help.h),
// for kairo-expand and for the macros' opt-in `nightly` feature. The words,
// and the searches for a near name, stay out of every default build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kairo/base/token.h"
#include "kairo/base/version.h"

namespace kairo {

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
        // A week written with a lower-case `w`: `w09`.
        LowerCaseWeek,
        // A number where an offset's sign goes.
        OffsetWithoutSign,
        // What may be an offset after the time of `utc_datetime!`.
        OffsetInUtcDateTime,
        // A byte string where version 3 wants a string; `beyond_ascii` when
        // it holds a byte above 0x7F, which no string holds.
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
    bool beyond_ascii = false;
    std::uint8_t key = 0;
    std::uint16_t month = 0;
    std::int32_t year = 0;
    FormatDescriptionVersion version = FormatDescriptionVersion::v1();
    // A vocabulary entry, by its index in the description's table of
    // components (`vocabulary::components`), which lies above this room.
    std::uint8_t component = 0;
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

Help byte_string_in_v3(bool beyond_ascii);

// For what was written in place of a name, key or value of the vocabulary.
Help written_instead(Help::Kind kind, FormatDescriptionVersion version, std::string_view written);
Help modifier_key(FormatDescriptionVersion version, std::size_t component, std::string_view written);
Help modifier_value(FormatDescriptionVersion version, std::size_t component, std::size_t key, std::string_view written);

}  // namespace help

}  // namespace kairo
