// Typed format items into the public model: defaults, the selection of the
// public component, the v3 rejections and where they point, and items.
#include "kairo/format_description/format_item/to_public.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fd_tree.h"

namespace kairo::format_description::format_item {
namespace {

namespace pub = public_;

using pub::compound;
using pub::text;

// Defined before the tables below, whose initialisers copy these versions.
const FormatDescriptionVersion v1 = FormatDescriptionVersion::v1();
const FormatDescriptionVersion v2 = FormatDescriptionVersion::v2();
const FormatDescriptionVersion v3 = FormatDescriptionVersion::v3();

// Where a written modifier sits; the string literal in real input.
const kairo::Span written_at = kairo::Span::input(3);

// A parsed component of the name `name` with the modifiers written, by key
// and as the description writes the value.
Component parsed(std::string_view name,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> written = {}) {
    // Looks the name up in the same vocabulary that typing uses, so a case cannot describe a
    // component that the vocabulary lacks.
    const vocabulary::ComponentDefinition* definition = std::begin(vocabulary::components);
    while (definition != std::end(vocabulary::components) && definition->name != name) ++definition;
    if (definition == std::end(vocabulary::components)) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the first component stands in. Without it, the code below would dereference
        // the end pointer.
        ADD_FAILURE() << "no component " << name;
        definition = std::begin(vocabulary::components);
    }
    // The fields start out absent, and the loop fills in just the modifiers that were passed, so
    // `parsed("day")` is the same as a component written without any.
    Component component{definition};
    // The modifiers share one position. Its byte offset of 5 is not checked by these tests, since
    // they compare host spans; what matters is that `written_at` differs from the call site used
    // for unwritten fields.
    const Location location{written_at, 5};
    for (const auto& [key, value] : written) {
        const std::size_t index = definition->key_index(key);
        // `key_index` answers `max_keys` when the component has no such key. Using that as an
        // index would run past the definition's keys, so the pair is reported and skipped.
        if (index == vocabulary::max_keys) {
            ADD_FAILURE() << name << " has no key " << key;
            continue;
        }
        // The same index selects the key's value table and the field to fill, because fields run
        // parallel to the keys. The keyword is turned into its number here, so `repr` with `12` on
        // an hour is stored as 0.
        component.fields[index] = {pub::value_written_as(*definition->keys()[index].values, value),
                                   location.to(location)};
    }
    return component;
}

// A row expects either a component or an error, never both: when `expected` is empty, `error` must
// hold the exact message. The name also becomes the test's name, so it has to be unique and free
// of spaces and punctuation.
struct ComponentCase {
    const char* name;
    FormatDescriptionVersion version;
    Component parsed;
    std::optional<pub::Component> expected;
    std::string_view error = {};
};

class ComponentConversion : public testing::TestWithParam<ComponentCase> {};

// The table separates two treatments of a modifier that the chosen representation cannot use.
// Before v3 it is dropped: a long month with `padding:space` converts in v2 to `MonthLong` without
// padding. In v3 the same modifiers are an error. What counts is being written, not the value:
// `padding:zero` on a short month is refused although zero is the default.
TEST_P(ComponentConversion, ConvertsOrRejects) {
    const ComponentCase& c = GetParam();
    // Some modifiers pick the public component instead of being carried into it. For an hour,
    // `repr:12` selects `Hour12` and disappears, while `padding` is kept; for a year, `base` and
    // `repr` together select the name, so `iso_week` with `century` gives
    // `IsoYearCenturyStandardRange`.
    Result<pub::Component> converted = to_public(c.version, c.parsed);
    if (c.expected) {
        ASSERT_TRUE(converted) << converted.error().message();
        // Expected variants may leave out modifiers that have their default. `YearDefault` spells
        // out zero padding and the automatic sign, and `YearRangeIgnoredBeforeV3` expects that
        // same component without naming them.
        EXPECT_EQ(*converted, *c.expected);
        // Returns early so that the rejection checks below run just for rows without an expected
        // component.
        return;
    }
    ASSERT_FALSE(converted);
    EXPECT_EQ(converted.error().kind(), kairo::Error::Kind::Custom);
    // The exact message also fixes the order of the checks. `YearRangeBeforeLastTwoSign` writes a
    // range and a sign that are both refused, and must report the range, because a year's range is
    // examined before its representation.
    EXPECT_EQ(converted.error().message(), c.error);
    // At the rejected modifier's `key:value` token.
    EXPECT_EQ(converted.error().span_start(), written_at);
    EXPECT_EQ(converted.error().span_end(), written_at);
}

// clang-format off
const ComponentCase components[] = {
    // Defaults and the plain components.
    {"DayDefault", v1, parsed("day"), pub::variant("Day")},
    {"DayPadding", v3, parsed("day", {{"padding", "space"}}), pub::variant("Day", {{"padding", "space"}})},
    {"Minute", v3, parsed("minute", {{"padding", "none"}}), pub::variant("Minute", {{"padding", "none"}})},
    {"Second", v1, parsed("second"), pub::variant("Second")},
    {"Ordinal", v1, parsed("ordinal", {{"padding", "space"}}), pub::variant("Ordinal", {{"padding", "space"}})},
    {"OffsetMinute", v1, parsed("offset_minute"), pub::variant("OffsetMinute")},
    {"OffsetSecond", v1, parsed("offset_second", {{"padding", "none"}}), pub::variant("OffsetSecond", {{"padding", "none"}})},
    {"EndDefault", v1, parsed("end"), pub::variant("End", {{"trailing_input", "prohibit"}})},
    {"EndDiscard", v3, parsed("end", {{"trailing_input", "discard"}}),
     pub::variant("End", {{"trailing_input", "discard"}})},
    {"Ignore", v3, parsed("ignore", {{"count", "7"}}), pub::variant("Ignore", {{"count", "7"}})},
    {"HourDefaultIs24", v1, parsed("hour"), pub::variant("Hour24")},
    {"Hour12", v1, parsed("hour", {{"padding", "none"}, {"repr", "12"}}), pub::variant("Hour12", {{"padding", "none"}})},
    {"OffsetHour", v3, parsed("offset_hour", {{"padding", "space"}, {"sign", "mandatory"}}),
     pub::variant("OffsetHour", {{"padding", "space"}, {"sign", "mandatory"}})},
    {"OffsetHourDefault", v1, parsed("offset_hour"), pub::variant("OffsetHour", {{"padding", "zero"}, {"sign", "automatic"}})},
    {"PeriodLower", v3, parsed("period", {{"case", "lower"}}), pub::variant("Period", {{"case_sensitive", "true"}, {"case", "lower"}})},
    {"PeriodInsensitive", v1, parsed("period", {{"case_sensitive", "false"}}),
     pub::variant("Period", {{"case_sensitive", "false"}, {"case", "upper"}})},
    {"SubsecondDefault", v1, parsed("subsecond"), pub::variant("Subsecond", {{"digits", "1+"}})},
    {"SubsecondThree", v1, parsed("subsecond", {{"digits", "3"}}),
     pub::variant("Subsecond", {{"digits", "3"}})},
    {"TimestampDefault", v1, parsed("unix_timestamp"), pub::variant("UnixTimestampSecond", {{"sign", "automatic"}})},
    {"TimestampMillisecond", v1,
     parsed("unix_timestamp", {{"sign", "mandatory"}, {"precision", "millisecond"}}),
     pub::variant("UnixTimestampMillisecond", {{"sign", "mandatory"}})},
    {"TimestampMicrosecond", v1, parsed("unix_timestamp", {{"precision", "microsecond"}}),
     pub::variant("UnixTimestampMicrosecond")},
    {"TimestampNanosecond", v1, parsed("unix_timestamp", {{"precision", "nanosecond"}}),
     pub::variant("UnixTimestampNanosecond")},
    {"WeekNumberDefault", v1, parsed("week_number"), pub::variant("WeekNumberIso")},
    {"WeekNumberSunday", v1, parsed("week_number", {{"padding", "space"}, {"repr", "sunday"}}),
     pub::variant("WeekNumberSunday", {{"padding", "space"}})},
    {"WeekNumberMonday", v1, parsed("week_number", {{"repr", "monday"}}), pub::variant("WeekNumberMonday")},

    // Month: each check only on its own branch.
    {"MonthDefaultIsNumerical", v1, parsed("month", {{"padding", "space"}}), pub::variant("MonthNumerical", {{"padding", "space"}})},
    {"MonthLongDropsPaddingBeforeV3", v2, parsed("month", {{"padding", "space"}, {"repr", "long"}}),
     pub::variant("MonthLong", {{"case_sensitive", "true"}})},
    {"MonthLongRejectsPaddingInV3", v3, parsed("month", {{"padding", "space"}, {"repr", "long"}}), {},
     "the 'padding' modifier is not valid for long month"},
    {"MonthLongUsesCaseSensitive", v3,
     parsed("month", {{"repr", "long"}, {"case_sensitive", "false"}}),
     pub::variant("MonthLong", {{"case_sensitive", "false"}})},
    {"MonthShortRejectsPaddingInV3", v3, parsed("month", {{"padding", "zero"}, {"repr", "short"}}), {},
     "the 'padding' modifier is not valid for short month"},
    {"MonthShort", v1, parsed("month", {{"repr", "short"}, {"case_sensitive", "false"}}),
     pub::variant("MonthShort", {{"case_sensitive", "false"}})},
    {"MonthNumericalRejectsCaseSensitiveInV3", v3,
     parsed("month", {{"padding", "space"}, {"case_sensitive", "false"}}), {},
     "the 'case_sensitive' modifier is not valid for numerical month"},
    {"MonthNumericalDropsCaseSensitiveBeforeV3", v1, parsed("month", {{"case_sensitive", "false"}}),
     pub::variant("MonthNumerical")},
    {"MonthNumericalUsesPaddingInV3", v3, parsed("month", {{"padding", "none"}, {"repr", "numerical"}}),
     pub::variant("MonthNumerical", {{"padding", "none"}})},

    // Weekday.
    {"WeekdayDefaultIsLong", v1, parsed("weekday"), pub::variant("WeekdayLong", {{"case_sensitive", "true"}})},
    {"WeekdayMonday", v3, parsed("weekday", {{"repr", "monday"}, {"one_indexed", "false"}}),
     pub::variant("WeekdayMonday", {{"one_indexed", "false"}})},
    {"WeekdaySunday", v1, parsed("weekday", {{"repr", "sunday"}, {"case_sensitive", "false"}}),
     pub::variant("WeekdaySunday", {{"one_indexed", "true"}})},
    {"WeekdayShort", v1,
     parsed("weekday", {{"repr", "short"}, {"case_sensitive", "false"}, {"one_indexed", "false"}}),
     pub::variant("WeekdayShort", {{"case_sensitive", "false"}})},
    {"WeekdayShortRejectsOneIndexedInV3", v3,
     parsed("weekday", {{"repr", "short"}, {"one_indexed", "true"}}), {},
     "the 'one_indexed' modifier is not valid for short weekday"},
    {"WeekdayLongRejectsOneIndexedInV3", v3, parsed("weekday", {{"one_indexed", "true"}}), {},
     "the 'one_indexed' modifier is not valid for long weekday"},
    {"WeekdaySundayRejectsCaseSensitiveInV3", v3,
     parsed("weekday", {{"repr", "sunday"}, {"case_sensitive", "true"}}), {},
     "the 'case_sensitive' modifier is not valid for numerical weekday"},
    {"WeekdayMondayRejectsCaseSensitiveInV3", v3,
     parsed("weekday", {{"repr", "monday"}, {"case_sensitive", "true"}}), {},
     "the 'case_sensitive' modifier is not valid for numerical weekday"},
    {"WeekdayLongUsesCaseSensitiveInV3", v3, parsed("weekday", {{"case_sensitive", "false"}}),
     pub::variant("WeekdayLong", {{"case_sensitive", "false"}})},

    // Year: the range first, then the representation.
    {"YearDefault", v1, parsed("year"),
     pub::variant("CalendarYearFullStandardRange", {{"padding", "zero"}, {"sign", "automatic"}})},
    {"YearRangeIgnoredBeforeV3", v1, parsed("year", {{"range", "extended"}}), pub::variant("CalendarYearFullStandardRange")},
    {"YearRangeStandardRejectedInV3", v3, parsed("year", {{"range", "standard"}}), {},
     "the 'range' modifier is not valid when the `large-dates` feature is not enabled"},
    {"YearRangeBeforeLastTwoSign", v3,
     parsed("year", {{"repr", "last_two"}, {"range", "extended"}, {"sign", "mandatory"}}),
     {}, "the 'range' modifier is not valid when the `large-dates` feature is not enabled"},
    {"YearLastTwoRejectsSignInV3", v3, parsed("year", {{"repr", "last_two"}, {"sign", "automatic"}}), {},
     "the 'sign' modifier is not valid when `repr:last_two` is used"},
    {"YearIsoLastTwoRejectsSignInV3", v3,
     parsed("year", {{"repr", "last_two"}, {"base", "iso_week"}, {"sign", "mandatory"}}),
     {}, "the 'sign' modifier is not valid when `repr:last_two` is used"},
    {"YearLastTwo", v3, parsed("year", {{"padding", "space"}, {"repr", "last_two"}}),
     pub::variant("CalendarYearLastTwo", {{"padding", "space"}})},
    {"YearLastTwoDropsSignBeforeV3", v2, parsed("year", {{"repr", "last_two"}, {"sign", "mandatory"}}),
     pub::variant("CalendarYearLastTwo")},
    {"IsoYearLastTwo", v1, parsed("year", {{"repr", "last_two"}, {"base", "iso_week"}}), pub::variant("IsoYearLastTwo")},
    {"YearFull", v2, parsed("year", {{"padding", "space"}, {"sign", "mandatory"}}),
     pub::variant("CalendarYearFullStandardRange", {{"padding", "space"}, {"sign", "mandatory"}})},
    {"IsoYearFull", v3,
     parsed("year", {{"repr", "full"}, {"base", "iso_week"}, {"sign", "mandatory"}}),
     pub::variant("IsoYearFullStandardRange", {{"padding", "zero"}, {"sign", "mandatory"}})},
    {"YearCentury", v1,
     parsed("year", {{"padding", "none"}, {"repr", "century"}, {"base", "calendar"}}),
     pub::variant("CalendarYearCenturyStandardRange", {{"padding", "none"}, {"sign", "automatic"}})},
    {"IsoYearCentury", v3,
     parsed("year", {{"repr", "century"}, {"base", "iso_week"}, {"sign", "mandatory"}}),
     pub::variant("IsoYearCenturyStandardRange", {{"padding", "zero"}, {"sign", "mandatory"}})},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Components, ComponentConversion, testing::ValuesIn(components),
                         [](const testing::TestParamInfo<ComponentCase>& info) {
                             // Gives each instance its row name instead of a running number, so a
                             // failing conversion can be found and run by name.
                             return std::string(info.param.name);
                         });

// A rejected modifier inside the items, for the item tests.
Item bad_range() { return parsed("year", {{"range", "standard"}}); }
// Refused in v3 with a different message from that of `bad_range`, so the tests below can tell
// which of the two was met first. The conversion has to run as v3, since the table above shows v2
// dropping this sign.
Item bad_sign() { return parsed("year", {{"repr", "last_two"}, {"sign", "mandatory"}}); }
// Shared by both checks of error order, each of which expects the range to be reported ahead of
// the sign.
const std::string_view range_message =
    "the 'range' modifier is not valid when the `large-dates` feature is not enabled";

// One item converted on its own: the one node it appends to an empty list.
Result<pub::OwnedFormatItemInner> converted(FormatDescriptionVersion version, const Item& item) {
    // `append_public` adds to a list that the caller owns and returns just success or an error. On
    // an error the partly filled list is discarded with this function.
    std::vector<pub::OwnedFormatItemInner> out;
    if (Result<Unit> appended = append_public(version, item, out); !appended) return std::move(appended).error();
    // Taking the front is meaningful only if the item produced exactly one node. The check is not
    // fatal, because a function returning a value cannot use a fatal one.
    EXPECT_EQ(out.size(), 1u);
    return std::move(out.front());
}

TEST(ItemConversion, LiteralsAreCopied) {
    // A lone 0xFF byte is not valid UTF-8, so it can only travel as a byte literal. The two halves
    // of the test check that bytes stay bytes and text stays text.
    const std::string bytes = "\xff";
    Result<pub::OwnedFormatItemInner> literal = converted(v1, Item::literal(bytes));
    ASSERT_TRUE(literal);
    EXPECT_EQ(*literal, pub::bytes("\xff"));
    // The colon separates keys from values inside brackets, but in a literal it is ordinary text
    // and must come through unchanged.
    Result<pub::OwnedFormatItemInner> string = converted(v3, Item::string_literal("a:b"));
    ASSERT_TRUE(string);
    EXPECT_EQ(*string, text("a:b"));
}

TEST(ItemConversion, OptionalBodyIsAlwaysACompound) {
    // A body of one item is still wrapped in a compound, and the false `format` flag is carried
    // over. Collapsing such a body is the optimizer's work, so conversion must not do it early.
    Result<pub::OwnedFormatItemInner> optional = converted(v3, Item::optional(false, {Item::string_literal("x")}));
    ASSERT_TRUE(optional);
    EXPECT_EQ(*optional, pub::optional(compound({text("x")}), false));
}

TEST(ItemConversion, FirstBranchesAreCompounds) {
    // The branches differ in length on purpose: the one-item branch has to become a compound just
    // like the two-item branch, instead of being reduced to its item.
    Result<pub::OwnedFormatItemInner> first =
        converted(v1, Item::first({{Item::string_literal("a")}, {parsed("day"), Item::string_literal("b")}}));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, pub::first({compound({text("a")}), compound({pub::component(pub::variant("Day")), text("b")})}));
    // An empty `first` is something v1 typing lets through, so conversion has to accept it and
    // give a `first` without branches.
    Result<pub::OwnedFormatItemInner> empty = converted(v1, Item::first({}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, pub::first({}));
}

TEST(ItemConversion, ListIsACompoundInOrder) {
    // Converts a whole list, unlike the tests above, which append a single item. The nodes keep
    // the order of the items, and the hour without modifiers becomes the 24-hour component.
    Result<pub::OwnedFormatItemInner> list =
        to_public(v2, std::vector<Item>{Item::string_literal("a"), parsed("hour")});
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, compound({text("a"), pub::component(pub::variant("Hour24"))}));
    // With no items the result is an empty compound and not an error, so an empty description
    // still has a public form.
    Result<pub::OwnedFormatItemInner> empty = to_public(v2, std::vector<Item>{});
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, compound({}));
}

// The first error in item order, depth first, is the one reported.
TEST(ItemConversion, FirstErrorEndsTheConversion) {
    // The walk enters `first`, passes the branch `a`, then `b` in the second branch, and stops at
    // the refused range. Two refused signs come later, one in the third branch and one after the
    // whole item; a conversion that went on and kept the last error would report the sign.
    const std::vector<Item> in_second_branch = {
        Item::first({{Item::string_literal("a")}, {Item::string_literal("b"), bad_range()}, {bad_sign()}}), bad_sign()};
    Result<pub::OwnedFormatItemInner> first = to_public(v3, in_second_branch);
    ASSERT_FALSE(first);
    EXPECT_EQ(first.error().message(), range_message);

    // The same rule through an `optional`: its body is converted before the item that follows it,
    // so the range inside wins over the sign outside. The valid text in front shows that earlier
    // successes do not hide the error.
    const std::vector<Item> in_optional = {Item::string_literal("a"), Item::optional(true, {bad_range()}), bad_sign()};
    Result<pub::OwnedFormatItemInner> optional = to_public(v3, in_optional);
    ASSERT_FALSE(optional);
    EXPECT_EQ(optional.error().message(), range_message);
}

}  // namespace
}  // namespace kairo::format_description::format_item
