// How an error at a position inside a description becomes a macro error.
#include "kairo/format_description/location.h"

#include <gtest/gtest.h>

#include <optional>

namespace kairo::format_description {
namespace {

const kairo::Span literal_span = kairo::Span::input(4);

TEST(Location, ErrorsBecomeCustomMacroErrorsAtTheLiteral) {
    const Location at{literal_span, 7};
    const kairo::Error error = at.to({literal_span, 8}).error(Message::invalid_escape_sequence);
    EXPECT_EQ(error.kind(), kairo::Error::Kind::Custom);
    EXPECT_EQ(error.message(), "invalid escape sequence");
    EXPECT_EQ(error.span_start(), literal_span);
    EXPECT_EQ(error.span_end(), literal_span);

    const kairo::Error unwritten = Range::dummy().error(Message::missing_required_modifier);
    EXPECT_EQ(unwritten.span_start(), kairo::Span::call_site());
    EXPECT_EQ(unwritten.span_end(), kairo::Span::call_site());
    EXPECT_EQ(Location::dummy().byte, 4294967295u);
}

// A modifier that was not written is a default-made field; errors about it
// must point at the call site, not into the literal.
TEST(Spanned, DefaultMadeValueIsAbsentAtTheDummySpan) {
    const Spanned<std::optional<int>> unwritten{};
    EXPECT_FALSE(unwritten.value);
    EXPECT_EQ(unwritten.range.start.byte, Location::dummy().byte);
    EXPECT_EQ(unwritten.range.end.byte, Location::dummy().byte);
    const kairo::Error error = unwritten.range.error(Message::missing_required_modifier);
    EXPECT_EQ(error.span_start(), kairo::Span::call_site());
    EXPECT_EQ(error.span_end(), kairo::Span::call_site());
}

}  // namespace
}  // namespace kairo::format_description
