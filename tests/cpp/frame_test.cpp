// The frame every literal macro shares, and the registration table.
#include "kairo/lib.h"

#include <gtest/gtest.h>

#include "literal_support.h"
#include "support.h"

namespace kairo {
namespace {

using test::lex_input;
using test::print;

TEST(LiteralFrame, RejectsTheFirstLeftoverToken) {
    const testing::Rejected cases[] = {
        {"2024-01-01,", "unexpected token: ,", ","},
        {"2024-01-01 12 13", "unexpected token: 12", "12"},
        {"(2024-01-01)", "unexpected token: (2024-01-01)", "(2024-01-01)"},
        {"", "unexpected end of input", "date!()"},
    };
    for (const testing::Rejected& c : cases) testing::expect_rejected("date", c);
}

TEST(LiteralFrame, WrapsTheValueInAConstBlock) {
    const test::Lexed lexed = lex_input("2024-02-29");
    const Expansion expansion = entry::date(lexed.tokens());
    EXPECT_EQ(print(expansion.tokens), "const { unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 60,) } }");
    EXPECT_EQ(expansion.tokens[0].span(), Span::mixed_site());
}

TEST(Registration, SevenMacrosInTheirOrder) {
    const char* names[] = {"date", "datetime", "utc_datetime", "offset", "time", "timestamp", "format_description"};
    ASSERT_EQ(macros.size(), std::size(names));
    for (std::size_t i = 0; i < macros.size(); ++i) {
        EXPECT_EQ(macros[i].name, names[i]);
        EXPECT_EQ(find_macro(names[i]), &macros[i]);
    }
    EXPECT_EQ(find_macro("Date"), nullptr);
}

}  // namespace
}  // namespace kairo
