// Versions, positions inside a description, and how a description error
// becomes a macro error.
#include "kairo/format_description/location.h"

#include <gtest/gtest.h>

#include <optional>

#include "kairo/format_description/version.h"

namespace kairo::format_description {
namespace {

const kairo::Span literal_span = kairo::Span::input(4);

TEST(FormatDescriptionVersion, OrderAndPredicates) {
    const FormatDescriptionVersion v1 = FormatDescriptionVersion::v1();
    const FormatDescriptionVersion v2 = FormatDescriptionVersion::v2();
    const FormatDescriptionVersion v3 = FormatDescriptionVersion::v3();
    EXPECT_LT(v1, v2);
    EXPECT_LT(v2, v3);
    const struct {
        FormatDescriptionVersion version;
        bool is_v1, at_least_v2, at_most_v2, at_least_v3;
    } cases[] = {{v1, true, false, true, false}, {v2, false, true, true, false}, {v3, false, true, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.version.is_v1(), c.is_v1);
        EXPECT_EQ(c.version.is_at_least_v2(), c.at_least_v2);
        EXPECT_EQ(c.version.is_at_most_v2(), c.at_most_v2);
        EXPECT_EQ(c.version.is_at_least_v3(), c.at_least_v3);
    }
}

TEST(Location, ErrorsBecomeCustomMacroErrorsAtTheLiteral) {
    const Location at{literal_span, 7};
    const kairo::Error error = at.to({literal_span, 8}).error("invalid escape sequence");
    EXPECT_EQ(error.kind(), kairo::Error::Kind::Custom);
    EXPECT_EQ(error.message(), "invalid escape sequence");
    EXPECT_EQ(error.span_start(), literal_span);
    EXPECT_EQ(error.span_end(), literal_span);

    const kairo::Error unwritten = Range::dummy().error("missing required modifier");
    EXPECT_EQ(unwritten.span_start(), kairo::Span::call_site());
    EXPECT_EQ(unwritten.span_end(), kairo::Span::call_site());
    EXPECT_EQ(Location::dummy().byte, 4294967295u);
}

TEST(Range, ShrinksToEitherEnd) {
    const Range span{{literal_span, 3}, {literal_span, 9}};
    EXPECT_EQ(span.shrink_to_start().start.byte, 3u);
    EXPECT_EQ(span.shrink_to_start().end.byte, 3u);
    EXPECT_EQ(span.shrink_to_end().start.byte, 9u);
    EXPECT_EQ(span.shrink_to_end().end.byte, 9u);
    const Range one_byte{{literal_span, 5}, {literal_span, 5}};
    EXPECT_EQ(one_byte.shrink_to_start().end.byte, 5u);
    EXPECT_EQ(one_byte.shrink_to_end().start.byte, 5u);
}

// A modifier that was not written is a default-made field; errors about it
// must point at the call site, not into the literal.
TEST(Spanned, DefaultMadeValueIsAbsentAtTheDummySpan) {
    const Spanned<std::optional<int>> unwritten{};
    EXPECT_FALSE(unwritten.value);
    EXPECT_EQ(unwritten.span.start.byte, Location::dummy().byte);
    EXPECT_EQ(unwritten.span.end.byte, Location::dummy().byte);
    const kairo::Error error = unwritten.span.error("missing required modifier");
    EXPECT_EQ(error.span_start(), kairo::Span::call_site());
    EXPECT_EQ(error.span_end(), kairo::Span::call_site());
}

}  // namespace
}  // namespace kairo::format_description
