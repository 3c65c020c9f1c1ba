// The token model's contract with its callers: a tree appended from the
// stream it joins, and payloads asked of trees that do not have them.
#include "kairo/base/token.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace kairo {
namespace {

// The tree is copied before the stream grows, so a tree of the stream itself
// can be appended even when its block moves.
TEST(TokenStream, AppendsACopyOfItsOwnTreeWhileItGrows) {
    TokenStream stream;
    for (int i = 0; i < 8; ++i) stream.push(TokenTree::string("tree " + std::to_string(i)));
    stream.push(stream[0]);
    for (std::size_t i = 0; i < 64; ++i) stream.push(stream[i]);
    ASSERT_EQ(stream.size(), 73u);
    EXPECT_EQ(stream[8].value(), "tree 0");
    EXPECT_EQ(stream[72].value(), stream[63].value());
    EXPECT_EQ(stream[0].value(), "tree 0");
}

#ifndef NDEBUG
struct WrongPayloadCase {
    const char* what;
    void (*ask)();
    const char* message;
};

void PrintTo(const WrongPayloadCase& c, std::ostream* os) { *os << c.what; }

class WrongPayloadDeathTest : public ::testing::TestWithParam<WrongPayloadCase> {};

TEST_P(WrongPayloadDeathTest, StopsTheCaller) { EXPECT_DEATH(GetParam().ask(), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(
    Accessors, WrongPayloadDeathTest,
    ::testing::Values(
        WrongPayloadCase{"text of a punct", [] { static_cast<void>(TokenTree::punct(',', Spacing::Alone).text()); },
                         "text\\(\\) of a punct"},
        WrongPayloadCase{"text of a built string", [] { static_cast<void>(TokenTree::string("s").text()); },
                         "text\\(\\) of a punct, or of a literal or group the library built"},
        WrongPayloadCase{"value of an input literal",
                         [] { static_cast<void>(TokenTree::input_literal("\"s\"", Span::input(0)).value()); },
                         "value\\(\\) of a tree that is not a string the library built"},
        WrongPayloadCase{"integer of an input literal",
                         [] { static_cast<void>(TokenTree::input_literal("1", Span::input(0)).integer()); },
                         "integer\\(\\) of a tree that is not an integer the library built"},
        WrongPayloadCase{
            "stream of an input group",
            [] { static_cast<void>(TokenTree::input_group(Delimiter::Parenthesis, "(1)", Span::input(0)).stream()); },
            "stream\\(\\) of a tree that is not a group the library built"}));
#endif

}  // namespace
}  // namespace kairo
