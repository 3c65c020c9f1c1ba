// The syntax-tree parser: the tree each description text becomes, the
// message and range of each shape error, the lazy top-level stream, the
// failures inside nested descriptions, and the nesting bound.
#include "kairo/format_description/ast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fd_stream.h"

namespace kairo::format_description::ast {
namespace {

using namespace kairo::test;

// Declared ahead because the two overloads call each other: a list describes its items, and an
// item describes the lists nested in it.
std::string describe(const Item& item);

std::string describe(const std::vector<Item>& items) {
    std::string out;
    // An item's text holds at least its quotes or brackets, so an empty out means that this is the
    // first item and needs no comma.
    for (const Item& item : items) out += (out.empty() ? "" : ",") + describe(item);
    return out;
}

// `[name key=value ws(items)]`, "ws" marking a nested description's leading
// whitespace.
std::string describe(const Item& item) {
    // The kind has to be checked first: literal and component share storage, so only the member
    // that kind names may be read.
    if (item.kind == Item::Kind::Literal) return "'" + std::string(item.literal.bytes.value) + "'";
    const Component& component = item.component;
    std::string out = "[" + std::string(component.name.value);
    for (const Modifier& modifier : component.modifiers)
        out += " " + std::string(modifier.key.value) + "=" + std::string(modifier.value.value);
    for (const NestedFormatDescription& nested : component.nested_format_descriptions)
        out += std::string(" ") + (nested.leading_whitespace ? "ws" : "") + "(" + describe(nested.items) + ")";
    return out + "]";
}

std::vector<std::string> parse_all(FormatDescriptionVersion version, std::string_view text,
                                   kairo::Span error_span = literal_span) {
    Items items = parse(version, lexer::lex(version, text, literal_span));
    std::vector<std::string> out = drain(
        items, [](const Item& item) { return describe(item); }, error_span);
    // The stream is over after its first error too.
    EXPECT_TRUE(items.at_end());
    return out;
}

// The versions write a literal bracket differently: v1 doubles it, v3 puts a backslash before it.
// In v1 the bracket that opens a nested description is taken first. So in `[optional [[[]] x` the
// first of the three opens the description, the next two are an escaped bracket, and `]]` closes
// description and component, leaving ` x` as a literal. In `[optional [[day]]]` the second bracket
// opens a component.
TEST(SyntaxTree, ComponentsWithModifiersAndNestedDescriptions) {
    expect_cases(
        {
            {v2, "", {}},
            {v2, "[day]", {"[day]"}},
            {v2, "a[day]b", {"'a'", "[day]", "'b'"}},
            {v2, "[ day ]", {"[day]"}},
            {v2, "[hour padding:none repr:12]", {"[hour padding=none repr=12]"}},
            {v2, "[hour\tpadding:none\n\nrepr:12 ]", {"[hour padding=none repr=12]"}},
            {v2, "[year base:iso_week:x]", {"[year base=iso_week:x]"}},
            // Without whitespace the colon belongs to the name.
            {v2, "[day:x]", {"[day:x]"}},
            {v2, "[optional [a b]]", {"[optional ws('a',' ','b')]"}},
            {v2, "[first [a] [b]]", {"[first ws('a') ws('b')]"}},
            {v2, "[first[a][b] ]", {"[first ('a') ('b')]"}},
            {v2, "[first x:y [] [c]\t]", {"[first x=y ws() ws('c')]"}},
            {v2, "[optional [x[day padding:zero]y]]", {"[optional ws('x',[day padding=zero],'y')]"}},
            {v3, "[optional [\\[[day]\\]]]", {"[optional ws('[',[day],']')]"}},
            {v2, "]", {"']'"}},
            {v2, "a]b[day]", {"'a]b'", "[day]"}},
            // v1's escaped bracket, at the top level and inside a description.
            {v1, "[[", {"'['"}},
            {v1, "a[[b[day]", {"'a'", "'['", "'b'", "[day]"}},
            {v1, "[optional [[day]]]", {"[optional ws([day])]"}},
            {v1, "[optional [[[]] x", {"[optional ws('[')]", "' x'"}},
            {v1, "[optional [[[]] [hour]", {"[optional ws('[')]", "' '", "[hour]"}},
            {v1, "[optional [a[[b]] c", {"[optional ws('a','[','b')]", "' c'"}},
            {v1, "[optional [[[]]", {"[optional ws('[')]"}},
            {v1, "[optional [[[]][hour]", {"[optional ws('[')]", "[hour]"}},
            {v1, "[optional [[x] [[y]]]", {"[optional ws([x],' ','[','y')]", "']'"}},
            {v1, "[optional format:true [[[day]]]]", {"[optional format=true ws('[','day')]", "']]'"}},
        },
        [](FormatDescriptionVersion version, std::string_view text) { return parse_all(version, text); });
}

// The first thing missing decides the error. After `[` a name is asked for before a closing
// bracket, so a text that ends in `[` reports the name and not an unclosed bracket. A modifier
// needs a colon with text on both sides, and each way to break this has its own message.
TEST(SyntaxTree, ShapeErrors) {
    expect_cases(
        {
            {v2, "[]", {"error: expected component name"}},
            {v2, "[ ]", {"error: expected component name"}},
            {v2, "[[day]]", {"error: expected component name"}},
            {v2, "[day padding]", {"error: modifier must be of the form `key:value`"}},
            {v2, "[day :none]", {"error: expected modifier key"}},
            {v2, "[day :]", {"error: expected modifier key"}},
            {v2, "[day padding:]", {"error: expected modifier value"}},
            {v2, "[day", {"error: unclosed bracket"}},
            {v2, "[day padding:zero", {"error: unclosed bracket"}},
            {v2, "[optional [x]", {"error: unclosed bracket"}},
            {v2, "[optional [x", {"error: unclosed bracket"}},
            {v2, "[day x]", {"error: modifier must be of the form `key:value`"}},
            // A lexer error met as the next item is reported as it is.
            {v2, "[day]\\a", {"[day]", "error: invalid escape sequence"}},
            {v2, "a\\", {"'a'", "error: unexpected end of input"}},
            // Where a look-ahead stops at a lexer error, that error comes
            // first in the text, before the token the parser then misses.
            {v2, "[\\a]", {"error: invalid escape sequence"}},
            {v2, "[ \\a]", {"error: invalid escape sequence"}},
            {v2, "[hour \\a]", {"error: invalid escape sequence"}},
            {v2, "[hour\\", {"error: unexpected end of input"}},
            {v1, "[\xFF]", {"error: components must be valid UTF-8"}},
            {v1, "[day \xFF]", {"error: components must be valid UTF-8"}},
            {v2, "[optional [x] \\a]", {"error: invalid escape sequence"}},
            {v1, "[day]x[", {"[day]", "'x'", "error: expected component name"}},
            {v2, "[day][", {"[day]", "error: expected component name"}},
        },
        [](FormatDescriptionVersion version, std::string_view text) { return parse_all(version, text); });
}

// A failure replaces the outer component too, so the failing rows hold the error alone and no
// half-built `[optional ..]`. In `[first [a] x]` the run of descriptions ends at `x`; only
// whitespace may stand before the closing bracket there, so the component counts as unclosed.
TEST(SyntaxTree, AFailureInsideANestedDescriptionIsReturned) {
    expect_cases(
        {
            {v2, "[optional [[day padding]]]", {"error: modifier must be of the form `key:value`"}},
            {v1, "[optional [[]]]", {"error: expected component name"}},
            {v1, "[optional [\xFF]]", {"error: components must be valid UTF-8"}},
            {v2, "[optional [x\\a]]", {"error: invalid escape sequence"}},
            {v2, "[first [a] [[day :x]]]", {"error: expected modifier key"}},
            {v2, "[first [[day foo]]]", {"error: modifier must be of the form `key:value`"}},
            {v3, "[optional [[day] tail", {"error: unclosed bracket"}},
            // No opening bracket ends the run quietly; the component goes on.
            {v2, "[first [a] x]", {"error: unclosed bracket"}},
            {v2, "[first [a] ]", {"[first ws('a')]"}},
        },
        [](FormatDescriptionVersion version, std::string_view text) { return parse_all(version, text); });
}

std::string nested_optionals(std::size_t levels) {
    std::string text;
    // Each level costs 11 bytes for `[optional [` and 2 for `]]`, and the `x` in the middle adds
    // one. Two levels read `[optional [[optional [x]]]]`.
    text.reserve(levels * 13 + 1);
    for (std::size_t i = 0; i < levels; ++i) text += "[optional [";
    text += "x";
    for (std::size_t i = 0; i < levels; ++i) text += "]]";
    return text;
}

// Follows the first item of the first description at each level, which is enough for
// nested_optionals with its single item per level. The `x` at the bottom returns 0, so two levels
// give 1 + 1 + 0 = 2.
std::size_t depth_of(const Item& item) {
    if (item.kind != Item::Kind::Component || item.component.nested_format_descriptions.empty()) return 0;
    const std::vector<Item>& inner = item.component.nested_format_descriptions.front().items;
    return 1 + (inner.empty() ? 0 : depth_of(inner.front()));
}

// The bound is inclusive: a text with exactly max_nesting_level levels still parses, as one item,
// while 65 levels are refused.
TEST(SyntaxTree, NestingIsBounded) {
    const std::string deepest = nested_optionals(max_nesting_level);
    Items items = parse(v2, lexer::lex(v2, deepest, literal_span));
    ASSERT_FALSE(items.at_end());
    Result<Item> item = items.next();
    ASSERT_TRUE(item) << item.error().message();
    EXPECT_EQ(depth_of(*item), max_nesting_level);
    EXPECT_TRUE(items.at_end());

    // The parser has to give up at the bound and not follow the text down: one call per level for
    // 100,000 levels could exhaust the stack. The error is also the whole result, with no outer
    // component before it.
    for (const std::size_t levels : {std::size_t{65}, std::size_t{100'000}}) {
        SCOPED_TRACE(levels);
        const std::string text = nested_optionals(levels);
        EXPECT_EQ(parse_all(v3, text), Strings{"error: format description is nested too deeply"});
    }
    // Siblings do not add up.
    std::string wide = "[first";
    for (int i = 0; i < 1000; ++i) wide += " [a]";
    wide += "]";
    Items siblings = parse(v2, lexer::lex(v2, wide, literal_span));
    const Result<Item> first = siblings.next();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->kind, Item::Kind::Component);
    EXPECT_EQ(first->component.nested_format_descriptions.size(), 1000u);
}

// The broken bracket is met only by the second request, so an early success says nothing about the
// rest of the text.
TEST(SyntaxTree, ItemsAreReadOnePerRequest) {
    Items items = parse(v2, lexer::lex(v2, "[day][", literal_span));
    const Result<Item> day = items.next();
    ASSERT_TRUE(day);
    EXPECT_EQ(describe(*day), "[day]");
    // The error lies ahead, so the items are not over yet.
    ASSERT_FALSE(items.at_end());
    const Result<Item> broken = items.next();
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().message(), "expected component name");
    EXPECT_TRUE(items.at_end());
}

TEST(SyntaxTree, PositionsOfComponentsAndModifiers) {
    Items items = parse(v2, lexer::lex(v2, "[day padding:zero] [first [a]]", literal_span));
    const Result<Item> day = items.next();
    ASSERT_TRUE(day);
    ASSERT_EQ(day->kind, Item::Kind::Component);
    const Component& component = day->component;
    EXPECT_EQ(component.range().start.byte, 0u);
    // End positions name the last byte and not the one after it: the closing bracket is byte 17,
    // and the `y` of `day` below is byte 3.
    EXPECT_EQ(component.range().end.byte, 17u);
    EXPECT_EQ(component.name.range.start.byte, 1u);
    EXPECT_EQ(component.name.range.end.byte, 3u);
    const Modifier& padding = component.modifiers.front();
    // Key and value both carry the range of the whole token `padding:zero`, bytes 5 to 16. Their
    // own parts would end at 11 and start at 13.
    EXPECT_EQ(padding.key.range.start.byte, 5u);
    EXPECT_EQ(padding.key.range.end.byte, 16u);
    EXPECT_EQ(padding.value.range.start.byte, 5u);
    EXPECT_EQ(padding.key_value_span().end.byte, 16u);

    // Reads and drops the literal space at byte 18 between the two components.
    ASSERT_TRUE(items.next());
    const Result<Item> first = items.next();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->kind, Item::Kind::Component);
    const NestedFormatDescription& nested = first->component.nested_format_descriptions.front();
    // The range takes in both brackets, 26 to 28, and leaves out the whitespace before them, which
    // is kept apart at byte 25.
    EXPECT_EQ(nested.range().start.byte, 26u);
    EXPECT_EQ(nested.range().end.byte, 28u);
    EXPECT_EQ(nested.leading_whitespace->range.start.byte, 25u);
}

// An item holds either kind in the same storage: a copy, a move and an
// assignment across kinds each keep what the source held.
TEST(SyntaxTree, ItemsCopyMoveAndAssignAcrossKinds) {
    Items items = parse(v2, lexer::lex(v2, "a[first [b] [[day]]]", literal_span));
    std::vector<Item> parsed;
    while (!items.at_end()) {
        Result<Item> next = items.next();
        ASSERT_TRUE(next);
        parsed.push_back(std::move(next).value());
    }
    ASSERT_EQ(parsed.size(), 2u);
    const std::string first = "[first ws('b') ws([day])]";

    std::vector<Item> copies = parsed;
    EXPECT_EQ(describe(copies), "'a'," + first);
    Item moved = std::move(copies[1]);
    EXPECT_EQ(describe(moved), first);
    // A literal replaces a component here, and the move below goes the other way, so the
    // assignment has to end the life of the old kind before the storage holds the new one.
    moved = parsed[0];
    EXPECT_EQ(describe(moved), "'a'");
    copies[0] = std::move(parsed[1]);
    EXPECT_EQ(describe(copies[0]), first);
    // Assigns an item to itself through a reference. An assignment that destroyed its target first
    // would lose the component it is about to copy.
    const Item& itself = copies[0];
    copies[0] = itself;
    EXPECT_EQ(describe(copies[0]), first);
}

TEST(Modifiers, SpanRunsFromTheFirstKeyToTheLastValue) {
    lexer::Lexed tokens = lexer::lex(v2, "[ a:b  c:d ]", literal_span);
    // Modifiers::parse starts behind the opening bracket, so the bracket has to be taken first.
    // This text has no component name, and the parse begins at the whitespace.
    ASSERT_TRUE(tokens.next_if_opening_bracket());
    const Result<Modifiers> modifiers = Modifiers::parse(tokens);
    ASSERT_TRUE(modifiers);
    ASSERT_EQ(modifiers->modifiers.size(), 2u);
    // In `[ a:b  c:d ]` the `a` is byte 2 and the `d` byte 9, so the double space at 5 and 6 lies
    // inside the range, while the whitespace at 1 and 10 stays outside.
    EXPECT_EQ(modifiers->range().start.byte, 2u);
    EXPECT_EQ(modifiers->range().end.byte, 9u);
    ASSERT_TRUE(modifiers->trailing_whitespace);
    EXPECT_EQ(modifiers->trailing_whitespace->range.start.byte, 10u);

    // Without modifiers there is no first key or last value, so range() falls back to the dummy
    // location at the call site.
    const Modifiers none;
    EXPECT_EQ(none.range().start.byte, Location::dummy().byte);
    EXPECT_EQ(none.range().end.host_span, kairo::Span::call_site());
}

TEST(Modifier, SplitsAtTheFirstColon) {
    // The range is handed in and need not match the text: five characters from byte 4 would end at
    // 8. The parts take their positions from it and do not count characters.
    const Range token_span{{literal_span, 4}, {literal_span, 9}};
    const Result<Modifier> modifier = Modifier::from_token({"a:b:c", token_span});
    ASSERT_TRUE(modifier);
    EXPECT_EQ(modifier->key.value, "a");
    EXPECT_EQ(modifier->value.value, "b:c");
    EXPECT_EQ(modifier->key.range.start.byte, 4u);
    EXPECT_EQ(modifier->value.range.end.byte, 9u);
}

}  // namespace
}  // namespace kairo::format_description::ast
