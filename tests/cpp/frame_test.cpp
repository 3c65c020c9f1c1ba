// The frame every literal macro shares, and the registration table.
#include "kairo/entry/lib.h"

#include <gtest/gtest.h>

#include "kairo/entry/wire.h"
#include "literal_support.h"
#include "support.h"

namespace kairo {
namespace {

using test::lex_input;
using test::print;

TEST(LiteralFrame, RejectsTheFirstLeftoverToken) {
    // Only the first leftover is named: `12 13` reports `12`, and a parenthesized group counts as
    // one token, reported whole. Empty input has no token to point at, so the error covers the
    // entire call, `date!()`.
    const test::Rejected cases[] = {
        {"2024-01-01,", "unexpected token: ,", ","},
        {"2024-01-01 12 13", "unexpected token: 12", "12"},
        {"(2024-01-01)", "unexpected token: (2024-01-01)", "(2024-01-01)"},
        {"", "unexpected end of input", "date!()"},
    };
    for (const test::Rejected& c : cases) test::expect_rejected("date", c);
}

TEST(LiteralFrame, WrapsTheValueInAConstBlock) {
    const test::Lexed lexed = lex_input("2024-02-29");
    const Expansion expansion = entry::date(lexed.tokens());
    ASSERT_TRUE(expansion);
    // The date becomes year and day of year: 31 days of January plus 29 of February give 60.
    EXPECT_EQ(print(*expansion), "const { unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 60,) } }");
    EXPECT_EQ((*expansion)[0].span(), Span::mixed_site());
}

// The bridge names a macro by its index in the table, as wire.h numbers it.
TEST(Registration, EachMacroSitsAtItsWireIndex) {
    const struct {
        int index;
        const char* name;
    } wire[] = {
        {KAIRO_WIRE_MACRO_DATE, "date"},
        {KAIRO_WIRE_MACRO_DATETIME, "datetime"},
        {KAIRO_WIRE_MACRO_UTC_DATETIME, "utc_datetime"},
        {KAIRO_WIRE_MACRO_OFFSET, "offset"},
        {KAIRO_WIRE_MACRO_TIME, "time"},
        {KAIRO_WIRE_MACRO_TIMESTAMP, "timestamp"},
        {KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, "format_description"},
    };
    // Stops here on a mismatch, so a macro added to the table without a row above fails the test.
    ASSERT_EQ(macros.size(), std::size(wire));
    for (const auto& macro : wire) {
        EXPECT_EQ(macros.at(static_cast<std::size_t>(macro.index)).name, macro.name);
        // Compares addresses, so the lookup must return the table's own entry, not merely one with
        // an equal name.
        EXPECT_EQ(find_macro(macro.name), &macros[static_cast<std::size_t>(macro.index)]);
    }
    // Lookup is case-sensitive, and an unknown name yields null.
    EXPECT_EQ(find_macro("Date"), nullptr);
}

}  // namespace
}  // namespace kairo
