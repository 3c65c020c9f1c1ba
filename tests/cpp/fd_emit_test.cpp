// Emission of the public model: modifier records, components and items in
// the v1/v2 and the v3 forms.
#include "kairo/format_description/public/item.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "fd_tree.h"
#include "kairo-expand/print.h"
#include "kairo/base/to_tokens.h"
#include "support.h"

namespace kairo::format_description::public_ {
namespace {

using expand::print;

const FormatDescriptionVersion v1 = FormatDescriptionVersion::v1();
const FormatDescriptionVersion v2 = FormatDescriptionVersion::v2();
const FormatDescriptionVersion v3 = FormatDescriptionVersion::v3();

// Appends the bare item, without the `const { ... }` frame that the driver puts around it, so the
// expected texts begin at the enumeration's name.
std::string emitted(OwnedFormatItemInner item, FormatDescriptionVersion version) {
    TokenStream stream;
    append_to(stream, OwnedFormatItem{std::move(item), version});
    return print(stream);
}

// A component with the modifiers as a description would give them, and the record built from it.
// The order of the calls belongs to the record and not to the list: `padding` then `sign` gives
// padding first for `CalendarYearFullStandardRange` but the sign first for `OffsetHour`. A
// modifier set to its default is dropped, so `digits` of `1+` still gives `Subsecond::default()`.
struct RecordCase {
    Component component;
    const char* text;
    // `None` for a record left at its defaults and `Brace` once something is set. `Ignore` is in
    // braces too, as it is built from its count.
    Delimiter delimiter;
};

// Names the row by its expected text in GoogleTest's messages, as there is no separate name field.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.text; }

// The modifier record's tree: the one token in the component's parentheses.
TokenTree record_tree(const Component& component) {
    // `Component::Day(...)` consists of five tokens: the enumeration, two colons, the variant and
    // the parenthesised group, which is therefore at index 4. That group in turn must hold exactly
    // one tree, even for `Day::default()`, whose own tokens are wrapped in a group without visible
    // delimiters.
    const TokenStream tokens = into_token_stream(component);
    EXPECT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[4].stream().size(), 1u);
    return tokens[4].stream()[0];
}

class RecordEmission : public testing::TestWithParam<RecordCase> {};

// Only the settings that differ from the default are built, in the
// record's order; a record built from defaults alone stays invisible.
TEST_P(RecordEmission, WritesTheChangedSettings) {
    const RecordCase& c = GetParam();
    const TokenTree tree = record_tree(c.component);
    // The delimiter can be asked for only when the tree is a group, so the test stops here
    // otherwise.
    ASSERT_TRUE(tree.is_group());
    // Has to be compared by itself, because a group with delimiter `None` prints like the bare
    // tokens inside it and the text below would not show the difference.
    EXPECT_EQ(tree.delimiter(), c.delimiter);
    // `print` takes a stream, so the single tree is put into one of its own.
    TokenStream stream;
    stream.push(tree);
    EXPECT_EQ(print(stream), c.text);
}

// clang-format off
const RecordCase records[] = {
    {variant("Day"), "Day::default()", Delimiter::None},
    {variant("Day", {{"padding", "space"}}), "{ Day::default().with_padding(Padding::Space) }", Delimiter::Brace},
    {variant("Hour12", {{"padding", "none"}}), "{ Hour12::default().with_padding(Padding::None) }", Delimiter::Brace},
    {variant("MonthShort", {{"case_sensitive", "false"}}), "{ MonthShort::default().with_case_sensitive(false) }", Delimiter::Brace},
    {variant("WeekdaySunday", {{"one_indexed", "false"}}), "{ WeekdaySunday::default().with_one_indexed(false) }", Delimiter::Brace},
    {variant("CalendarYearFullStandardRange", {{"padding", "space"}, {"sign", "mandatory"}}),
     "{ CalendarYearFullStandardRange::default().with_padding(Padding::Space).with_sign_is_mandatory(true) }", Delimiter::Brace},
    {variant("IsoYearCenturyStandardRange", {{"padding", "zero"}, {"sign", "mandatory"}}),
     "{ IsoYearCenturyStandardRange::default().with_sign_is_mandatory(true) }", Delimiter::Brace},
    {variant("OffsetHour", {{"padding", "space"}, {"sign", "mandatory"}}),
     "{ OffsetHour::default().with_sign_is_mandatory(true).with_padding(Padding::Space) }", Delimiter::Brace},
    {variant("OffsetHour", {{"padding", "none"}, {"sign", "automatic"}}), "{ OffsetHour::default().with_padding(Padding::None) }", Delimiter::Brace},
    {variant("Period", {{"case_sensitive", "false"}, {"case", "lower"}}),
     "{ Period::default().with_is_uppercase(false).with_case_sensitive(false) }", Delimiter::Brace},
    {variant("Period", {{"case_sensitive", "false"}, {"case", "upper"}}), "{ Period::default().with_case_sensitive(false) }", Delimiter::Brace},
    {variant("Period"), "Period::default()", Delimiter::None},
    {variant("Subsecond", {{"digits", "3"}}), "{ Subsecond::default().with_digits(SubsecondDigits::Three) }", Delimiter::Brace},
    {variant("Subsecond", {{"digits", "1+"}}), "Subsecond::default()", Delimiter::None},
    {variant("UnixTimestampNanosecond", {{"sign", "mandatory"}}), "{ UnixTimestampNanosecond::default().with_sign_is_mandatory(true) }", Delimiter::Brace},
    {variant("End", {{"trailing_input", "discard"}}), "{ End::default().with_trailing_input(TrailingInput::Discard) }", Delimiter::Brace},
    {variant("Ignore", {{"count", "1"}}), "{ Ignore::count({ unsafe { ::core::num::NonZero::<u16>::new_unchecked(1) } }) }", Delimiter::Brace},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Records, RecordEmission, testing::ValuesIn(records),
                         [](const testing::TestParamInfo<RecordCase>& info) {
                             // The expected text contains braces, colons and dots, which a
                             // GoogleTest name may not have, so the name is made by the helper
                             // from the text and the row's index.
                             return test::case_name(info.index, info.param.text);
                         });

// Every variant of the runtime, named as its record.
const std::set<std::string_view> variant_names = {"Day",
                                                  "MonthShort",
                                                  "MonthLong",
                                                  "MonthNumerical",
                                                  "Ordinal",
                                                  "WeekdayShort",
                                                  "WeekdayLong",
                                                  "WeekdaySunday",
                                                  "WeekdayMonday",
                                                  "WeekNumberIso",
                                                  "WeekNumberSunday",
                                                  "WeekNumberMonday",
                                                  "CalendarYearFullStandardRange",
                                                  "IsoYearFullStandardRange",
                                                  "CalendarYearCenturyStandardRange",
                                                  "IsoYearCenturyStandardRange",
                                                  "CalendarYearLastTwo",
                                                  "IsoYearLastTwo",
                                                  "Hour12",
                                                  "Hour24",
                                                  "Minute",
                                                  "Period",
                                                  "Second",
                                                  "Subsecond",
                                                  "OffsetHour",
                                                  "OffsetMinute",
                                                  "OffsetSecond",
                                                  "Ignore",
                                                  "UnixTimestampSecond",
                                                  "UnixTimestampMillisecond",
                                                  "UnixTimestampMicrosecond",
                                                  "UnixTimestampNanosecond",
                                                  "End"};

// The vocabulary resolves to exactly the runtime's variants, and every
// record but `Ignore`, which has no default, has an invisible default form.
TEST(RecordEmission, EveryDefaultRecordIsInvisible) {
    // Gathers the names met in the vocabulary, to be compared with the list above once the loops
    // are done.
    std::set<std::string_view> declared;
    for (const vocabulary::ComponentDefinition& definition : vocabulary::components)
        for (const vocabulary::Variant& declared_variant : definition.variants()) {
            // A `std::string` copy, needed both for the lookup through `variant` and for joining
            // the expected text.
            const std::string name(declared_variant.name);
            SCOPED_TRACE(name);
            // `insert` reports false for a name already in the set, so a variant declared by two
            // components fails here. The comparison of the sets at the end could not notice that.
            EXPECT_TRUE(declared.insert(declared_variant.name).second);
            // Comes after the insertion on purpose: `Ignore` must still be counted among the
            // declared names, and only the checks of a default form are skipped for it.
            if (name == "Ignore") continue;
            const Component component = variant(name);
            EXPECT_EQ(record_tree(component).delimiter(), Delimiter::None);
            // The variant and its record share one name, so `Day` must print as
            // `Component::Day(Day::default())`. A record named differently from its variant would
            // fail here.
            EXPECT_EQ(print(into_token_stream(component)), "Component::" + name + "(" + name + "::default())");
        }
    // Equality works in both directions: a variant added to the vocabulary but not to the list
    // fails just like one that has been removed. Sets are ordered by name, so the order of
    // declaration does not matter.
    EXPECT_EQ(declared, variant_names);
}

TEST(ComponentEmission, NamesTheVariantAfterItsRecord) {
    EXPECT_EQ(print(into_token_stream(variant("Day"))), "Component::Day(Day::default())");
    // With a modifier set, the braces of the record stand inside the parentheses of the variant,
    // and the record's name appears both outside and inside them.
    EXPECT_EQ(print(into_token_stream(variant("WeekNumberMonday", {{"padding", "space"}}))),
              "Component::WeekNumberMonday({ WeekNumberMonday::default().with_padding(Padding::Space) })");
}

TEST(ComponentEmission, NamesTheGivenEnumeration) {
    TokenStream stream;
    // The third argument replaces the `Component` that `into_token_stream` writes in front of the
    // variant. The v3 form relies on this, as its components are variants of
    // `FormatDescriptionV3Inner` itself.
    append_to(stream, variant("Ignore", {{"count", "3"}}), "FormatDescriptionV3Inner");
    // Only the enumeration changes. The record inside keeps its plain name, and the count of 3
    // arrives as the unsuffixed argument of a `NonZero::<u16>`.
    EXPECT_EQ(print(stream),
              "FormatDescriptionV3Inner::Ignore({ Ignore::count({ unsafe { "
              "::core::num::NonZero::<u16>::new_unchecked(3) } }) })");
    // The replaced name must get the same span as the fixed names do, and the printed text could
    // not show a wrong one.
    EXPECT_EQ(stream[0].span(), Span::mixed_site());
}

// An item of the model, the version to write it for and the expected expression. The version
// matters because the same item takes another shape in v3: `text` becomes `BorrowedLiteral`,
// nested references are put into `const { }`, and an optional item also carries its `format` flag,
// which is true unless the tree says otherwise.
struct ItemCase {
    const char* name;
    FormatDescriptionVersion version;
    // Holds the item by value, so shared items such as `hour24` are copied into the rows that use
    // them.
    OwnedFormatItemInner item;
    const char* text;
};

// Shows the short name of the row, since the item itself has no readable form in a test message.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class ItemEmission : public testing::TestWithParam<ItemCase> {};

// `emitted` takes its item by value and moves from that copy, so the shared parameter stays
// unchanged.
TEST_P(ItemEmission, WritesTheExpression) { EXPECT_EQ(emitted(GetParam().item, GetParam().version), GetParam().text); }

// This item and the next are copied into the table below, so they must be initialised before it
// and therefore stand above it.
const OwnedFormatItemInner hour24 = component(variant("Hour24"));
// Since uppercase is the default, `case` set to `lower` is written as `with_is_uppercase(false)`,
// whereas `upper` would leave no trace.
const OwnedFormatItemInner lower_period = component(variant("Period", {{"case", "lower"}}));

// clang-format off
const ItemCase items[] = {
    {"V1Component", v1, hour24, "BorrowedFormatItem::Component { 0: Component::Hour24(Hour24::default()) }"},
    {"V1String", v1, text(":"), "BorrowedFormatItem::StringLiteral(\":\")"},
    {"V2Year", v2, component(variant("CalendarYearFullStandardRange", {{"padding", "space"}, {"sign", "mandatory"}})),
     "BorrowedFormatItem::Component { 0: Component::CalendarYearFullStandardRange({ CalendarYearFullStandardRange::default()"
     ".with_padding(Padding::Space).with_sign_is_mandatory(true) }) }"},
    {"V2Bytes", v2, bytes("\xff" "a"), "BorrowedFormatItem::Literal(b\"\\xffa\")"},
    {"V1First", v1, first({text("a"), text("b")}),
     "BorrowedFormatItem::First { 0: &[BorrowedFormatItem::StringLiteral(\"a\"), BorrowedFormatItem::StringLiteral(\"b\"),] }"},
    {"V1OptionalOfCompound", v1, optional(compound({hour24, text(":")})),
     "BorrowedFormatItem::Optional { 0: &BorrowedFormatItem::Compound { 0: &[BorrowedFormatItem::Component { 0: "
     "Component::Hour24(Hour24::default()) }, BorrowedFormatItem::StringLiteral(\":\"),] } }"},
    {"V1EmptyCompound", v1, optional(compound({})),
     "BorrowedFormatItem::Optional { 0: &BorrowedFormatItem::Compound { 0: &[] } }"},
    {"V1EscapedText", v1, text("a\"b\\c"), "BorrowedFormatItem::StringLiteral(\"a\\\"b\\\\c\")"},
    {"V3OffsetHour", v3, component(variant("OffsetHour", {{"padding", "space"}, {"sign", "mandatory"}})),
     "FormatDescriptionV3Inner::OffsetHour({ OffsetHour::default().with_sign_is_mandatory(true).with_padding(Padding::Space) })"},
    {"V3Compound", v3, compound({component(variant("Hour12", {{"padding", "none"}})), text(" "), lower_period}),
     "FormatDescriptionV3Inner::BorrowedCompound(const { &[FormatDescriptionV3Inner::Hour12({ Hour12::default()"
     ".with_padding(Padding::None) }), FormatDescriptionV3Inner::BorrowedLiteral(\" \"), "
     "FormatDescriptionV3Inner::Period({ Period::default().with_is_uppercase(false) }),] })"},
    {"V3OptionalNotFormatted", v3, optional(text("x"), false),
     "FormatDescriptionV3Inner::BorrowedOptional { format: false, item: const { &FormatDescriptionV3Inner::BorrowedLiteral(\"x\") } }"},
    {"V3OptionalFormatted", v3, optional(text("x")),
     "FormatDescriptionV3Inner::BorrowedOptional { format: true, item: const { &FormatDescriptionV3Inner::BorrowedLiteral(\"x\") } }"},
    {"V3First", v3, first({text("a"), component(variant("Day"))}),
     "FormatDescriptionV3Inner::BorrowedFirst(const { &[FormatDescriptionV3Inner::BorrowedLiteral(\"a\"), "
     "FormatDescriptionV3Inner::Day(Day::default()),] })"},
    {"V3EmptyCompound", v3, compound({}), "FormatDescriptionV3Inner::BorrowedCompound(const { &[] })"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Items, ItemEmission, testing::ValuesIn(items),
                         [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

// The printed text hides spacing and spans: `::` is a joint then an alone
// colon, the `0` field is an unsuffixed integer followed by an alone colon,
// and identifiers sit at the mixed site.
TEST(ItemEmission, TokensFollowTheConventions) {
    // Looks at the tokens directly, using the simplest item: `BorrowedFormatItem`, two colons,
    // `Component` and the braces with the field.
    TokenStream stream;
    append_to(stream, OwnedFormatItem{hour24, v1});
    // The indices up to 4 used below depend on this count, so the test must stop if it differs.
    ASSERT_EQ(stream.size(), 5u);
    EXPECT_EQ(stream[0].text(), "BorrowedFormatItem");
    EXPECT_EQ(stream[0].span(), Span::mixed_site());
    // The first colon has to be joint, because that is what tells a reader of the stream that it
    // forms one `::` with the next.
    EXPECT_EQ(stream[1].spacing(), Spacing::Joint);
    EXPECT_EQ(stream[2].spacing(), Spacing::Alone);
    // The content of the braces, `0: Component::...`; only its first two tokens are of interest
    // here.
    const TokenStream& field = stream[4].stream();
    ASSERT_GE(field.size(), 2u);
    // The field name is an integer literal and not an identifier, as in Rust's `Item { 0: value }`
    // for a tuple variant. A suffixed `0u8` would not be accepted as a field name.
    EXPECT_EQ(field[0].literal_kind(), LiteralKind::Integer);
    EXPECT_EQ(field[0].integer(), 0);
    EXPECT_TRUE(field[1].is_punct(':'));
    EXPECT_EQ(field[1].spacing(), Spacing::Alone);
    // Puncts carry the call site, unlike the identifiers, which are checked for the mixed site
    // above.
    EXPECT_EQ(field[1].span(), Span::call_site());
}

}  // namespace
}  // namespace kairo::format_description::public_
