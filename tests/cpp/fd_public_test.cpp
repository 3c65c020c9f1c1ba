// Typed format items into the public model: defaults, the selection of the
// public component, the v3 rejections and where they point, and items.
#include "kairo/format_description/format_item/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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
Field given(T value) {
    const Location location{written_at, 5};
    return {static_cast<std::uint16_t>(value), location.to(location)};
}

// A parsed component with the modifiers written, by key.
Component parsed(ComponentKind kind, std::initializer_list<std::pair<std::string_view, Field>> written = {}) {
    Component component{.kind = kind};
    for (const std::pair<std::string_view, Field>& modifier : written) {
        const std::span<const Key> keys = vocabulary(kind).keys;
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.text == modifier.first; });
        if (key == keys.end())
            ADD_FAILURE() << vocabulary(kind).name << " has no key " << modifier.first;
        else
            component.fields[key->slot] = modifier.second;
    }
    return component;
}

struct ComponentCase {
    const char* name;
    FormatDescriptionVersion version;
    Component parsed;
    std::optional<pub::Component> expected;
    std::string_view error = {};
};

using K = ComponentKind;
using PK = pub::ComponentKind;

pub::Component of(PK kind, record::Settings settings = {}) { return {kind, settings}; }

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
    {"DayDefault", v1, parsed(K::Day), of(PK::Day)},
    {"DayPadding", v3, parsed(K::Day, {{"padding", given(P::Space)}}), of(PK::Day, {.padding = space})},
    {"Minute", v3, parsed(K::Minute, {{"padding", given(P::None)}}), of(PK::Minute, {.padding = none})},
    {"Second", v1, parsed(K::Second), of(PK::Second)},
    {"Ordinal", v1, parsed(K::Ordinal, {{"padding", given(P::Space)}}), of(PK::Ordinal, {.padding = space})},
    {"OffsetMinute", v1, parsed(K::OffsetMinute), of(PK::OffsetMinute)},
    {"OffsetSecond", v1, parsed(K::OffsetSecond, {{"padding", given(P::None)}}), of(PK::OffsetSecond, {.padding = none})},
    {"EndDefault", v1, parsed(K::End), of(PK::End, {.trailing_input = record::TrailingInput::Prohibit})},
    {"EndDiscard", v3, parsed(K::End, {{"trailing_input", given(TrailingInput::Discard)}}),
     of(PK::End, {.trailing_input = record::TrailingInput::Discard})},
    {"Ignore", v3, parsed(K::Ignore, {{"count", given(7)}}), of(PK::Ignore, {.count = 7})},
    {"HourDefaultIs24", v1, parsed(K::Hour), of(PK::Hour24)},
    {"Hour12", v1, parsed(K::Hour, {{"padding", given(P::None)}, {"repr", given(HourBase::Twelve)}}), of(PK::Hour12, {.padding = none})},
    {"OffsetHour", v3, parsed(K::OffsetHour, {{"padding", given(P::Space)}, {"sign", given(SignBehavior::Mandatory)}}),
     of(PK::OffsetHour, {.padding = space, .sign_is_mandatory = true})},
    {"OffsetHourDefault", v1, parsed(K::OffsetHour), of(PK::OffsetHour, {.padding = record::Padding::Zero, .sign_is_mandatory = false})},
    {"PeriodLower", v3, parsed(K::Period, {{"case", given(PeriodCase::Lower)}}), of(PK::Period, {.case_sensitive = true, .is_uppercase = false})},
    {"PeriodInsensitive", v1, parsed(K::Period, {{"case_sensitive", given(PeriodCaseSensitive::False)}}),
     of(PK::Period, {.case_sensitive = false, .is_uppercase = true})},
    {"SubsecondDefault", v1, parsed(K::Subsecond), of(PK::Subsecond, {.digits = record::SubsecondDigits::OneOrMore})},
    {"SubsecondThree", v1, parsed(K::Subsecond, {{"digits", given(SubsecondDigits::Three)}}),
     of(PK::Subsecond, {.digits = record::SubsecondDigits::Three})},
    {"TimestampDefault", v1, parsed(K::UnixTimestamp), of(PK::UnixTimestampSecond, {.sign_is_mandatory = false})},
    {"TimestampMillisecond", v1,
     parsed(K::UnixTimestamp, {{"sign", given(SignBehavior::Mandatory)}, {"precision", given(UnixTimestampPrecision::Millisecond)}}),
     of(PK::UnixTimestampMillisecond, {.sign_is_mandatory = true})},
    {"TimestampMicrosecond", v1, parsed(K::UnixTimestamp, {{"precision", given(UnixTimestampPrecision::Microsecond)}}),
     of(PK::UnixTimestampMicrosecond)},
    {"TimestampNanosecond", v1, parsed(K::UnixTimestamp, {{"precision", given(UnixTimestampPrecision::Nanosecond)}}),
     of(PK::UnixTimestampNanosecond)},
    {"WeekNumberDefault", v1, parsed(K::WeekNumber), of(PK::WeekNumberIso)},
    {"WeekNumberSunday", v1, parsed(K::WeekNumber, {{"padding", given(P::Space)}, {"repr", given(WeekNumberRepr::Sunday)}}),
     of(PK::WeekNumberSunday, {.padding = space})},
    {"WeekNumberMonday", v1, parsed(K::WeekNumber, {{"repr", given(WeekNumberRepr::Monday)}}), of(PK::WeekNumberMonday)},

    // Month: each check only on its own branch.
    {"MonthDefaultIsNumerical", v1, parsed(K::Month, {{"padding", given(P::Space)}}), of(PK::MonthNumerical, {.padding = space})},
    {"MonthLongDropsPaddingBeforeV3", v2, parsed(K::Month, {{"padding", given(P::Space)}, {"repr", given(MonthRepr::Long)}}),
     of(PK::MonthLong, {.case_sensitive = true})},
    {"MonthLongRejectsPaddingInV3", v3, parsed(K::Month, {{"padding", given(P::Space)}, {"repr", given(MonthRepr::Long)}}), {},
     "the 'padding' modifier is not valid for long month"},
    {"MonthLongUsesCaseSensitive", v3,
     parsed(K::Month, {{"repr", given(MonthRepr::Long)}, {"case_sensitive", given(MonthCaseSensitive::False)}}),
     of(PK::MonthLong, {.case_sensitive = false})},
    {"MonthShortRejectsPaddingInV3", v3, parsed(K::Month, {{"padding", given(P::Zero)}, {"repr", given(MonthRepr::Short)}}), {},
     "the 'padding' modifier is not valid for short month"},
    {"MonthShort", v1, parsed(K::Month, {{"repr", given(MonthRepr::Short)}, {"case_sensitive", given(MonthCaseSensitive::False)}}),
     of(PK::MonthShort, {.case_sensitive = false})},
    {"MonthNumericalRejectsCaseSensitiveInV3", v3,
     parsed(K::Month, {{"padding", given(P::Space)}, {"case_sensitive", given(MonthCaseSensitive::False)}}), {},
     "the 'case_sensitive' modifier is not valid for numerical month"},
    {"MonthNumericalDropsCaseSensitiveBeforeV3", v1, parsed(K::Month, {{"case_sensitive", given(MonthCaseSensitive::False)}}),
     of(PK::MonthNumerical)},
    {"MonthNumericalUsesPaddingInV3", v3, parsed(K::Month, {{"padding", given(P::None)}, {"repr", given(MonthRepr::Numerical)}}),
     of(PK::MonthNumerical, {.padding = none})},

    // Weekday.
    {"WeekdayDefaultIsLong", v1, parsed(K::Weekday), of(PK::WeekdayLong, {.case_sensitive = true})},
    {"WeekdayMonday", v3, parsed(K::Weekday, {{"repr", given(WeekdayRepr::Monday)}, {"one_indexed", given(WeekdayOneIndexed::False)}}),
     of(PK::WeekdayMonday, {.one_indexed = false})},
    {"WeekdaySunday", v1, parsed(K::Weekday, {{"repr", given(WeekdayRepr::Sunday)}, {"case_sensitive", given(WeekdayCaseSensitive::False)}}),
     of(PK::WeekdaySunday, {.one_indexed = true})},
    {"WeekdayShort", v1,
     parsed(K::Weekday, {{"repr", given(WeekdayRepr::Short)}, {"case_sensitive", given(WeekdayCaseSensitive::False)}, {"one_indexed", given(WeekdayOneIndexed::False)}}),
     of(PK::WeekdayShort, {.case_sensitive = false})},
    {"WeekdayShortRejectsOneIndexedInV3", v3,
     parsed(K::Weekday, {{"repr", given(WeekdayRepr::Short)}, {"one_indexed", given(WeekdayOneIndexed::True)}}), {},
     "the 'one_indexed' modifier is not valid for short weekday"},
    {"WeekdayLongRejectsOneIndexedInV3", v3, parsed(K::Weekday, {{"one_indexed", given(WeekdayOneIndexed::True)}}), {},
     "the 'one_indexed' modifier is not valid for long weekday"},
    {"WeekdaySundayRejectsCaseSensitiveInV3", v3,
     parsed(K::Weekday, {{"repr", given(WeekdayRepr::Sunday)}, {"case_sensitive", given(WeekdayCaseSensitive::True)}}), {},
     "the 'case_sensitive' modifier is not valid for numerical weekday"},
    {"WeekdayMondayRejectsCaseSensitiveInV3", v3,
     parsed(K::Weekday, {{"repr", given(WeekdayRepr::Monday)}, {"case_sensitive", given(WeekdayCaseSensitive::True)}}), {},
     "the 'case_sensitive' modifier is not valid for numerical weekday"},
    {"WeekdayLongUsesCaseSensitiveInV3", v3, parsed(K::Weekday, {{"case_sensitive", given(WeekdayCaseSensitive::False)}}),
     of(PK::WeekdayLong, {.case_sensitive = false})},

    // Year: the range first, then the representation.
    {"YearDefault", v1, parsed(K::Year),
     of(PK::CalendarYearFullStandardRange, {.padding = record::Padding::Zero, .sign_is_mandatory = false})},
    {"YearRangeIgnoredBeforeV3", v1, parsed(K::Year, {{"range", given(YearRange::Extended)}}), of(PK::CalendarYearFullStandardRange)},
    {"YearRangeStandardRejectedInV3", v3, parsed(K::Year, {{"range", given(YearRange::Standard)}}), {},
     "the 'range' modifier is not valid when the `large-dates` feature is not enabled"},
    {"YearRangeBeforeLastTwoSign", v3,
     parsed(K::Year, {{"repr", given(YearRepr::LastTwo)}, {"range", given(YearRange::Extended)}, {"sign", given(SignBehavior::Mandatory)}}),
     {}, "the 'range' modifier is not valid when the `large-dates` feature is not enabled"},
    {"YearLastTwoRejectsSignInV3", v3, parsed(K::Year, {{"repr", given(YearRepr::LastTwo)}, {"sign", given(SignBehavior::Automatic)}}), {},
     "the 'sign' modifier is not valid when `repr:last_two` is used"},
    {"YearIsoLastTwoRejectsSignInV3", v3,
     parsed(K::Year, {{"repr", given(YearRepr::LastTwo)}, {"base", given(YearBase::IsoWeek)}, {"sign", given(SignBehavior::Mandatory)}}),
     {}, "the 'sign' modifier is not valid when `repr:last_two` is used"},
    {"YearLastTwo", v3, parsed(K::Year, {{"padding", given(P::Space)}, {"repr", given(YearRepr::LastTwo)}}),
     of(PK::CalendarYearLastTwo, {.padding = space})},
    {"YearLastTwoDropsSignBeforeV3", v2, parsed(K::Year, {{"repr", given(YearRepr::LastTwo)}, {"sign", given(SignBehavior::Mandatory)}}),
     of(PK::CalendarYearLastTwo)},
    {"IsoYearLastTwo", v1, parsed(K::Year, {{"repr", given(YearRepr::LastTwo)}, {"base", given(YearBase::IsoWeek)}}), of(PK::IsoYearLastTwo)},
    {"YearFull", v2, parsed(K::Year, {{"padding", given(P::Space)}, {"sign", given(SignBehavior::Mandatory)}}),
     of(PK::CalendarYearFullStandardRange, {.padding = space, .sign_is_mandatory = true})},
    {"IsoYearFull", v3,
     parsed(K::Year, {{"repr", given(YearRepr::Full)}, {"base", given(YearBase::IsoWeek)}, {"sign", given(SignBehavior::Mandatory)}}),
     of(PK::IsoYearFullStandardRange, {.padding = record::Padding::Zero, .sign_is_mandatory = true})},
    {"YearCentury", v1,
     parsed(K::Year, {{"padding", given(P::None)}, {"repr", given(YearRepr::Century)}, {"base", given(YearBase::Calendar)}}),
     of(PK::CalendarYearCenturyStandardRange, {.padding = none, .sign_is_mandatory = false})},
    {"IsoYearCentury", v3,
     parsed(K::Year, {{"repr", given(YearRepr::Century)}, {"base", given(YearBase::IsoWeek)}, {"sign", given(SignBehavior::Mandatory)}}),
     of(PK::IsoYearCenturyStandardRange, {.padding = record::Padding::Zero, .sign_is_mandatory = true})},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Components, ComponentConversion, testing::ValuesIn(components),
                         [](const testing::TestParamInfo<ComponentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ComponentConversion, IgnoreWithoutCountIsAnInternalError) {
    Result<pub::Component> converted = to_public(v1, parsed(K::Ignore));
    ASSERT_FALSE(converted);
    EXPECT_TRUE(converted.error().is_internal());
    EXPECT_EQ(converted.error().message(),
              "internal error: entered unreachable code: internal error: required modifier was not set");
}

// A rejected modifier inside the items, for the item tests.
Item bad_range() { return parsed(K::Year, {{"range", given(YearRange::Standard)}}); }
Item bad_sign() {
    return parsed(K::Year, {{"repr", given(YearRepr::LastTwo)}, {"sign", given(SignBehavior::Mandatory)}});
}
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
        to_public(v1, Item::first({{Item::string_literal("a")}, {parsed(K::Day), Item::string_literal("b")}}));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, pub::first({compound({text("a")}), compound({pub::component({PK::Day}), text("b")})}));
    Result<pub::Item> empty = to_public(v1, Item::first({}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, pub::first({}));
}

TEST(ItemConversion, ListIsACompoundInOrder) {
    Result<pub::Item> list = to_public(v2, std::vector<Item>{Item::string_literal("a"), parsed(K::Hour)});
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, compound({text("a"), pub::component({PK::Hour24})}));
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
