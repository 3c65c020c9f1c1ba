// The format_description! driver: the version selector with its errors and
// spans, and the two frames of the output.
#include "kairo/format_description/driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fd_tree.h"
#include "kairo-expand/print.h"
#include "literal_support.h"

namespace kairo {
namespace {

using expand::print;

// Input tokens, each at the span of its position.
struct Tokens {
    // The moved-in texts are kept next to the stream, and a text's index here is also the number
    // in its token's span, so a case can name token 2 as `Span::input(2)`.
    std::vector<std::string> texts;
    TokenStream stream;

    // `version`, `=`, `3`, `,`, `"[hour]"`: identifiers, one-character
    // puncts, and literals as written.
    explicit Tokens(std::vector<std::string> written) : texts(std::move(written)) {
        for (std::uint32_t i = 0; i < texts.size(); ++i) {
            const std::string& text = texts[i];
            // A leading letter is not enough to make an identifier: `b"x"` starts with one too,
            // but its quote marks it as a literal. The cast is needed because `std::isalpha` is
            // undefined for a negative `char`.
            const bool word =
                std::isalpha(static_cast<unsigned char>(text[0])) != 0 && text.find('"') == std::string::npos;
            // The order of the branches decides the kind. `version` is a word, `=` is a single
            // character that is no digit and becomes a punct, and `1` is also one character long
            // but falls through to the literal branch with `0x2` and `"x"`.
            if (word)
                stream.push(TokenTree::input_ident(text, Span::input(i)));
            else if (text.size() == 1 && !std::isdigit(static_cast<unsigned char>(text[0])))
                stream.push(TokenTree::input_punct(text[0], Spacing::Alone, Span::input(i)));
            else
                stream.push(TokenTree::input_literal(text, Span::input(i)));
        }
    }
};

// One input and what the selector parser must make of it. A row with an error is compared by
// message and span alone, so its `std::nullopt, 0` merely fills the fields up to the error.
struct SelectorCase {
    const char* name;
    std::vector<std::string> input;
    std::optional<FormatDescriptionVersion> version;
    // Counts the tokens the cursor has moved past. It is 4 for `version = 1 ,`, comma included,
    // and 0 without a selector, because the first token must then be left for whoever reads the
    // description.
    std::size_t consumed;
    // Empty means that the parse must succeed; the test chooses its branch by this field.
    std::string error = {};
    // Rows that run out of input, such as `version =`, have no token to point at and leave this
    // out, which makes the mixed site the expected span.
    Span span = Span::mixed_site();
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in its
// messages instead of a dump of the struct's bytes.
void PrintTo(const SelectorCase& c, std::ostream* os) { *os << c.name; }

class Selector : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(Selector, ReadsTheVersionOrFails) {
    const SelectorCase& c = GetParam();
    const Tokens tokens(c.input);
    // The cursor reads from the stream inside `tokens`, which is a named local so that it outlives
    // this cursor and the second one further down.
    Cursor cursor(tokens.stream);
    Result<std::optional<FormatDescriptionVersion>> selected = parse_format_description_version(cursor);
    if (!c.error.empty()) {
        // Must be an ASSERT: reading `error()` below makes sense only once the result is known to
        // hold one.
        ASSERT_FALSE(selected);
        EXPECT_EQ(selected.error().message(), c.error);
        // Both ends are compared with the same span, since a selector error covers a single token
        // and not a stretch of them.
        EXPECT_EQ(selected.error().span_start(), c.span);
        EXPECT_EQ(selected.error().span_end(), c.span);
        return;
    }
    ASSERT_TRUE(selected) << selected.error().message();
    // This compares two optionals, so a missing selector has to come back as an empty optional
    // inside a successful result. It is neither an error nor a silent `v1` at this level.
    EXPECT_EQ(*selected, c.version);
    std::size_t consumed = 0;
    // The position is measured from outside: a fresh cursor walks from the front until it peeks at
    // the same token as the parser's cursor. For `version = 2 , "x"` it takes four steps and stops
    // at the string.
    for (Cursor rest(tokens.stream); rest.peek() != cursor.peek(); rest.next()) ++consumed;
    EXPECT_EQ(consumed, c.consumed);
}

// The table below copies these three values. Objects at namespace scope in one source file are
// initialised from top to bottom, so they have to stay above it.
const auto v1 = FormatDescriptionVersion::v1();
const auto v2 = FormatDescriptionVersion::v2();
const auto v3 = FormatDescriptionVersion::v3();

// clang-format off
const SelectorCase selectors[] = {
    {"NoSelector", {"\"[year]\""}, std::nullopt, 0},
    {"OtherIdentifierIsNoSelector", {"ver", "=", "2", ",", "\"x\""}, std::nullopt, 0},
    {"One", {"version", "=", "1", ",", "\"x\""}, v1, 4},
    {"Two", {"version", "=", "2", ",", "\"x\""}, v2, 4},
    {"Three", {"version", "=", "3", ",", "\"x\""}, v3, 4},
    {"EmptyInput", {}, std::nullopt, 0, "expected string literal"},
    {"VersionAlone", {"version"}, std::nullopt, 0, "expected `=`"},
    {"NoEquals", {"version", "2", ","}, std::nullopt, 0, "expected `=`", Span::input(1)},
    {"NothingAfterEquals", {"version", "="}, std::nullopt, 0, "expected 1, 2, or 3"},
    {"IdentifierAfterEquals", {"version", "=", "three", ","}, std::nullopt, 0, "expected 1, 2, or 3", Span::input(2)},
    {"PunctAfterEquals", {"version", "=", ",", "\"x\""}, std::nullopt, 0, "expected 1, 2, or 3", Span::input(2)},
    {"Four", {"version", "=", "4", ","}, std::nullopt, 0, "invalid format description version", Span::input(2)},
    {"Zero", {"version", "=", "0", ","}, std::nullopt, 0, "invalid format description version", Span::input(2)},
    {"Suffixed", {"version", "=", "2u8", ","}, std::nullopt, 0, "invalid format description version", Span::input(2)},
    {"Hexadecimal", {"version", "=", "0x2", ","}, std::nullopt, 0, "invalid format description version", Span::input(2)},
    {"StringVersion", {"version", "=", "\"2\"", ","}, std::nullopt, 0, "invalid format description version", Span::input(2)},
    {"NoComma", {"version", "=", "2", "\"x\""}, std::nullopt, 0, "unexpected token: \"x\"", Span::input(3)},
    {"NothingAfterNumber", {"version", "=", "2"}, std::nullopt, 0, "unexpected end of input"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Versions, Selector, ::testing::ValuesIn(selectors),
                         [](const ::testing::TestParamInfo<SelectorCase>& info) {
                             // The row's name becomes part of the test's name, so names in the
                             // table must be unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

namespace pub = format_description::public_;

// Skips the parser: the item is built by hand and goes straight to the expansion, so these tests
// pin down the frame around the items and not how a description is read.
std::string expanded(pub::OwnedFormatItemInner item, FormatDescriptionVersion version) {
    return print(expand_format_description(pub::OwnedFormatItem{std::move(item), version}));
}

const pub::OwnedFormatItemInner hour = pub::component(pub::variant("Hour24"));
// The text that `hour` expands to in a v1 or v2 slice. The two must be changed together.
const char* const hour_item = "BorrowedFormatItem::Component { 0: Component::Hour24(Hour24::default()) }";

TEST(Frame, V1CompoundIsWrittenElementByElement) {
    // The outermost compound leaves no wrapper of its own in v1. Its elements stand directly in
    // the slice, with a comma after the last one as well.
    EXPECT_EQ(expanded(pub::compound({hour, pub::text(":")}), v1),
              std::string("const { use ::kairo::format_description::{*, modifier::*}; &[") + hour_item +
                  ", BorrowedFormatItem::StringLiteral(\":\"),] as StaticFormatDescription }");
}

TEST(Frame, V2SingleItemHasNoComma) {
    // An item that is not a compound becomes the sole element of the slice and ends in `]`, where
    // a compound would end in `,]`.
    EXPECT_EQ(expanded(hour, v2), std::string("const { use ::kairo::format_description::{*, modifier::*}; &[") +
                                      hour_item + "] as StaticFormatDescription }");
}

TEST(Frame, V1EmptyDescriptionIsAnEmptySlice) {
    EXPECT_EQ(expanded(pub::compound({}), v1),
              "const { use ::kairo::format_description::{*, modifier::*}; &[] as StaticFormatDescription }");
}

TEST(Frame, V3IsMadeOpaque) {
    // In v3 the compound keeps its wrapper even when it is empty, and the result is turned into
    // the opaque type by a call instead of the `as StaticFormatDescription` cast.
    EXPECT_EQ(expanded(pub::compound({}), v3),
              "const { use ::kairo::format_description::__private::*; use ::kairo::format_description::modifier::*; "
              "FormatDescriptionV3Inner::BorrowedCompound(const { &[] }).into_opaque() }");
    // A single v3 item is not put into a slice; the frame goes directly around it.
    EXPECT_EQ(expanded(pub::text("x"), v3),
              "const { use ::kairo::format_description::__private::*; use ::kairo::format_description::modifier::*; "
              "FormatDescriptionV3Inner::BorrowedLiteral(\"x\").into_opaque() }");
}

// From the source text of the invocation to its output, as the compiler
// would run it.

using test::Accepted;
using test::Rejected;

// Shared by v1 and v2, and cut off right after the opening bracket: a test appends its elements
// and then `] as StaticFormatDescription }`.
constexpr const char* v1_frame = "const { use ::kairo::format_description::{*, modifier::*}; &[";

// Each level opens two brackets, one for the component and one for its nested description, so
// `nested(1)` is `version = 2, "[optional [x]]"`. The closing loop must run equally often, or the
// error would be an unclosed bracket instead of the depth.
std::string nested(int depth) {
    std::string text = "version = 2, \"";
    for (int i = 0; i < depth; ++i) text += "[optional [";
    text += "x";
    for (int i = 0; i < depth; ++i) text += "]]";
    return text + "\"";
}

TEST(Driver, ExpandsEachVersion) {
    // Expected both without a selector and with `version = 1`, which makes v1 the default of the
    // macro.
    const std::string year_month =
        std::string(v1_frame) +
        "BorrowedFormatItem::Component { 0: Component::CalendarYearFullStandardRange("
        "CalendarYearFullStandardRange::default()) }, BorrowedFormatItem::StringLiteral(\"-\"), "
        "BorrowedFormatItem::Component { 0: Component::MonthNumerical(MonthNumerical::default()) },] as "
        "StaticFormatDescription }";
    // Also expected for the raw string `r#"..."#`: the way the literal is quoted must not show in
    // the output.
    const std::string v3_year_month =
        "const { use ::kairo::format_description::__private::*; use ::kairo::format_description::modifier::*; "
        "FormatDescriptionV3Inner::BorrowedCompound(const { &[FormatDescriptionV3Inner::CalendarYearFullStandardRange("
        "CalendarYearFullStandardRange::default()), FormatDescriptionV3Inner::BorrowedLiteral(\"-\"), "
        "FormatDescriptionV3Inner::MonthNumerical(MonthNumerical::default()),] }).into_opaque() }";
    // Without a selector `[[` is an escaped bracket, so `[[x` is the plain text `[x`. It joins up
    // into one literal, hence a single element with no comma after it.
    const std::string single =
        std::string(v1_frame) + "BorrowedFormatItem::StringLiteral(\"[x\")] as StaticFormatDescription }";
    // A byte string may hold bytes that are not UTF-8, so its text is emitted as `Literal(b"...")`
    // and not as `StringLiteral`.
    const std::string bytes =
        std::string(v1_frame) + "BorrowedFormatItem::Literal(b\"\\xffx\")] as StaticFormatDescription }";
    const std::string empty = std::string(v1_frame) + "] as StaticFormatDescription }";
    const Accepted cases[] = {
        {"\"[year]-[month]\"", year_month.c_str()},
        {"version = 1, \"[year]-[month]\"", year_month.c_str()},
        {"version = 3, \"[year]-[month]\"", v3_year_month.c_str()},
        {"version = 3, r#\"[year]-[month]\"#", v3_year_month.c_str()},
        {"\"[[x\"", single.c_str()},
        {"version = 2, b\"\\xffx\"", bytes.c_str()},
        {"\"\"", empty.c_str()},
    };
    for (const Accepted& c : cases) expect_accepted("format_description", c);
}

TEST(Driver, ReportsTheFirstError) {
    // Kept in a local because its row passes pointers into this text. The row's last pointer skips
    // the 13 characters of `version = 2, ` and so starts at the quote, which makes the whole
    // literal the expected place of the error.
    const std::string too_deep = nested(65);
    // A row holds the macro's input, the message and the source text the error is placed on. When
    // the input ends too early there is no token to blame, and the whole invocation is expected.
    // `ver` alone is refused for not being a string, but in `ver = 2, "x"` the leftover `=` is
    // reported first.
    const Rejected cases[] = {
        {"", "expected string literal", "format_description!()"},
        {"ver", "expected string literal", "ver"},
        {"ver = 2, \"x\"", "unexpected token: =", "="},
        {"version 2, \"x\"", "expected `=`", "2"},
        {"version = 2 \"x\"", "unexpected token: \"x\"", "\"x\""},
        {"version = 2,", "expected string literal", "format_description!(version = 2,)"},
        {"\"[hour]\", \"[minute]\"", "unexpected token: ,", ","},
        {"version = 3, b\"[hour]\"", "byte strings are not permitted", "b\"[hour]\""},
        {"version = 3, br\"[hour]\"", "byte strings are not permitted", "br\"[hour]\""},
        {"1", "expected string literal", "1"},
        // Inside the description: always the whole literal.
        {"\"[foo][\"", "invalid component", "\"[foo][\""},
        {"version = 3, \"[year range:standard][hour\"",
         "the 'range' modifier is not valid when the `large-dates` "
         "feature is not enabled",
         "\"[year range:standard][hour\""},
        {"version = 3, \"[month repr:long padding:space]\"", "the 'padding' modifier is not valid for long month",
         "\"[month repr:long padding:space]\""},
        {"\"[hour\"", "unclosed bracket", "\"[hour\""},
        {"version = 2, r\"[hour]\\n\"", "invalid escape sequence", "r\"[hour]\\n\""},
        {too_deep.c_str(), "format description is nested too deeply", too_deep.c_str() + 13},
    };
    for (const Rejected& c : cases) expect_rejected("format_description", c);
}

// v1 reads `[[` inside a nested description as an escaped bracket, and the
// text after it as what it is.
TEST(Driver, V1DoubleBracketInsideANestedDescription) {
    // Has no comma in front, because the rows with several elements bring their own trailing one
    // while those with a single element must not have it.
    const std::string end = "] as StaticFormatDescription }";
    // Stops inside the open string, so that a row can add the nested text and close it with `")
    // }`.
    const std::string optional = "BorrowedFormatItem::Optional { 0: &BorrowedFormatItem::StringLiteral(\"";
    // This local string hides the item called `hour` at namespace scope.
    const std::string hour = "BorrowedFormatItem::Component { 0: Component::Hour24(Hour24::default()) }";
    const std::string bracket = optional + "[\") }";
    // In `[optional [[[]] x` the first bracket opens the component, the next one the nested
    // description, and the following `[[` is the escaped bracket. Then `]]` closes both levels and
    // ` x` is outer text. In `[optional [[day]]]` no pair remains after the nested description has
    // opened, so `[day]` is read as a component.
    const std::string cases[][2] = {
        {"\"[optional [[[]] x\"", bracket + ", BorrowedFormatItem::StringLiteral(\" x\"),"},
        {"\"[optional [[[]] [hour]\"", bracket + ", BorrowedFormatItem::StringLiteral(\" \"), " + hour + ","},
        {"\"[optional [a[[b]] c\"", optional + "a[b\") }, BorrowedFormatItem::StringLiteral(\" c\"),"},
        {"\"[optional [[[]]\"", bracket},
        {"\"[optional [[[]][hour]\"", bracket + ", " + hour + ","},
        {"\"[optional [[day]]]\"",
         "BorrowedFormatItem::Optional { 0: &BorrowedFormatItem::Component { 0: Component::Day(Day::default()) } }"},
    };
    for (const auto& [input, items] : cases) {
        const std::string printed = v1_frame + items + end;
        expect_accepted("format_description", Accepted{input.c_str(), printed.c_str()});
    }
}

// The first fault in the text is reported, wherever the parser meets it.
TEST(Driver, ReportsAFailureInsideANestedDescriptionAndALexerErrorAtALookAhead) {
    // The last two rows use raw strings, so the backslash reaches the description parser as
    // written and the escape is refused there, not while the literal is read. In both, the faulty
    // escape wins over whatever else could be said about the component.
    const Rejected cases[] = {
        {"version = 2, \"[optional [[day padding]]]\"", "modifier must be of the form `key:value`",
         "\"[optional [[day padding]]]\""},
        {"\"[optional [[]]]\"", "expected component name", "\"[optional [[]]]\""},
        {"b\"[optional [\\xff]]\"", "components must be valid UTF-8", "b\"[optional [\\xff]]\""},
        {"version = 2, r\"[hour \\a]\"", "invalid escape sequence", "r\"[hour \\a]\""},
        {"version = 2, r\"[\\a]\"", "invalid escape sequence", "r\"[\\a]\""},
    };
    for (const Rejected& c : cases) expect_rejected("format_description", c);
}

// After a backslash at the end of a line only space, tab and line ends are
// skipped; a no-break space stays literal text, or part of a name.
TEST(Driver, StringContinuationKeepsOtherWhitespace) {
    const std::string printed = std::string(v1_frame) +
                                "BorrowedFormatItem::Component { 0: Component::Hour24(Hour24::default()) }, "
                                "BorrowedFormatItem::StringLiteral(\"\\u{a0}:\"),] as StaticFormatDescription }";
    expect_accepted("format_description", Accepted{"\"[hour]\\\n \t\u00A0:\"", printed.c_str()});
    // Here the no-break space comes before the closing bracket and becomes part of the name, which
    // is then no longer `hour`.
    expect_rejected("format_description",
                    Rejected{"\"[hour\\\n\u00A0]\"", "invalid component", "\"[hour\\\n\u00A0]\""});
}

TEST(Driver, NestingUpToTheBoundIsAccepted) {
    // Together with the 65 levels refused above, this fixes the bound from both sides.
    const std::string deepest = nested(64);
    const test::Invocation::Outcome outcome = test::Invocation("format_description", deepest).expand();
    EXPECT_EQ(outcome.message, "");
    // The full output of 64 levels would be unwieldy to spell out, so finding the innermost text
    // is taken as proof that the parser got to the bottom.
    EXPECT_NE(outcome.printed.find("BorrowedFormatItem::StringLiteral(\"x\")"), std::string::npos);
}

}  // namespace
}  // namespace kairo
