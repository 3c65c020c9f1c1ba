// Which bytes of a description each error is about: the part kairo-expand
// underlines, while the compiler's output stays at the whole literal.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kairo/format_description/ast.h"
#include "kairo/format_description/location.h"
#include "kairo/format_description/parse.h"

namespace kairo::format_description {
namespace {

using ast::max_nesting_level;

// The span handed to the parser for the whole literal. It is neither the call site nor the mixed
// site, so an error that lost it and fell back to one of those would be noticed.
const kairo::Span literal_span = kairo::Span::input(2);

// One faulty description with the message and the bytes to blame. The covered text and its offset
// are both needed, since the same text may occur twice: in `[optional format:true format:true
// [x]]` the error is about the `format` at 22, not the one at 10.
struct Case {
    FormatDescriptionVersion version;
    std::string_view description;
    std::string_view message;
    // The bytes the error is about, as the text they cover.
    std::string_view about;
    // Counted from 0 in the description itself, without the quotes of the literal.
    std::size_t first;
};

constexpr FormatDescriptionVersion v1 = FormatDescriptionVersion::v1();
constexpr FormatDescriptionVersion v2 = FormatDescriptionVersion::v2();
constexpr FormatDescriptionVersion v3 = FormatDescriptionVersion::v3();

TEST(ErrorBytes, EachErrorIsAboutThePartAtFault) {
    const Case cases[] = {
        {v1, "[hour]:[minut]", "invalid component", "minut", 8},
        {v2, "[hour padding:zerro]", "invalid modifier value", "zerro", 14},
        {v3, "[year repr:full bogus:1]", "invalid modifier key", "bogus", 16},
        {v1, "[day padding:zero padding:none", "unclosed bracket", "[", 0},
        {v2, "ab[optional [[day]]", "unclosed bracket", "[", 2},
        {v3, "[optional [x]", "unclosed bracket", "[", 0},
        {v1, "[ ]", "expected component name", " ", 1},
        {v2, "x[]", "expected component name", "[", 1},
        {v1, "[day padding]", "modifier must be of the form `key:value`", "padding", 5},
        {v2, "[day :none]", "expected modifier key", ":", 5},
        {v3, "[day padding:]", "expected modifier value", ":", 12},
        {v2, "ab\\", "unexpected end of input", "\\", 2},
        {v3, "a\\x", "invalid escape sequence", "\\x", 1},
        {v3, "[first]", "the `first` component requires at least one nested format description", "[first]", 0},
        {v2, "[optional[x]]", "missing leading whitespace before nested format description", "[", 9},
        {v1, "[day [x]]", "this component does not support nested format descriptions", "[x]", 5},
        {v2, "[optional [a] [b]]", "the `optional` component only allows a single nested format description", "[b]",
         14},
        {v3, "[optional format:maybe [x]]", "invalid modifier value", "maybe", 17},
        {v2, "[optional format:false [x]]", "v1 and v2 format descriptions must format optional items", "false", 17},
        {v3, "[optional foo:bar [x]]", "invalid modifier key", "foo", 10},
        {v3, "[optional format:true format:true [x]]", "duplicate modifier key", "format", 22},
        {v1, "[ignore]", "missing required modifier", "ignore", 1},
        {v2, "[ignore count:0]", "invalid modifier value", "0", 14},
        {v3, "[month repr:numerical case_sensitive:true]",
         "the 'case_sensitive' modifier is not valid for numerical month", "case_sensitive:true", 22},
        {v3, "[year range:standard]", "the 'range' modifier is not valid when the `large-dates` feature is not enabled",
         "range:standard", 6},
    };
    for (const Case& c : cases) {
        // Adds the description to each failure message, as all rows run within one test.
        SCOPED_TRACE(c.description);
        const Result<public_::OwnedFormatItem> parsed = parse_with_version(c.version, c.description, literal_span);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error().message(), c.message);
        // However narrow the bytes are, both ends of the compiler's span must stay at the literal;
        // the bytes travel beside the span and do not replace it.
        EXPECT_EQ(parsed.error().span_start(), literal_span);
        EXPECT_EQ(parsed.error().span_end(), literal_span);
        const std::optional<kairo::DescriptionBytes> bytes = parsed.error().description_bytes();
        // The optional is dereferenced below, so an error without bytes has to end the test here.
        ASSERT_TRUE(bytes);
        // `last` is the final byte itself and not one past it, hence the `+ 1`. For `minut` in
        // `[hour]:[minut]` the bytes are 8 to 12, which gives a length of 5.
        EXPECT_EQ(c.description.substr(bytes->first, bytes->last + 1 - bytes->first), c.about);
        EXPECT_EQ(bytes->first, c.first);
    }
}

// The bracket that opens one level too many.
TEST(ErrorBytes, NestingTooDeepIsAboutTheBracketPastTheLimit) {
    std::string description;
    // Runs `max_nesting_level + 2` times, one repetition more than is needed to pass the limit, so
    // the offending bracket is not simply the last byte of the text. Nothing is closed, so the
    // depth must be reported before the missing brackets.
    for (std::uint32_t level = 0; level <= max_nesting_level + 1; ++level) description += "[optional [";
    const Result<public_::OwnedFormatItem> parsed =
        parse_with_version(FormatDescriptionVersion::v2(), description, literal_span);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message(), "format description is nested too deeply");
    const std::optional<kairo::DescriptionBytes> bytes = parsed.error().description_bytes();
    ASSERT_TRUE(bytes);
    // The last byte of repetition number `max_nesting_level + 1`. The repeated text has 11 bytes
    // and ends in the bracket that opens the nested description, so with a limit of 1 this would
    // be 2 * 11 - 1 = 21.
    const std::size_t bracket = (max_nesting_level + 1) * std::string_view("[optional [").size() - 1;
    EXPECT_EQ(bytes->first, bracket);
    // Equal to the first byte, because the range includes its end and covers one bracket.
    EXPECT_EQ(bytes->last, bracket);
}

// A modifier that was never written has no bytes: the whole literal stays
// underlined.
TEST(ErrorBytes, AnErrorAtTheDummySpanHasNone) {
    // Made directly from the dummy range, without a parse. The error then has no literal to refer
    // to either, so its span is the call site.
    const kairo::Error unwritten = Range::dummy().error(Message::missing_required_modifier);
    EXPECT_FALSE(unwritten.description_bytes());
    EXPECT_EQ(unwritten.span_start(), kairo::Span::call_site());
}

}  // namespace
}  // namespace kairo::format_description
