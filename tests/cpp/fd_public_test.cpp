// Typed format items into the public model: defaults, the selection of the
// public component, the v3 rejections and where they point, and items.
#include "kairo/format_description/format_item/convert.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "fd_tree.h"

namespace kairo::format_description::format_item {
namespace {

namespace pub = public_;
namespace record = public_::modifier;

using pub::compound;
using pub::text;

const FormatDescriptionVersion v1 = FormatDescriptionVersion::v1();
const FormatDescriptionVersion v2 = FormatDescriptionVersion::v2();
const FormatDescriptionVersion v3 = FormatDescriptionVersion::v3();

// Where a written modifier sits; the string literal in real input.
const kairo::Span written_at = kairo::Span::input(3);

template <class T>
Field<T> given(T value) {
    const Location location{written_at, 5};
    return {value, location.to(location)};
}

// A modifier that was not written.
struct Absent {
    template <class T>
    operator Field<T>() const {
        return {std::nullopt, Span::dummy()};
    }
};
constexpr Absent _{};

struct ComponentCase {
    const char* name;
    FormatDescriptionVersion version;
    Component parsed;
    std::optional<pub::Component> expected;
    std::string_view error = {};
};

pub::Component of(pub::Component::Record value) { return {value}; }

class ComponentConversion : public testing::TestWithParam<ComponentCase> {};

TEST_P(ComponentConversion, ConvertsOrRejects) {
    const ComponentCase& c = GetParam();
    Result<pub::Component> converted = to_public(c.version, c.parsed);
    if (c.expected) {
        ASSERT_TRUE(converted) << converted.error().message();
        EXPECT_EQ(*converted, *c.expected);
        return;
    }
    ASSERT_FALSE(converted);
    EXPECT_EQ(converted.error().kind(), kairo::Error::Kind::Custom);
    EXPECT_EQ(converted.error().message(), c.error);
    // At the rejected modifier's `key:value` token.
    EXPECT_EQ(converted.error().span_start(), written_at);
    EXPECT_EQ(converted.error().span_end(), written_at);
}

using P = Padding;
const auto space = record::Padding::Space;
const auto none = record::Padding::None;

// clang-format off
const ComponentCase components[] = {
    // Defaults and the plain components.
    {"DayDefault", v1, Day{_}, of(record::Day{})},
    {"DayPadding", v3, Day{given(P::Space)}, of(record::Day{space})},
    {"Minute", v3, Minute{given(P::None)}, of(record::Minute{none})},
    {"Second", v1, Second{_}, of(record::Second{})},
    {"Ordinal", v1, Ordinal{given(P::Space)}, of(record::Ordinal{space})},
    {"OffsetMinute", v1, OffsetMinute{_}, of(record::OffsetMinute{})},
    {"OffsetSecond", v1, OffsetSecond{given(P::None)}, of(record::OffsetSecond{none})},
    {"EndDefault", v1, End{_}, of(record::End{})},
    {"EndDiscard", v3, End{given(TrailingInput::Discard)}, of(record::End{record::TrailingInput::Discard})},
    {"Ignore", v3, Ignore{given(NonZeroU16{7})}, of(record::Ignore{NonZeroU16{7}})},
    {"HourDefaultIs24", v1, Hour{_, _}, of(record::Hour24{})},
    {"Hour12", v1, Hour{given(P::None), given(HourBase::Twelve)}, of(record::Hour12{none})},
    {"OffsetHour", v3, OffsetHour{given(SignBehavior::Mandatory), given(P::Space)},
     of(record::OffsetHour{true, space})},
    {"OffsetHourDefault", v1, OffsetHour{_, _}, of(record::OffsetHour{false, record::Padding::Zero})},
    {"PeriodLower", v3, Period{given(PeriodCase::Lower), _}, of(record::Period{false, true})},
    {"PeriodInsensitive", v1, Period{_, given(PeriodCaseSensitive::False)}, of(record::Period{true, false})},
    {"SubsecondDefault", v1, Subsecond{_}, of(record::Subsecond{record::SubsecondDigits::OneOrMore})},
    {"SubsecondThree", v1, Subsecond{given(SubsecondDigits::Three)}, of(record::Subsecond{record::SubsecondDigits::Three})},
    {"TimestampDefault", v1, UnixTimestamp{_, _}, of(record::UnixTimestampSecond{false})},
    {"TimestampMillisecond", v1, UnixTimestamp{given(UnixTimestampPrecision::Millisecond), given(SignBehavior::Mandatory)},
     of(record::UnixTimestampMillisecond{true})},
    {"TimestampMicrosecond", v1, UnixTimestamp{given(UnixTimestampPrecision::Microsecond), _},
     of(record::UnixTimestampMicrosecond{})},
    {"TimestampNanosecond", v1, UnixTimestamp{given(UnixTimestampPrecision::Nanosecond), _},
     of(record::UnixTimestampNanosecond{})},
    {"WeekNumberDefault", v1, WeekNumber{_, _}, of(record::WeekNumberIso{})},
    {"WeekNumberSunday", v1, WeekNumber{given(P::Space), given(WeekNumberRepr::Sunday)}, of(record::WeekNumberSunday{space})},
    {"WeekNumberMonday", v1, WeekNumber{_, given(WeekNumberRepr::Monday)}, of(record::WeekNumberMonday{})},

    // Month: each check only on its own branch.
    {"MonthDefaultIsNumerical", v1, Month{given(P::Space), _, _}, of(record::MonthNumerical{space})},
    {"MonthLongDropsPaddingBeforeV3", v2, Month{given(P::Space), given(MonthRepr::Long), _}, of(record::MonthLong{true})},
    {"MonthLongRejectsPaddingInV3", v3, Month{given(P::Space), given(MonthRepr::Long), _}, {},
     "the 'padding' modifier is not valid for long month"},
    {"MonthLongUsesCaseSensitive", v3, Month{_, given(MonthRepr::Long), given(MonthCaseSensitive::False)},
     of(record::MonthLong{false})},
    {"MonthShortRejectsPaddingInV3", v3, Month{given(P::Zero), given(MonthRepr::Short), _}, {},
     "the 'padding' modifier is not valid for short month"},
    {"MonthShort", v1, Month{_, given(MonthRepr::Short), given(MonthCaseSensitive::False)}, of(record::MonthShort{false})},
    {"MonthNumericalRejectsCaseSensitiveInV3", v3, Month{given(P::Space), _, given(MonthCaseSensitive::False)}, {},
     "the 'case_sensitive' modifier is not valid for numerical month"},
    {"MonthNumericalDropsCaseSensitiveBeforeV3", v1, Month{_, _, given(MonthCaseSensitive::False)},
     of(record::MonthNumerical{})},
    {"MonthNumericalUsesPaddingInV3", v3, Month{given(P::None), given(MonthRepr::Numerical), _},
     of(record::MonthNumerical{none})},

    // Weekday.
    {"WeekdayDefaultIsLong", v1, Weekday{_, _, _}, of(record::WeekdayLong{true})},
    {"WeekdayMonday", v3, Weekday{given(WeekdayRepr::Monday), given(WeekdayOneIndexed::False), _},
     of(record::WeekdayMonday{false})},
    {"WeekdaySunday", v1, Weekday{given(WeekdayRepr::Sunday), _, given(WeekdayCaseSensitive::False)},
     of(record::WeekdaySunday{true})},
    {"WeekdayShort", v1, Weekday{given(WeekdayRepr::Short), given(WeekdayOneIndexed::False), given(WeekdayCaseSensitive::False)},
     of(record::WeekdayShort{false})},
    {"WeekdayShortRejectsOneIndexedInV3", v3, Weekday{given(WeekdayRepr::Short), given(WeekdayOneIndexed::True), _}, {},
     "the 'one_indexed' modifier is not valid for short weekday"},
    {"WeekdayLongRejectsOneIndexedInV3", v3, Weekday{_, given(WeekdayOneIndexed::True), _}, {},
     "the 'one_indexed' modifier is not valid for long weekday"},
    {"WeekdaySundayRejectsCaseSensitiveInV3", v3, Weekday{given(WeekdayRepr::Sunday), _, given(WeekdayCaseSensitive::True)}, {},
     "the 'case_sensitive' modifier is not valid for numerical weekday"},
    {"WeekdayMondayRejectsCaseSensitiveInV3", v3, Weekday{given(WeekdayRepr::Monday), _, given(WeekdayCaseSensitive::True)}, {},
     "the 'case_sensitive' modifier is not valid for numerical weekday"},
    {"WeekdayLongUsesCaseSensitiveInV3", v3, Weekday{_, _, given(WeekdayCaseSensitive::False)}, of(record::WeekdayLong{false})},

    // Year: the range first, then the representation.
    {"YearDefault", v1, Year{_, _, _, _, _}, of(record::CalendarYearFullStandardRange{record::Padding::Zero, false})},
    {"YearRangeIgnoredBeforeV3", v1, Year{_, _, given(YearRange::Extended), _, _},
     of(record::CalendarYearFullStandardRange{})},
    {"YearRangeStandardRejectedInV3", v3, Year{_, _, given(YearRange::Standard), _, _}, {},
     "the 'range' modifier is not valid when the `large-dates` feature is not enabled"},
    {"YearRangeBeforeLastTwoSign", v3, Year{_, given(YearRepr::LastTwo), given(YearRange::Extended), _, given(SignBehavior::Mandatory)},
     {}, "the 'range' modifier is not valid when the `large-dates` feature is not enabled"},
    {"YearLastTwoRejectsSignInV3", v3, Year{_, given(YearRepr::LastTwo), _, _, given(SignBehavior::Automatic)}, {},
     "the 'sign' modifier is not valid when `repr:last_two` is used"},
    {"YearIsoLastTwoRejectsSignInV3", v3, Year{_, given(YearRepr::LastTwo), _, given(YearBase::IsoWeek), given(SignBehavior::Mandatory)},
     {}, "the 'sign' modifier is not valid when `repr:last_two` is used"},
    {"YearLastTwo", v3, Year{given(P::Space), given(YearRepr::LastTwo), _, _, _}, of(record::CalendarYearLastTwo{space})},
    {"YearLastTwoDropsSignBeforeV3", v2, Year{_, given(YearRepr::LastTwo), _, _, given(SignBehavior::Mandatory)},
     of(record::CalendarYearLastTwo{})},
    {"IsoYearLastTwo", v1, Year{_, given(YearRepr::LastTwo), _, given(YearBase::IsoWeek), _}, of(record::IsoYearLastTwo{})},
    {"YearFull", v2, Year{given(P::Space), _, _, _, given(SignBehavior::Mandatory)},
     of(record::CalendarYearFullStandardRange{space, true})},
    {"IsoYearFull", v3, Year{_, given(YearRepr::Full), _, given(YearBase::IsoWeek), given(SignBehavior::Mandatory)},
     of(record::IsoYearFullStandardRange{record::Padding::Zero, true})},
    {"YearCentury", v1, Year{given(P::None), given(YearRepr::Century), _, given(YearBase::Calendar), _},
     of(record::CalendarYearCenturyStandardRange{none, false})},
    {"IsoYearCentury", v3, Year{_, given(YearRepr::Century), _, given(YearBase::IsoWeek), given(SignBehavior::Mandatory)},
     of(record::IsoYearCenturyStandardRange{record::Padding::Zero, true})},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Components, ComponentConversion, testing::ValuesIn(components),
                         [](const testing::TestParamInfo<ComponentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ComponentConversion, IgnoreWithoutCountIsAnInternalError) {
    Result<pub::Component> converted = to_public(v1, Component{Ignore{_}});
    ASSERT_FALSE(converted);
    EXPECT_TRUE(converted.error().is_internal());
    EXPECT_EQ(converted.error().message(),
              "internal error: entered unreachable code: internal error: required modifier was not set");
}

// A rejected modifier inside the items, for the item tests.
Item bad_range() { return Component{Year{_, _, given(YearRange::Standard), _, _}}; }
Item bad_sign() { return Component{Year{_, given(YearRepr::LastTwo), _, _, given(SignBehavior::Mandatory)}}; }
const std::string_view range_message =
    "the 'range' modifier is not valid when the `large-dates` feature is not enabled";

TEST(ItemConversion, LiteralsAreCopied) {
    const std::string bytes = "\xff";
    Result<pub::Item> literal = to_public(v1, Item::literal(bytes));
    ASSERT_TRUE(literal);
    EXPECT_EQ(*literal, pub::bytes("\xff"));
    Result<pub::Item> string = to_public(v3, Item::string_literal("a:b"));
    ASSERT_TRUE(string);
    EXPECT_EQ(*string, text("a:b"));
}

TEST(ItemConversion, OptionalBodyIsAlwaysACompound) {
    Result<pub::Item> optional = to_public(v3, Item::optional(false, {Item::string_literal("x")}));
    ASSERT_TRUE(optional);
    EXPECT_EQ(*optional, pub::optional(compound({text("x")}), false));
}

TEST(ItemConversion, FirstBranchesAreCompounds) {
    Result<pub::Item> first =
        to_public(v1, Item::first({{Item::string_literal("a")}, {Component{Day{_}}, Item::string_literal("b")}}));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, pub::first({compound({text("a")}), compound({pub::component(record::Day{}), text("b")})}));
    Result<pub::Item> empty = to_public(v1, Item::first({}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, pub::first({}));
}

TEST(ItemConversion, ListIsACompoundInOrder) {
    Result<pub::Item> list = to_public(v2, std::vector<Item>{Item::string_literal("a"), Component{Hour{_, _}}});
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, compound({text("a"), pub::component(record::Hour24{})}));
    Result<pub::Item> empty = to_public(v2, std::vector<Item>{});
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, compound({}));
}

// The first error in item order, depth first, is the one reported.
TEST(ItemConversion, FirstErrorEndsTheConversion) {
    const std::vector<Item> in_second_branch = {
        Item::first({{Item::string_literal("a")}, {Item::string_literal("b"), bad_range()}, {bad_sign()}}), bad_sign()};
    Result<pub::Item> first = to_public(v3, in_second_branch);
    ASSERT_FALSE(first);
    EXPECT_EQ(first.error().message(), range_message);

    const std::vector<Item> in_optional = {Item::string_literal("a"), Item::optional(true, {bad_range()}), bad_sign()};
    Result<pub::Item> optional = to_public(v3, in_optional);
    ASSERT_FALSE(optional);
    EXPECT_EQ(optional.error().message(), range_message);
}

}  // namespace
}  // namespace kairo::format_description::format_item
