// Typing description items: the component vocabulary, modifier values and
// their defaults, `optional` and `first` with the order of their checks,
// literals, and the lazy item stream.
#include "kairo/format_description/format_item/from_ast.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fd_stream.h"

#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/parse.h"
#include "kairo/format_description/vocabulary.h"

namespace kairo::format_description::format_item {
namespace {

using namespace kairo::test;

// The top-level items of `text`, each typed when it is requested, as the
// description's parser types them.
class Items {
public:
    // Lexing and parsing share one version, and the lexer stamps its positions with
    // `literal_span`, which the span test below compares against. The text arrives as a view, so
    // the caller must keep its characters alive; the tests pass string literals.
    Items(FormatDescriptionVersion version, std::string_view text)
        : items_(ast::parse(version, lexer::lex(version, text, literal_span))) {}

    bool at_end() { return items_.at_end(); }
    // One call advances the parser by one item and types it at once. A syntax error is returned
    // before typing is tried, and an error in a later item stays unseen until that item is
    // requested. The error is moved out because the two `Result` types differ in their value.
    Result<Item> next() {
        Result<ast::Item> parsed = items_.next();
        if (!parsed) return std::move(parsed).error();
        return from_ast(*parsed);
    }

private:
    ast::Items items_;
};

Items items_of(FormatDescriptionVersion version, std::string_view text) { return Items(version, text); }

// Declared ahead because the two overloads call each other: a list describes its items, and an
// `optional` or `first` item describes the lists nested in it.
std::string describe(const Item& item);

// Joins the descriptions with commas, so `x[day]` becomes `'x',day`. An empty `out` marks the
// first item, which works because no item describes itself as an empty string; an empty list gives
// an empty string.
std::string describe(const std::vector<Item>& items) {
    std::string out;
    for (const Item& item : items) out += (out.empty() ? "" : ",") + describe(item);
    return out;
}

// A count is its own value and has no keyword to look up, so it is printed as a number. Any other
// value is an index into the keyword table: for padding, 1 reads back as `zero`.
std::string keyword(const vocabulary::Values& values, std::uint16_t value) {
    if (values.is_count()) return std::to_string(value);
    return std::string(values.keywords[value].written);
}

// `name key=value` for every key written, in the order the keys are tried;
// an absent field must sit at the dummy span, and a field the component has
// no key for must stay absent.
std::string describe_component(const Component& component) {
    // The component points at its definition, and its `fields` run parallel to the definition's
    // keys: field `i` belongs to key `i`. Reordering the keys of a definition therefore changes
    // the strings expected below.
    const vocabulary::ComponentDefinition& definition = *component.definition;
    std::string out(definition.name);
    std::size_t written = 0;
    // Walking the keys rather than the source text is what makes the output independent of the
    // written order: `[hour repr:12 padding:space]` gives `hour padding=space repr=12`.
    for (std::size_t i = 0; i < definition.keys().size(); ++i) {
        const Field& field = component.fields[i];
        if (field.value) {
            out += " " + std::string(definition.keys()[i].name) + "=" +
                   keyword(*definition.keys()[i].values, *field.value);
            ++written;
        } else {
            EXPECT_EQ(field.range.start.byte, Location::dummy().byte);
        }
    }
    // This counts values over all field slots, while `written` covers just the slots that have a
    // key. A surplus here means that typing stored a value in a slot the component has no key for.
    std::size_t present = 0;
    for (const Field& field : component.fields) present += field.value.has_value();
    EXPECT_EQ(present, written) << out;
    return out;
}

// Text and byte literals print differently, so a case can tell which of the two kinds typing chose
// for the same characters. The component case leaves the switch and is handled after it.
std::string describe(const Item& item) {
    switch (item.kind) {
    case Item::Kind::StringLiteral: return "'" + std::string(item.text) + "'";
    case Item::Kind::Literal: return "bytes'" + std::string(item.text) + "'";
    case Item::Kind::Optional:
        // Only a false `format` flag is marked, so a plain `optional(...)` in an expected string
        // also asserts that the flag is true. `front()` relies on typing having refused an
        // `optional` without a nested description.
        return std::string("optional") + (item.format ? "" : "(no format)") + "(" +
               describe(item.descriptions.front()) + ")";
    case Item::Kind::First: {
        std::string out = "first(";
        // `first(` is six characters long, so a longer `out` means that a branch has already been
        // printed and a separator is due. Two branches `x` and `y` give `first('x' | 'y')`.
        for (const std::vector<Item>& items : item.descriptions) out += (out.size() > 6 ? " | " : "") + describe(items);
        return out + ")";
    }
    case Item::Kind::Component: break;
    }
    return describe_component(item.component);
}

// The first item, or its error, which must be reported at the literal.
std::string first_item(FormatDescriptionVersion version, std::string_view text) {
    Items items = items_of(version, text);
    // Items are turned into strings while the stream is drained, and errors arrive in the same
    // list as `error: ` plus the message. Only the front entry is compared, so whatever follows
    // the first item in a case's text goes unchecked.
    const std::vector<std::string> all = drain(items, [](const Item& item) { return describe(item); });
    return all.empty() ? "end" : all.front();
}

// `item` holds either the string made by `describe` or `error: ` followed by the exact message, so
// one table can mix accepted and refused descriptions.
struct Case {
    FormatDescriptionVersion version;
    std::string_view text;
    std::string item;
};

// The trace names the description text in a failure, as the rows share one expectation line.
// `EXPECT_EQ` lets the remaining rows run after a mismatch.
void expect_first_items(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(first_item(c.version, c.text), c.item);
    }
}

TEST(FormatItem, EveryComponentWithEveryKey) {
    // A modifier written with its default value still counts as written: `[hour padding:zero
    // repr:24]` reports both keys, while `[day]` reports none. Conversion to the public model
    // needs that difference, since v3 rejects some modifiers for being present at all.
    // `range:standard` passes here for the same reason: typing accepts it and the conversion
    // refuses it.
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
    // The three v3 rows with capitals move the wrong case from the name to the key to the value,
    // and each gets its own error. `[YEAR Repr:Last_Two]` is wrong in all three places and reports
    // the name, so the name is settled first. `digits:10` and `digits:0` fail because the digit
    // keywords run from `1` to `9` plus `1+`; they are matched as words, not parsed as numbers.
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
    // The count accepts one leading plus and leading zeros, and must lie in 1 to 65535. 65536 is
    // the first value past sixteen bits, and the twenty-digit number would not fit in 64 bits
    // either, so an overflow must be refused rather than wrapped. `count: 1` never reaches typing,
    // because the parser already wants a value right after the colon. With `padding:zero` the
    // unknown key is reported before the absent count.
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
    // `[foo [x]]` has an unknown name and a nested description, and the nesting is what gets
    // reported, so that check precedes the name lookup. Whitespace is demanded before the first
    // nested description but not between two of them, as `[first [x][y]]` shows.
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
    // Unlike the modifiers of plain components, where the last one wins, a repeated `format` is an
    // error. Modifiers are checked one at a time from the left: `format:x format:true` fails on
    // the value `x` before the repetition is noticed. In v3 `OPTIONAL` does not match the keyword,
    // so it is treated as an ordinary component and fails on its nesting. `FALSE` in v2 is
    // understood as false, hence the message about formatting rather than one about the value.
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
    // In the v2 rows the modifiers of `first` are ignored, even unknown ones such as `foo:bar`,
    // whereas `optional` refuses them. An empty `first` is accepted in v1 and v2 and refused in
    // v3. Commas separate items within a branch and bars separate branches, so `first('a',day |
    // hour)` has two branches.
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
    // One invalid byte turns the whole literal into bytes: `a\xC3` keeps its valid `a` but ends in
    // a cut-off two-byte sequence. `\xC3\xA9` is a complete sequence and stays text in v3. The
    // last row is an escape, where a doubled bracket in v1 stands for one literal bracket.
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
    // The opening bracket is byte 0, `hour` takes 1 to 4 and the two spaces 5 and 6, so `repr:12`
    // starts at 7. Its end is inclusive: 13 is the position of the final `2`. The double space
    // shows that whitespace stays out of the span.
    Items items = items_of(v2, "[hour  repr:12]");
    const Result<Item> item = items.next();
    ASSERT_TRUE(item);
    ASSERT_EQ(item->kind, Item::Kind::Component);
    const Component& hour = item->component;
    ASSERT_EQ(hour.definition->name, "hour");
    EXPECT_EQ(hour.field("repr").range.start.byte, 7u);
    EXPECT_EQ(hour.field("repr").range.end.byte, 13u);
    EXPECT_EQ(hour.field("repr").range.start.host_span, literal_span);
    // `padding` was not written, so its field has the dummy location, whose host span is the call
    // site instead of the literal.
    EXPECT_EQ(hour.field("padding").range.start.host_span, kairo::Span::call_site());
    // The default `24` has index 1 among the hour bases, so one less is index 0, the keyword `12`.
    EXPECT_EQ(*hour.field("repr").value, vocabulary::values::hour_base.default_value() - 1);
}

TEST(FormatItem, ItemsAreTypedOnePerRequest) {
    // The first item fails its typing before the second is parsed, in the
    // description's parser as in its stages.
    Items broken = items_of(v2, "[foo][");
    const Result<Item> foo = broken.next();
    ASSERT_FALSE(foo);
    EXPECT_EQ(foo.error().message(), "invalid component");
    const Result<public_::OwnedFormatItem> description = parse_with_version(v2, "[foo][", literal_span);
    ASSERT_FALSE(description);
    EXPECT_EQ(description.error().message(), "invalid component");

    // Whitespace outside brackets is literal text, so the second item is a space followed by `x`.
    // The end is checked after exactly two requests, since `at_end` describes the position after
    // the items consumed so far.
    Items items = items_of(v2, "[day] x");
    EXPECT_EQ(describe(*items.next()), "day");
    EXPECT_EQ(describe(*items.next()), "' x'");
    EXPECT_TRUE(items.at_end());
    EXPECT_EQ(first_item(v2, ""), "end");
    EXPECT_EQ(first_item(v2, "[day"), "error: unclosed bracket");
}

TEST(IdentEq, CaseIsIgnoredBeforeV3Only) {
    // `years` and `yea` fail on length in both directions, so a shared prefix is not enough. The
    // last row holds capital and small e with acute: their second bytes, 0x89 and 0xA9, differ by
    // 0x20 just like ASCII letter pairs, so folding by that bit without checking for a letter
    // would wrongly match them.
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

// Each keyword selects its value, numbered in the order given, and absence
// stands for the default.
struct ValuesCase {
    FormatDescriptionVersion version;
    // A reference to the shared vocabulary table, so the case checks the very table that typing
    // uses.
    const vocabulary::Values& values;
    std::vector<std::string_view> written;
    std::string_view default_is;
};

TEST(ModifierValue, KeywordsSelectTheirValuesAndAbsenceTheDefault) {
    namespace values = vocabulary::values;
    // The position of a word in `written` is the number it must parse to, so these lists have to
    // follow the order of the vocabulary tables. For padding, `space` is 0, `zero` is 1 and `none`
    // is 2.
    const ValuesCase cases[] = {
        {v3, values::padding, {"space", "zero", "none"}, "zero"},
        {v3, values::hour_base, {"12", "24"}, "24"},
        {v3, values::year_base, {"calendar", "iso_week"}, "calendar"},
        {v3, values::year_repr, {"full", "century", "last_two"}, "full"},
        {v3, values::year_range, {"standard", "extended"}, "extended"},
        {v3, values::month_repr, {"numerical", "long", "short"}, "numerical"},
        {v3, values::weekday_repr, {"short", "long", "sunday", "monday"}, "long"},
        {v3, values::week_number_repr, {"iso", "sunday", "monday"}, "iso"},
        {v3, values::subsecond_digits, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1+"}, "1+"},
        {v3, values::unix_timestamp_precision, {"second", "millisecond", "microsecond", "nanosecond"}, "second"},
        {v3, values::sign_behavior, {"automatic", "mandatory"}, "automatic"},
        {v3, values::trailing_input, {"prohibit", "discard"}, "prohibit"},
        {v3, values::period_case, {"lower", "upper"}, "upper"},
        {v3, values::false_or_true, {"false", "true"}, "true"},
        {v2, values::false_or_true, {"False", "TRUE"}, "true"},
    };
    for (const ValuesCase& c : cases) {
        for (std::size_t i = 0; i < c.written.size(); ++i) {
            const Result<std::uint16_t> parsed =
                from_modifier_value(c.version, c.values, {c.written[i], Range::dummy()});
            ASSERT_TRUE(parsed) << c.written[i];
            EXPECT_EQ(*parsed, i) << c.written[i];
        }
        // Equal sizes make the list complete: a keyword added to a table fails here until it is
        // listed above.
        EXPECT_EQ(c.values.keywords.size(), c.written.size()) << c.default_is;
        EXPECT_EQ(c.values.keywords[c.values.default_value()].written, c.default_is);
    }
}

// The second value of a two-valued key without enumeration sets the flag.
TEST(ModifierValue, TruthValues) {
    namespace values = vocabulary::values;
    // The parse result is dereferenced unchecked, so `written` must be a valid v3 keyword of
    // `values`. With `automatic` at index 0 and `mandatory` at index 1, the flag is true for
    // `mandatory`.
    const auto flag = [](const vocabulary::Values& values, std::string_view written) {
        return vocabulary::flag_of(*from_modifier_value(v3, values, {written, Range::dummy()}));
    };
    EXPECT_TRUE(flag(values::sign_behavior, "mandatory"));
    EXPECT_FALSE(flag(values::sign_behavior, "automatic"));
    EXPECT_TRUE(flag(values::period_case, "upper"));
    EXPECT_FALSE(flag(values::period_case, "lower"));
    EXPECT_TRUE(flag(values::false_or_true, "true"));
    EXPECT_FALSE(flag(values::false_or_true, "false"));
}

}  // namespace
}  // namespace kairo::format_description::format_item
