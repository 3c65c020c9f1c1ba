// The help notes that kairo-expand prints beside an error, run through the
// macros: each note with the error it mends, its neighbours that get another
// note or none, and that the compiler's output carries none of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "kairo-notes/fix.h"
#include "kairo-notes/invocation.h"
#include "kairo-notes/outcome.h"
#include "kairo/base/error.h"
#include "kairo/base/help.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"
#include "support.h"

namespace kairo {
namespace {

struct Helped {
    const char* macro;
    const char* input;
    const char* message;
    const char* help;  // "" for none
};

// The invocation as kairo-expand runs it: its message, its note, and the
// invocation with the note's fix made.
struct Run {
    notes::Outcome outcome;
    std::string fixed;
};

Run run(std::string_view source) {
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    EXPECT_FALSE(lexed.error) << source;
    const std::optional<notes::Invocation> invocation = notes::find_invocation(lexed.trees);
    EXPECT_TRUE(invocation) << source;
    if (lexed.error || !invocation) return {};
    notes::Outcome outcome = notes::run_macro(*find_macro(invocation->name), *invocation, source, nullptr);
    std::string fixed = notes::with_fix(source, outcome.fix);
    return {std::move(outcome), std::move(fixed)};
}

std::string source_of(const char* macro, const char* input) { return std::string(macro) + "!(" + input + ")"; }

// The note, and that its fix, made, leaves an invocation that expands or
// fails only after the edit: once followed, the note is not given again.
void expect_helped(const Helped& c) {
    const std::string source = source_of(c.macro, c.input);
    SCOPED_TRACE(source);
    const Run first = run(source);
    EXPECT_EQ(first.outcome.text, c.message);
    EXPECT_EQ(first.outcome.help, c.help);
    if (first.outcome.fix.empty()) return;
    const Run again = run(first.fixed);
    SCOPED_TRACE("fixed: " + first.fixed);
    if (again.outcome.kind == notes::Outcome::Kind::CompileError)
        EXPECT_GE(again.outcome.range.begin, first.outcome.fix.back().range.end);
    else
        EXPECT_EQ(again.outcome.kind, notes::Outcome::Kind::Expanded) << again.outcome.text;
}

TEST(Help, GivesTheRangeOfAValueForTheInput) {
    const Helped cases[] = {
        {"date", "2023-02-29", "invalid component: day was 29", "February 2023 has 28 days"},
        {"date", "2024-02-30", "invalid component: day was 30", "February 2024 has 29 days"},
        {"date", "2024-04-00", "invalid component: day was 0", "April 2024 has 30 days"},
        {"date", "-0001-02-29", "invalid component: day was 29", "February -1 has 28 days"},
        {"date", "2023-366", "invalid component: ordinal was 366", "2023 has 365 days"},
        {"date", "2024-367", "invalid component: ordinal was 367", "2024 has 366 days"},
        {"date", "2021-W53-1", "invalid component: week was 53", "2021 has 52 ISO weeks"},
        {"date", "2021 - W 53 - 1", "invalid component: week was 53", "2021 has 52 ISO weeks"},
        {"date", "2020-W54-1", "invalid component: week was 54", "2020 has 53 ISO weeks"},
        {"date", "2024-W00-1", "invalid component: week was 0", "2024 has 52 ISO weeks"},
        {"date", "2024-W01-8", "invalid component: day was 8",
         "the days of an ISO week run from 1, Monday, to 7, Sunday"},
        {"date", "9999-W52-6", "invalid component: weekday was 6", "the last supported day, 9999-12-31, is 9999-W52-5"},
        {"date", "2024-13-01", "invalid component: month was 13", "months run from 1 to 12"},
        {"date", "10000-01-01", "invalid component: year was 10000", "years run from -9999 to 9999"},
        {"date", "-10000-01-01", "invalid component: year was -10000", "years run from -9999 to 9999"},
        {"time", "24:00", "invalid component: hour was 24", "hours run from 0 to 23; with `am` or `pm`, from 1 to 12"},
        {"time", "13 pm", "invalid component: hour was 13", "hours run from 0 to 23; with `am` or `pm`, from 1 to 12"},
        {"time", "0:30 am", "invalid component: hour was 0", "hours run from 0 to 23; with `am` or `pm`, from 1 to 12"},
        {"time", "1:60", "invalid component: minute was 60", "minutes run from 0 to 59"},
        {"time", "1:00:60.5", "invalid component: second was 60", "seconds run from 0 to 59"},
        {"offset", "+26", "invalid component: hour was 26", "offsets run to \u00B125:59:59"},
        {"offset", "-1:60", "invalid component: minute was 60", "offsets run to \u00B125:59:59"},
        {"offset", "+1:00:60", "invalid component: second was 60", "offsets run to \u00B125:59:59"},
        {"datetime", "2024-01-15 0:60", "invalid component: minute was 60", "minutes run from 0 to 59"},
        {"timestamp", "253_402_300_800", "timestamp is too large",
         "timestamps run from -377705116800 (-9999-01-01 0:00 UTC) to 253402300799 (9999-12-31 23:59:59 UTC)"},
        {"timestamp", "-377_705_116_800.5", "timestamp is too small",
         "timestamps run from -377705116800 (-9999-01-01 0:00 UTC) to 253402300799 (9999-12-31 23:59:59 UTC)"},
    };
    for (const Helped& c : cases) expect_helped(c);
}

// A number too large for the type it is read as fails before its range is
// checked, and is out of that range all the same.
TEST(Help, GivesTheRangeOfANumberTooLargeToRead) {
    const Helped cases[] = {
        {"date", "99999999999-01-01", "invalid component: year was 99999999999", "years run from -9999 to 9999"},
        {"date", "2024-W300-1", "invalid component: week was 300", "2024 has 52 ISO weeks"},
        {"date", "2024-W 300-1", "invalid component: week was 300", "2024 has 52 ISO weeks"},
        {"date", "2024-W01-300", "invalid component: day was 300",
         "the days of an ISO week run from 1, Monday, to 7, Sunday"},
        {"date", "2024-02-3_00", "invalid component: day was 3_00", "February 2024 has 29 days"},
        {"time", "300 pm", "invalid component: hour was 300",
         "hours run from 0 to 23; with `am` or `pm`, from 1 to 12"},
        {"time", "1:300", "invalid component: minute was 300", "minutes run from 0 to 59"},
        {"time", "1:00:300", "invalid component: second was 300", "seconds run from 0 to 59"},
        {"offset", "+128", "invalid component: hour was 128", "offsets run to \u00B125:59:59"},
        {"timestamp", "99999999999999999999", "invalid component: timestamp was 99999999999999999999",
         "timestamps run from -377705116800 (-9999-01-01 0:00 UTC) to 253402300799 (9999-12-31 23:59:59 UTC)"},
        // Not a number at all: no range to give.
        {"date", "2024-Wed-1", "invalid component: week was ed", ""},
        {"date", "2024-02-30u8", "invalid component: day was 30u8", ""},
        // The day of a month out of range has no length to give.
        {"date", "2024-13-300", "invalid component: day was 300", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

TEST(Help, WritesAPeriodApartFromItsNumber) {
    const Helped cases[] = {
        {"time", "12am", "invalid component: hour was 12am", "write a space: `12 am`"},
        {"time", "1pm", "invalid component: hour was 1pm", "write a space: `1 pm`"},
        {"time", "1_1PM", "invalid component: hour was 1_1PM", "write a space: `1_1 PM`"},
        {"time", "12:30pm", "invalid component: minute was 30pm", "write a space: `30 pm`"},
        {"time", "12:30:15.5AM", "invalid component: second was 15.5AM", "write a space: `15.5 AM`"},
        {"datetime", "2024-01-15 1pm UTC", "invalid component: hour was 1pm", "write a space: `1 pm`"},
        // With the space the number would still not do.
        {"time", "13pm", "invalid component: hour was 13pm", "hours run from 0 to 23; with `am` or `pm`, from 1 to 12"},
        {"time", "0am", "invalid component: hour was 0am", "hours run from 0 to 23; with `am` or `pm`, from 1 to 12"},
        {"time", "1:75pm", "invalid component: minute was 75pm", "minutes run from 0 to 59"},
        // A period goes after the minutes, not before them.
        {"time", "12am:30", "invalid component: hour was 12am", ""},
        // Not a period: spelled otherwise, or not after a number.
        {"time", "12Am", "invalid component: hour was 12Am", ""},
        {"time", "1.5pm", "invalid component: hour was 1.5pm", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

TEST(Help, WritesASpaceForTheTBetweenDateAndTime) {
    const Helped cases[] = {
        {"datetime", "2024-01-15T13:00", "invalid component: day was 15T13",
         "write a space between the date and the time"},
        {"utc_datetime", "2024-01-15T13:00", "invalid component: day was 15T13",
         "write a space between the date and the time"},
        {"timestamp", "2024-01-15T13:00:00", "invalid component: day was 15T13",
         "write a space between the date and the time"},
        {"datetime", "2024-060T13:00", "invalid component: month or ordinal was 060T13",
         "write a space between the date and the time"},
        {"datetime", "2024-W03-1T13:00", "invalid component: day was 1T13",
         "write a space between the date and the time"},
        // `date!` takes no time, and the year or the month is not where a
        // date ends.
        {"date", "2024-01-15T13", "invalid component: day was 15T13", ""},
        {"datetime", "2024T13:00", "invalid component: year was 2024T13", ""},
        {"datetime", "2024-01T13-15 0:00", "invalid component: month or ordinal was 01T13", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

// Only where a fraction is allowed, and shown written out when it is right
// for its field.
TEST(Help, WritesANumberWithoutItsExponent) {
    constexpr const char* range =
        "timestamps run from -377705116800 (-9999-01-01 0:00 UTC) to 253402300799 (9999-12-31 23:59:59 UTC)";
    const Helped cases[] = {
        {"timestamp", "1e3", "invalid component: timestamp was 1e3", "write the number without an exponent: `1000`"},
        {"timestamp", "-1.5E-3", "invalid component: timestamp was 1.5E-3",
         "write the number without an exponent: `0.0015`"},
        {"timestamp", "001_2e-1", "invalid component: timestamp was 001_2e-1",
         "write the number without an exponent: `1.2`"},
        {"timestamp", "1.70e+9", "invalid component: timestamp was 1.70e+9",
         "write the number without an exponent: `1700000000`"},
        // Written out, the number has more fraction digits than the macros
        // keep, and would build another value.
        {"timestamp", "1.5e-30", "invalid component: timestamp was 1.5e-30", ""},
        {"timestamp", "2.5e-10", "invalid component: timestamp was 2.5e-10", ""},
        {"time", "0:00:1.00000000001e1", "invalid component: second was 1.00000000001e1", ""},
        // Nine fraction digits stay; the last second before the bound is inside.
        {"timestamp", "2.53402300799999999999e11", "invalid component: timestamp was 2.53402300799999999999e11",
         "write the number without an exponent: `253402300799.999999999`"},
        {"timestamp", "2.534023007995e11", "invalid component: timestamp was 2.534023007995e11",
         "write the number without an exponent: `253402300799.5`"},
        {"time", "0:00:1.5e1", "invalid component: second was 1.5e1", "write the number without an exponent: `15`"},
        {"time", "0:00:5e-1", "invalid component: second was 5e-1", "write the number without an exponent: `0.5`"},
        // Written out, out of range; the bounds themselves are inside.
        {"time", "0:00:6e1", "invalid component: second was 6e1", "seconds run from 0 to 59"},
        {"timestamp", "3e11", "invalid component: timestamp was 3e11", range},
        {"timestamp", "-3e11", "invalid component: timestamp was 3e11",
         "write the number without an exponent: `300000000000`"},
        {"timestamp", "-3.777051168e11", "invalid component: timestamp was 3.777051168e11",
         "write the number without an exponent: `377705116800`"},
        {"timestamp", "-3.7770511680001e11", "invalid component: timestamp was 3.7770511680001e11", range},
        {"timestamp", "99999999999999999999.5", "invalid component: timestamp was 99999999999999999999.5", range},
        // Too far to write out.
        {"timestamp", "1e400", "invalid component: timestamp was 1e400", ""},
        // A whole number has no exponent to write out; a hexadecimal one
        // holds an `e` as a digit; a suffix is not an exponent.
        {"time", "1e1:00", "invalid component: hour was 1e1", ""},
        {"timestamp", "0x1e3", "invalid component: timestamp was 0x1e3", ""},
        {"timestamp", "1e3f64", "invalid component: timestamp was 1e3f64", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

TEST(Help, NamesTheNearestComponentUnderTheVersionsCaseRule) {
    const Helped cases[] = {
        {"format_description", R"("[mnth]")", "invalid component", "did you mean `month`?"},
        {"format_description", R"("[hour]:[minut]")", "invalid component", "did you mean `minute`?"},
        {"format_description", R"(version = 2, "[MONHT]")", "invalid component", "did you mean `month`?"},
        {"format_description", R"(version = 3, "[Month]")", "invalid component", "did you mean `month`?"},
        // A name that cannot stand as written: what it needs.
        {"format_description", R"("[optinal]")", "invalid component",
         "did you mean `optional`? it takes a nested description: `[optional [...]]`"},
        {"format_description", R"(version = 3, "[firs]")", "invalid component",
         "did you mean `first`? it takes nested descriptions: `[first [...] [...]]`"},
        {"format_description", R"("[ignoe]")", "invalid component",
         "did you mean `ignore`? it needs `count:`, a number: `[ignore count:1]`"},
        {"format_description", R"("[optinal [x]]")", "this component does not support nested format descriptions",
         "did you mean `optional`?"},
        // By a word the user knows: a synonym, a word of the name, its start.
        {"format_description", R"("[am_pm]")", "invalid component", "did you mean `period`?"},
        {"format_description", R"("[timestamp]")", "invalid component", "did you mean `unix_timestamp`?"},
        {"format_description", R"("[sub]")", "invalid component", "did you mean `subsecond`?"},
        {"format_description", R"("[offset]")", "invalid component", "did you mean `offset_hour`?"},
        {"format_description", R"("[epoch]")", "invalid component", "did you mean `unix_timestamp`?"},
        {"format_description", R"(version = 3, "[pm]")", "invalid component", "did you mean `period`?"},
        {"format_description", R"("[day_of_week]")", "invalid component", "did you mean `weekday`?"},
        {"format_description", R"("[frist [a]]")", "this component does not support nested format descriptions",
         "did you mean `first`?"},
        // v3 compares case: the upper-case name is five edits away.
        {"format_description", R"(version = 3, "[MONHT]")", "invalid component", ""},
        {"format_description", R"("[xyzzy]")", "invalid component", ""},
        // Two edits would leave nothing of what was written.
        {"format_description", R"("[a]")", "invalid component", ""},
        {"format_description", R"("[dy]")", "invalid component", "did you mean `day`?"},
        {"format_description", R"("[day [x]]")", "this component does not support nested format descriptions", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

TEST(Help, ListsTheKeysOfTheComponent) {
    const Helped cases[] = {
        {"format_description", R"("[day foo:bar]")", "invalid modifier key", "`day` takes `padding`"},
        {"format_description", R"("[hour rpr:12]")", "invalid modifier key",
         "did you mean `repr`? `hour` takes `padding` or `repr`"},
        {"format_description", R"(version = 2, "[HOUR RPER:12]")", "invalid modifier key",
         "did you mean `repr`? `hour` takes `padding` or `repr`"},
        {"format_description", R"("[year rnage:standard]")", "invalid modifier key",
         "did you mean `range`? `year` takes `padding`, `repr`, `range`, `base` or `sign`"},
        // v3 rejects `range` on every year, so it is neither listed nor offered.
        {"format_description", R"(version = 3, "[year rnage:standard]")", "invalid modifier key",
         "`year` takes `padding`, `repr`, `base` or `sign`"},
        {"format_description", R"(version = 3, "[year Repr:full]")", "invalid modifier key",
         "did you mean `repr`? `year` takes `padding`, `repr`, `base` or `sign`"},
        {"format_description", R"("[optional fromat:true [x]]")", "invalid modifier key",
         "did you mean `format`? `optional` takes `format`"},
    };
    for (const Helped& c : cases) expect_helped(c);
}

TEST(Help, ListsTheValuesOfTheKey) {
    const Helped cases[] = {
        {"format_description", R"("[day padding:zeor]")", "invalid modifier value",
         "did you mean `zero`? `padding` is `space`, `zero` or `none`"},
        {"format_description", R"(version = 3, "[day padding:Zero]")", "invalid modifier value",
         "did you mean `zero`? `padding` is `space`, `zero` or `none`"},
        {"format_description", R"("[offset_hour sign:mandatry]")", "invalid modifier value",
         "did you mean `mandatory`? `sign` is `automatic` or `mandatory`"},
        {"format_description", R"("[month repr:abbreviated]")", "invalid modifier value",
         "`repr` is `numerical`, `long` or `short`"},
        {"format_description", R"("[ignore count:0]")", "invalid modifier value",
         "`count` is a number from 1 to 65535"},
        {"format_description", R"("[ignore count:65536]")", "invalid modifier value",
         "`count` is a number from 1 to 65535"},
        // Versions 1 and 2 refuse `format:false`.
        {"format_description", R"("[optional format:flase [x]]")", "invalid modifier value", "`format` is `true`"},
        {"format_description", R"(version = 3, "[optional format:flase [x]]")", "invalid modifier value",
         "did you mean `false`? `format` is `false` or `true`"},
        // A value named by its start; a number gets the range, not a near
        // number.
        {"format_description", R"(version = 3, "[weekday repr:mon]")", "invalid modifier value",
         "did you mean `monday`? `repr` is `short`, `long`, `sunday` or `monday`"},
        {"format_description", R"("[subsecond digits:10]")", "invalid modifier value",
         "`digits` is a number from 1 to 9, or `1+`"},
        {"format_description", R"("[hour repr:13]")", "invalid modifier value", "`repr` is `12` or `24`"},
        // A numerical month takes no `case_sensitive`, whatever its value.
        {"format_description", R"(version = 3, "[month case_sensitive:flase]")", "invalid modifier value", ""},
        // No value of `range` will do in v3.
        {"format_description", R"(version = 3, "[year range:foo]")", "invalid modifier value", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

TEST(Help, NamesTheVersionThatAllowsIt) {
    const Helped cases[] = {
        {"format_description", R"("[optional format:false [x]]")",
         "v1 and v2 format descriptions must format optional items",
         "version 3 allows this: write `version = 3,` first"},
        {"format_description", R"(version = 2, "[optional format:false [x]]")",
         "v1 and v2 format descriptions must format optional items", "version 3 allows this: write `version = 3`"},
        // Version 3 would refuse the rest: a byte string, `[HOUR]`, `[[`.
        {"format_description", R"(b"[optional format:false [x]]")",
         "v1 and v2 format descriptions must format optional items", ""},
        {"format_description", R"("[HOUR][optional format:false [x]]")",
         "v1 and v2 format descriptions must format optional items", ""},
        {"format_description", R"("[[ [optional format:false [x]]")",
         "v1 and v2 format descriptions must format optional items", ""},
        {"format_description", R"(version = 3, b"[day]")", "byte strings are not permitted",
         "version 3 takes a string: drop the `b`"},
        // As a string, version 3 reads the backslash as an escape of its own.
        {"format_description", R"(version = 3, br"[day]\xFF")", "byte strings are not permitted", ""},
        {"format_description", R"(version = 3, b"[day] \\xFF")", "byte strings are not permitted", ""},
        // A string holds no byte above 0x7F.
        {"format_description", R"(version = 3, b"[day] \xFF")", "byte strings are not permitted",
         "versions 1 and 2 take byte strings: write `version = 2,`"},
        // Versions 1 and 2 refuse the byte as a name.
        {"format_description", R"(version = 3, b"[\xff]")", "byte strings are not permitted", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

// A note whose edit would leave the invocation failing at or before the
// edit is not given.
TEST(Help, IsGivenOnlyWhereItsEditHolds) {
    const Helped cases[] = {
        // The space would leave an hour that a period refuses.
        {"time", "13:30pm", "invalid component: minute was 30pm", ""},
        {"time", "0:30pm", "invalid component: minute was 30pm", ""},
        {"time", "0:00:00pm", "invalid component: second was 00pm", ""},
        {"time", "23:59:59.5AM", "invalid component: second was 59.5AM", ""},
        {"datetime", "2024-01-01 18:30pm UTC", "invalid component: minute was 30pm", ""},
        {"time", "12:30pm", "invalid component: minute was 30pm", "write a space: `30 pm`"},
        // The space would leave a day out of range, or a time without minutes.
        {"datetime", "2024-02-30T13:45", "invalid component: day was 30T13", ""},
        {"datetime", "2024-01-15T13", "invalid component: day was 15T13", ""},
        // The form that the other modifiers choose rejects the key.
        {"format_description", R"(version = 3, "[month case_sensitiv:false]")", "invalid modifier key",
         "`month` takes `padding` or `repr`"},
        {"format_description", R"(version = 3, "[month repr:long paddin:zero]")", "invalid modifier key",
         "`month` takes `repr` or `case_sensitive`"},
        {"format_description", R"(version = 3, "[weekday repr:long one_indexe:true]")", "invalid modifier key",
         "`weekday` takes `repr` or `case_sensitive`"},
        {"format_description", R"(version = 3, "[weekday repr:monday case_sensitiv:true]")", "invalid modifier key",
         "`weekday` takes `repr` or `one_indexed`"},
        {"format_description", R"(version = 3, "[year repr:last_two sgn:mandatory]")", "invalid modifier key",
         "`year` takes `padding`, `repr` or `base`"},
        {"format_description", R"(version = 3, "[month repr:long case_sensitiv:false]")", "invalid modifier key",
         "did you mean `case_sensitive`? `month` takes `repr` or `case_sensitive`"},
    };
    for (const Helped& c : cases) expect_helped(c);
}

// With a second fault after the first, the first's edit holds when the
// next error lies after it.
TEST(Help, MendsOneFaultOfSeveral) {
    const Helped cases[] = {
        {"format_description", R"("[mnth] [dya]")", "invalid component", "did you mean `month`?"},
        {"format_description", R"("[ignoe count:0]")", "invalid component", "did you mean `ignore`?"},
        {"format_description", R"(version = 3, "[month case_sensitiv:false] [hour rpr:12]")", "invalid modifier key",
         "`month` takes `padding` or `repr`"},
        {"time", "12am:30", "invalid component: hour was 12am", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

// The date of a date-time keeps its own note.
TEST(Help, GivesTheDatesNoteInADateTime) {
    const Helped cases[] = {
        {"datetime", "2024-02-30 13:45", "invalid component: day was 30", "February 2024 has 29 days"},
        {"utc_datetime", "2023-366 0:00", "invalid component: ordinal was 366", "2023 has 365 days"},
        {"timestamp", "2021-W53-1 0:00 UTC", "invalid component: week was 53", "2021 has 52 ISO weeks"},
        {"datetime", "2024-13-01 0:00", "invalid component: month was 13", "months run from 1 to 12"},
        {"datetime", "10000-01-01 0:00", "invalid component: year was 10000", "years run from -9999 to 9999"},
        {"datetime", "2024-W01-8 0:00", "invalid component: day was 8",
         "the days of an ISO week run from 1, Monday, to 7, Sunday"},
    };
    for (const Helped& c : cases) expect_helped(c);
}

TEST(Help, NamesWhatIsMissing) {
    const Helped cases[] = {
        {"offset", "5:30", "unexpected token: 5", "an offset starts with its sign: write `+` or `-`"},
        {"datetime", "2024-01-15 13:45 5", "unexpected token: 5", "an offset starts with its sign: write `+` or `-`"},
        {"date", "2024-w09-4", "unexpected token: w09", "a week is written with a capital: `W09`"},
        {"utc_datetime", "2024-01-15 13:45 UTC", "unexpected token: UTC",
         "`utc_datetime!` takes no offset: drop it, or write `datetime!`"},
        {"utc_datetime", "2024-01-15 13:45 -5:30", "unexpected token: -",
         "`utc_datetime!` takes no offset: drop it, or write `datetime!`"},
        // Not an offset; nor a number where the sign goes.
        {"utc_datetime", "2024-01-15 13:45 foo", "unexpected token: foo", ""},
        {"offset", "x", "unexpected token: x", ""},
        {"date", "2024-x09-4", "unexpected token: x09", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

// The edit, made: what the note says to write is what the fix writes.
TEST(Help, MakesTheEditItNames) {
    struct Fixed {
        const char* source;
        const char* fixed;
    };
    const Fixed cases[] = {
        {"time!(12am)", "time!(12 am)"},
        {"datetime!(2024-01-15T13:00)", "datetime!(2024-01-15 13:00)"},
        {"date!(2024-w09-4)", "date!(2024-W09-4)"},
        {"offset!(5:30)", "offset!(+5:30)"},
        {"utc_datetime!(2024-01-15 13:45 UTC)", "utc_datetime!(2024-01-15 13:45)"},
        {"timestamp!(1.70e+9)", "timestamp!(1700000000)"},
        {R"(format_description!("[optinal [x]]"))", R"(format_description!("[optional [x]]"))"},
        {R"(format_description!("[hour rpr:12]"))", R"(format_description!("[hour repr:12]"))"},
        {R"(format_description!("[day padding:zeor]"))", R"(format_description!("[day padding:zero]"))"},
        {R"(format_description!("[optional format:false [x]]"))",
         R"(format_description!(version = 3, "[optional format:false [x]]"))"},
        {R"(format_description!(version = 2, "[optional format:false [x]]"))",
         R"(format_description!(version = 3, "[optional format:false [x]]"))"},
        {R"(format_description!(version = 3, b"[day]"))", R"(format_description!(version = 3, "[day]"))"},
        {R"(format_description!(version = 3, b"[day] \xFF"))", R"(format_description!(version = 2, b"[day] \xFF"))"},
        {"kairo::time!( 12am )", "kairo::time!( 12 am )"},
    };
    for (const Fixed& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(run(c.source).fixed, c.fixed);
        EXPECT_EQ(run(c.fixed).outcome.kind, notes::Outcome::Kind::Expanded);
    }
}

TEST(Help, IsNotGivenWhereNoFixIsKnown) {
    const Helped cases[] = {
        {"date", "2024/01/01", "unexpected token: /", ""},
        {"time", "12", "unexpected end of input", ""},
        {"offset", "", "missing component: sign", ""},
        {"datetime", "2024-01-15 13:45 Z", "unexpected token: Z", ""},
        {"format_description", R"("[year")", "unclosed bracket", ""},
        {"format_description", R"("[ignore]")", "missing required modifier", ""},
        {"format_description", "version = 4, \"\"", "invalid format description version", ""},
    };
    for (const Helped& c : cases) expect_helped(c);
}

// The compiler's output is the same with a note or without, and a copy of
// the error keeps the note.
TEST(Help, LeavesTheCompileErrorAsItIs) {
    const Error plain = Error::invalid_component("hour", "12am", Span::input(0), Span::input(0));
    const Error helped = Error(plain).with_help({.kind = Help::Kind::GluedPeriod, .written = "12 am"});
    EXPECT_EQ(plain.help().kind, Help::Kind::None);
    EXPECT_EQ(Error(helped).help().written, "12 am");
    EXPECT_EQ(test::print(helped.to_compile_error()), test::print(plain.to_compile_error()));
}

}  // namespace
}  // namespace kairo
