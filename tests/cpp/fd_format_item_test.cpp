// Typing description items: the component vocabulary, modifier values and
// their defaults, `optional` and `first` with the order of their checks,
// literals, and the lazy item stream.
#include "kairo/format_description/format_item/parse.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fd_stream.h"

#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/format_item/modifier_value.h"

namespace kairo::format_description::format_item {
namespace {

using namespace testing_support;

Items items_of(FormatDescriptionVersion version, std::string_view text) {
    return parse(ast::parse(version, lexer::lex(version, text, literal_span)));
}

std::string describe(const Item& item);

std::string describe(const std::vector<Item>& items) {
    std::string out;
    for (const Item& item : items) out += (out.empty() ? "" : ",") + describe(item);
    return out;
}

std::string keyword(ValueKind kind, std::uint16_t value) {
    if (kind == ValueKind::Count) return std::to_string(value);
    return std::string(vocabulary(kind).keywords[value]);
}

// `name key=value` for every key written, in the order the keys are tried;
// an absent field must sit at the dummy span, and a field the component has
// no key for must stay absent.
std::string describe_component(const Component& component) {
    const ComponentVocabulary& words = vocabulary(component.kind);
    std::string out(words.name);
    std::size_t written = 0;
    for (const Key& key : words.keys) {
        const Field& field = component.fields[key.slot];
        if (field.value) {
            out += " " + std::string(key.text) + "=" + keyword(key.value, *field.value);
            ++written;
        } else {
            EXPECT_EQ(field.span.start.byte, Location::dummy().byte);
        }
    }
    std::size_t present = 0;
    for (const Field& field : component.fields) present += field.value.has_value();
    EXPECT_EQ(present, written) << out;
    return out;
}

std::string describe(const Item& item) {
    switch (item.kind) {
    case Item::Kind::StringLiteral: return "'" + std::string(item.text) + "'";
    case Item::Kind::Literal: return "bytes'" + std::string(item.text) + "'";
    case Item::Kind::Optional:
        return std::string("optional") + (item.format ? "" : "(no format)") + "(" +
               describe(item.descriptions.front()) + ")";
    case Item::Kind::First: {
        std::string out = "first(";
        for (const std::vector<Item>& items : item.descriptions) out += (out.size() > 6 ? " | " : "") + describe(items);
        return out + ")";
    }
    case Item::Kind::Component: break;
    }
    return describe_component(*item.component);
}

// The first item, or its error, which must be reported at the literal.
std::string first_item(FormatDescriptionVersion version, std::string_view text) {
    Items items = items_of(version, text);
    const std::vector<std::string> all = drain(items, [](const Item& item) { return describe(item); });
    return all.empty() ? "end" : all.front();
}

struct Case {
    FormatDescriptionVersion version;
    std::string_view text;
    std::string item;
};

void expect_first_items(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(first_item(c.version, c.text), c.item);
    }
}

TEST(FormatItem, EveryComponentWithEveryKey) {
    expect_first_items({
        {v2, "[day padding:none]", "day padding=none"},
        {v2, "[end trailing_input:discard]", "end trailing_input=discard"},
        {v2, "[hour padding:zero repr:24]", "hour padding=zero repr=24"},
        {v2, "[ignore count:1]", "ignore count=1"},
        {v2, "[minute padding:space]", "minute padding=space"},
        {v2, "[month padding:none repr:short case_sensitive:false]",
         "month padding=none repr=short case_sensitive=false"},
        {v2, "[offset_hour sign:mandatory padding:none]", "offset_hour sign=mandatory padding=none"},
        {v2, "[offset_minute padding:none]", "offset_minute padding=none"},
        {v2, "[offset_second padding:space]", "offset_second padding=space"},
        {v2, "[ordinal padding:none]", "ordinal padding=none"},
        {v2, "[period case:lower case_sensitive:false]", "period case=lower case_sensitive=false"},
        {v2, "[second padding:none]", "second padding=none"},
        {v2, "[subsecond digits:1+]", "subsecond digits=1+"},
        {v2, "[unix_timestamp precision:nanosecond sign:mandatory]",
         "unix_timestamp precision=nanosecond sign=mandatory"},
        {v2, "[weekday repr:monday one_indexed:false case_sensitive:true]",
         "weekday repr=monday one_indexed=false case_sensitive=true"},
        {v2, "[week_number padding:none repr:sunday]", "week_number padding=none repr=sunday"},
        {v3, "[year padding:space repr:century range:standard base:iso_week sign:mandatory]",
         "year padding=space repr=century range=standard base=iso_week sign=mandatory"},
        {v3, "[day]", "day"},
        {v3, "[year]", "year"},
    });
}

TEST(FormatItem, ModifiersInAnyOrderTheLastOneWinning) {
    expect_first_items({
        {v2, "[hour repr:12 padding:space]", "hour padding=space repr=12"},
        {v2, "[hour padding:space repr:12]", "hour padding=space repr=12"},
        {v2, "[hour repr:24 repr:12]", "hour repr=12"},
        {v2, "[YEAR Repr:Last_Two]", "year repr=last_two"},
        {v1, "[Week_Number REPR:MONDAY]", "week_number repr=monday"},
        {v3, "[YEAR Repr:Last_Two]", "error: invalid component"},
        {v3, "[year Repr:last_two]", "error: invalid modifier key"},
        {v3, "[year repr:Last_Two]", "error: invalid modifier value"},
        {v2, "[day foo:bar]", "error: invalid modifier key"},
        {v2, "[day padding:zero foo:bar]", "error: invalid modifier key"},
        {v2, "[day padding:ten]", "error: invalid modifier value"},
        // The name is looked at before any modifier.
        {v2, "[foo bar:baz]", "error: invalid component"},
        {v2, "[subsecond digits:10]", "error: invalid modifier value"},
        {v2, "[subsecond digits:0]", "error: invalid modifier value"},
    });
}

TEST(FormatItem, IgnoreNeedsANonzeroSixteenBitCount) {
    expect_first_items({
        {v2, "[ignore count:+7]", "ignore count=7"},
        {v2, "[ignore count:007]", "ignore count=7"},
        {v3, "[ignore count:65535]", "ignore count=65535"},
        {v2, "[ignore count:3 count:4]", "ignore count=4"},
        {v2, "[ignore count:0]", "error: invalid modifier value"},
        {v2, "[ignore count:-1]", "error: invalid modifier value"},
        {v2, "[ignore count:65536]", "error: invalid modifier value"},
        {v2, "[ignore count:99999999999999999999]", "error: invalid modifier value"},
        {v2, "[ignore count:+]", "error: invalid modifier value"},
        {v2, "[ignore count:++1]", "error: invalid modifier value"},
        {v2, "[ignore count:1_0]", "error: invalid modifier value"},
        {v2, "[ignore count: 1]", "error: expected modifier value"},
        {v2, "[ignore]", "error: missing required modifier"},
        {v2, "[ignore padding:zero]", "error: invalid modifier key"},
    });
}

TEST(FormatItem, NestedDescriptionsOnComponents) {
    expect_first_items({
        {v2, "[foo [x]]", "error: this component does not support nested format descriptions"},
        {v2, "[day [x]]", "error: this component does not support nested format descriptions"},
        // Leading whitespace is checked before the name.
        {v2, "[foo[x]]", "error: missing leading whitespace before nested format description"},
        {v2, "[optional[x]]", "error: missing leading whitespace before nested format description"},
        {v3, "[first[x]]", "error: missing leading whitespace before nested format description"},
        {v2, "[first [x][y]]", "first('x' | 'y')"},
    });
}

TEST(FormatItem, Optional) {
    expect_first_items({
        {v2, "[optional [x]]", "optional('x')"},
        {v2, "[Optional [x[day]]]", "optional('x',day)"},
        // Nested descriptions are checked before the name is.
        {v3, "[OPTIONAL [x]]", "error: this component does not support nested format descriptions"},
        {v2, "[optional format:true [x]]", "optional('x')"},
        {v3, "[optional format:false [x]]", "optional(no format)('x')"},
        {v1, "[optional format:false [x]]", "error: v1 and v2 format descriptions must format optional items"},
        {v2, "[optional format:FALSE [x]]", "error: v1 and v2 format descriptions must format optional items"},
        {v2, "[optional format:true format:true [x]]", "error: duplicate modifier key"},
        {v2, "[optional foo:bar [x]]", "error: invalid modifier key"},
        {v2, "[optional format:maybe [x]]", "error: invalid modifier value"},
        {v2, "[optional]", "error: missing nested format description for `optional` component"},
        {v2, "[optional [a] [b]]", "error: the `optional` component only allows a single nested format description"},
        // The order of the checks: modifiers, then the count of nested
        // descriptions, then the items, then the format flag.
        {v2, "[optional foo:bar]", "error: invalid modifier key"},
        {v2, "[optional format:x format:true [a]]", "error: invalid modifier value"},
        {v1, "[optional format:false [a] [b]]",
         "error: the `optional` component only allows a single nested format description"},
        {v1, "[optional format:false]", "error: missing nested format description for `optional` component"},
        {v2, "[optional format:false [[foo]]]", "error: invalid component"},
        {v2, "[optional [[day foo:bar]]]", "error: invalid modifier key"},
    });
}

TEST(FormatItem, First) {
    expect_first_items({
        {v2, "[first foo:bar [a] [b]]", "first('a' | 'b')"},
        {v3, "[first [a[day]] [[hour]]]", "first('a',day | hour)"},
        {v1, "[first]", "first()"},
        {v2, "[first x:y]", "first()"},
        {v3, "[first]", "error: the `first` component requires at least one nested format description"},
        {v3, "[first [a] [[foo]]]", "error: invalid component"},
        {v2, "[first [a] [[optional]]]", "error: missing nested format description for `optional` component"},
    });
}

TEST(FormatItem, LiteralTextMustBeUtf8InV3) {
    expect_first_items({
        {v1, "abc", "'abc'"},
        {v1, "\xFF", "bytes'\xFF'"},
        {v2, "a\xC3", "bytes'a\xC3'"},
        {v3, "\xC3\xA9", "'\xC3\xA9'"},
        {v3, "\xFF", "error: v3 format descriptions must be valid UTF-8"},
        // Inside brackets the lexer refuses such text, in every version.
        {v1, "[optional [\xE0\x80]]", "error: components must be valid UTF-8"},
        {v1, "[[", "'['"},
    });
}

TEST(FormatItem, ModifierSpansCoverTheWholeToken) {
    Items items = items_of(v2, "[hour  repr:12]");
    const Result<std::optional<Item>> item = items.next();
    ASSERT_TRUE(item && item->has_value());
    ASSERT_EQ((*item)->kind, Item::Kind::Component);
    const Component& hour = *(*item)->component;
    ASSERT_EQ(hour.kind, ComponentKind::Hour);
    EXPECT_EQ(hour.repr().span.start.byte, 7u);
    EXPECT_EQ(hour.repr().span.end.byte, 13u);
    EXPECT_EQ(hour.repr().span.start.host_span, literal_span);
    EXPECT_EQ(hour.padding().span.start.host_span, kairo::Span::call_site());
    EXPECT_EQ(*hour.repr().value, static_cast<std::uint16_t>(HourBase::Twelve));
}

TEST(FormatItem, ItemsAreTypedOnePerRequest) {
    // The first item fails its typing before the second is parsed.
    Items broken = items_of(v2, "[foo][");
    const Result<std::optional<Item>> foo = broken.next();
    ASSERT_FALSE(foo);
    EXPECT_EQ(foo.error().message(), "invalid component");

    Items items = items_of(v2, "[day] x");
    EXPECT_EQ(describe(**items.next()), "day");
    EXPECT_EQ(describe(**items.next()), "' x'");
    const Result<std::optional<Item>> end = items.next();
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->has_value());
    EXPECT_EQ(first_item(v2, ""), "end");
    EXPECT_EQ(first_item(v2, "[day"), "error: unclosed bracket");
}

TEST(IdentEq, CaseIsIgnoredBeforeV3Only) {
    const struct {
        FormatDescriptionVersion version;
        std::string_view written;
        std::string_view keyword;
        bool equal;
    } cases[] = {
        {v1, "YEAR", "year", true},
        {v2, "yEaR", "year", true},
        {v3, "year", "year", true},
        {v3, "Year", "year", false},
        {v2, "years", "year", false},
        {v2, "yea", "year", false},
        {v2, "1+", "1+", true},
        {v2, "ISO_WEEK", "iso_week", true},
        // No case folding outside ASCII.
        {v2, "\xC3\x89", "\xC3\xA9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ident_eq(c.version, c.written, c.keyword), c.equal) << c.written;
}

// Each keyword of `kind` selects its value, and absence stands for `default_is`.
template <class T>
void expect_values(FormatDescriptionVersion version, ValueKind kind,
                   std::initializer_list<std::pair<std::string_view, T>> values, T default_is) {
    for (const auto& [written, value] : values) {
        const Result<std::uint16_t> parsed = from_modifier_value(version, kind, {written, Span::dummy()});
        ASSERT_TRUE(parsed) << written;
        EXPECT_EQ(*parsed, static_cast<std::uint16_t>(value)) << written;
    }
    EXPECT_EQ(vocabulary(kind).default_value, static_cast<std::uint16_t>(default_is));
}

TEST(ModifierValue, KeywordsSelectTheirValuesAndAbsenceTheDefault) {
    expect_values<Padding>(v3, ValueKind::Padding,
                           {{"space", Padding::Space}, {"zero", Padding::Zero}, {"none", Padding::None}},
                           Padding::Zero);
    expect_values<HourBase>(v3, ValueKind::HourBase, {{"12", HourBase::Twelve}, {"24", HourBase::TwentyFour}},
                            HourBase::TwentyFour);
    expect_values<YearBase>(v3, ValueKind::YearBase,
                            {{"calendar", YearBase::Calendar}, {"iso_week", YearBase::IsoWeek}}, YearBase::Calendar);
    expect_values<YearRepr>(v3, ValueKind::YearRepr,
                            {{"full", YearRepr::Full}, {"century", YearRepr::Century}, {"last_two", YearRepr::LastTwo}},
                            YearRepr::Full);
    expect_values<YearRange>(v3, ValueKind::YearRange,
                             {{"standard", YearRange::Standard}, {"extended", YearRange::Extended}},
                             YearRange::Extended);
    expect_values<MonthRepr>(
        v3, ValueKind::MonthRepr,
        {{"numerical", MonthRepr::Numerical}, {"long", MonthRepr::Long}, {"short", MonthRepr::Short}},
        MonthRepr::Numerical);
    expect_values<WeekdayRepr>(v3, ValueKind::WeekdayRepr,
                               {{"short", WeekdayRepr::Short},
                                {"long", WeekdayRepr::Long},
                                {"sunday", WeekdayRepr::Sunday},
                                {"monday", WeekdayRepr::Monday}},
                               WeekdayRepr::Long);
    expect_values<WeekNumberRepr>(
        v3, ValueKind::WeekNumberRepr,
        {{"iso", WeekNumberRepr::Iso}, {"sunday", WeekNumberRepr::Sunday}, {"monday", WeekNumberRepr::Monday}},
        WeekNumberRepr::Iso);
    expect_values<SubsecondDigits>(v3, ValueKind::SubsecondDigits,
                                   {{"1", SubsecondDigits::One},
                                    {"2", SubsecondDigits::Two},
                                    {"3", SubsecondDigits::Three},
                                    {"4", SubsecondDigits::Four},
                                    {"5", SubsecondDigits::Five},
                                    {"6", SubsecondDigits::Six},
                                    {"7", SubsecondDigits::Seven},
                                    {"8", SubsecondDigits::Eight},
                                    {"9", SubsecondDigits::Nine},
                                    {"1+", SubsecondDigits::OneOrMore}},
                                   SubsecondDigits::OneOrMore);
    expect_values<UnixTimestampPrecision>(v3, ValueKind::UnixTimestampPrecision,
                                          {{"second", UnixTimestampPrecision::Second},
                                           {"millisecond", UnixTimestampPrecision::Millisecond},
                                           {"microsecond", UnixTimestampPrecision::Microsecond},
                                           {"nanosecond", UnixTimestampPrecision::Nanosecond}},
                                          UnixTimestampPrecision::Second);
    expect_values<SignBehavior>(v3, ValueKind::SignBehavior,
                                {{"automatic", SignBehavior::Automatic}, {"mandatory", SignBehavior::Mandatory}},
                                SignBehavior::Automatic);
    expect_values<TrailingInput>(v3, ValueKind::TrailingInput,
                                 {{"prohibit", TrailingInput::Prohibit}, {"discard", TrailingInput::Discard}},
                                 TrailingInput::Prohibit);
    expect_values<PeriodCase>(v3, ValueKind::PeriodCase, {{"lower", PeriodCase::Lower}, {"upper", PeriodCase::Upper}},
                              PeriodCase::Upper);
    expect_values<PeriodCaseSensitive>(v3, ValueKind::PeriodCaseSensitive,
                                       {{"false", PeriodCaseSensitive::False}, {"true", PeriodCaseSensitive::True}},
                                       PeriodCaseSensitive::True);
    expect_values<MonthCaseSensitive>(v2, ValueKind::MonthCaseSensitive,
                                      {{"False", MonthCaseSensitive::False}, {"TRUE", MonthCaseSensitive::True}},
                                      MonthCaseSensitive::True);
    expect_values<WeekdayCaseSensitive>(v3, ValueKind::WeekdayCaseSensitive,
                                        {{"false", WeekdayCaseSensitive::False}, {"true", WeekdayCaseSensitive::True}},
                                        WeekdayCaseSensitive::True);
    expect_values<WeekdayOneIndexed>(v3, ValueKind::WeekdayOneIndexed,
                                     {{"false", WeekdayOneIndexed::False}, {"true", WeekdayOneIndexed::True}},
                                     WeekdayOneIndexed::True);
    expect_values<OptionalFormat>(v3, ValueKind::OptionalFormat,
                                  {{"false", OptionalFormat::False}, {"true", OptionalFormat::True}},
                                  OptionalFormat::True);
}

TEST(ModifierValue, TruthValues) {
    EXPECT_TRUE(truth_value(static_cast<std::uint16_t>(SignBehavior::Mandatory)));
    EXPECT_FALSE(truth_value(static_cast<std::uint16_t>(SignBehavior::Automatic)));
    EXPECT_TRUE(truth_value(static_cast<std::uint16_t>(PeriodCase::Upper)));
    EXPECT_FALSE(truth_value(static_cast<std::uint16_t>(PeriodCase::Lower)));
    EXPECT_TRUE(truth_value(static_cast<std::uint16_t>(WeekdayOneIndexed::True)));
    EXPECT_FALSE(truth_value(static_cast<std::uint16_t>(OptionalFormat::False)));
}

}  // namespace
}  // namespace kairo::format_description::format_item
