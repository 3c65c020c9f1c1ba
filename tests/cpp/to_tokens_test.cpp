// The emission primitives and the conventions every emitter relies on.
#include "kairo/base/to_tokens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support.h"

namespace kairo {
namespace {

using test::print;

// A negative number is one literal tree that carries its own sign, not a minus followed by a
// literal.
TEST(IntoTokenTree, NumbersAreUnsuffixedLiteralsAtTheCallSite) {
    const TokenTree trees[] = {into_token_tree(std::int8_t{-25}),    into_token_tree(std::uint8_t{255}),
                               into_token_tree(std::uint16_t{0}),    into_token_tree(std::uint32_t{999999999}),
                               into_token_tree(std::int32_t{-9999}), into_token_tree(std::int64_t{-377705116800})};
    // Values pair with the trees by index and are widened to 64 bits for one comparison. The loop
    // runs over the trees, so a new tree needs its value here too.
    const std::int64_t values[] = {-25, 255, 0, 999999999, -9999, -377705116800};
    for (std::size_t i = 0; i < std::size(trees); ++i) {
        EXPECT_EQ(trees[i].literal_kind(), LiteralKind::Integer);
        EXPECT_EQ(trees[i].integer(), values[i]);
        EXPECT_EQ(trees[i].span(), Span::call_site());
    }
}

// Rust's token model has no boolean literal: true and false are identifiers. Their span differs
// from that of numbers, which take the call site.
TEST(IntoTokenTree, BooleansAreMixedSiteIdentifiers) {
    const TokenTree no = into_token_tree(false);
    EXPECT_TRUE(no.is_ident());
    EXPECT_EQ(no.text(), "false");
    EXPECT_EQ(no.span(), Span::mixed_site());
    EXPECT_EQ(into_token_tree(true).text(), "true");
}

TEST(IntoTokenTree, TextBecomesAnEscapedStringLiteral) {
    const TokenTree text = into_token_tree(std::string_view("a\"b\\c\nd"));
    EXPECT_EQ(text.literal_kind(), LiteralKind::String);
    EXPECT_EQ(text.value(), "a\"b\\c\nd");
    // The value stays raw and escaping appears only in print: the seven characters become ten,
    // plus the two quotes.
    EXPECT_EQ(print(into_token_stream(std::string_view("a\"b\\c\nd"))), R"("a\"b\\c\nd")");
}

// The conversion must return a single tree, so the whole unsafe expression is wrapped in a brace
// group.
TEST(IntoTokenTree, NonZeroCountIsOneBraceGroup) {
    const TokenTree count = into_token_tree(NonZeroU16{1});
    ASSERT_TRUE(count.is_group());
    EXPECT_EQ(count.delimiter(), Delimiter::Brace);
    EXPECT_EQ(print(into_token_stream(NonZeroU16{1})), "{ unsafe { ::core::num::NonZero::<u16>::new_unchecked(1) } }");
}

TEST(Emission, PathsAreAbsoluteWithJointThenAloneColons) {
    TokenStream stream;
    append_path(stream, {"kairo", "Date"});
    // Two colons and a name for each of the two segments make six trees. The first colon is Joint
    // so that the pair reads as one `::`.
    ASSERT_EQ(stream.size(), 6u);
    EXPECT_EQ(stream[0].spacing(), Spacing::Joint);
    EXPECT_EQ(stream[1].spacing(), Spacing::Alone);
    EXPECT_EQ(stream[2].text(), "kairo");
    EXPECT_EQ(stream[2].span(), Span::mixed_site());
    EXPECT_EQ(print(stream), "::kairo::Date");
}

// The comma after 2024 comes from the caller's arguments; the call wrapper adds none. The `unsafe`
// keyword and the brace group after it carry different spans.
TEST(Emission, UncheckedCallWrapsThePathAndArgumentsInUnsafe) {
    TokenStream arguments;
    append_to(arguments, std::int32_t{2024});
    append_punct(arguments, ',');
    TokenStream stream;
    append_unchecked_call(stream, {"kairo", "Date", "f"}, std::move(arguments));
    EXPECT_EQ(print(stream), "unsafe { ::kairo::Date::f(2024,) }");
    EXPECT_EQ(stream[0].span(), Span::mixed_site());
    EXPECT_EQ(stream[1].span(), Span::call_site());
}

// Appending a stream splices its trees in without a group around them, so no delimiters appear
// between 1, 2 and x.
TEST(Emission, AStreamAppendsAllItsTreesInOrder) {
    TokenStream stream = into_token_stream(std::uint8_t{1});
    append_to(stream, into_token_stream(std::uint8_t{2}));
    append_to(stream, ident("x"));
    EXPECT_EQ(print(stream), "1 2 x");
}

}  // namespace
}  // namespace kairo
