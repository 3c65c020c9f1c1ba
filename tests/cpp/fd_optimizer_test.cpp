// The optimizer: each rule, their order at one node, and the children-first
// walk.
#include "kairo/format_description/public/optimizing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fd_tree.h"

namespace kairo::format_description::public_ {
namespace {

// Leaves shared by the cases below. They must stay above `cases`, which copies them while it is
// initialised, because variables in one source file are initialised in the order they are defined.
const OwnedFormatItemInner day = component(variant("Day"));
const OwnedFormatItemInner minute = component(variant("Minute"));
const OwnedFormatItemInner hour = component(variant("Hour24"));

// `optimize` rewrites in place, so the item is taken by value: the input in the const parameter is
// copied and stays unchanged.
OwnedFormatItemInner optimized(OwnedFormatItemInner item) {
    optimize(item);
    return item;
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Case {
    const char* name;
    OwnedFormatItemInner input;
    OwnedFormatItemInner expected;
};

class Optimizer : public testing::TestWithParam<Case> {};

TEST_P(Optimizer, RewritesTheTree) { EXPECT_EQ(optimized(GetParam().input), GetParam().expected); }

// Several rules often combine in one row. In the first, dropping the empty text makes `a` and `b`
// neighbours, they merge into `ab`, and the compound left with one element becomes that element.
// Empty text is dropped but empty bytes are kept, and merging text with bytes gives bytes.
// Literals such as `\xff` followed by `a` are split into two strings because a hex escape would
// otherwise swallow the `a`.
const Case cases[] = {
    {"EmptyStringLetsItsNeighboursMergeAndCollapse", compound({text("a"), text(""), text("b")}), text("ab")},
    {"RunAfterAComponentMerges", compound({text("a"), day, text("b"), text("c")}),
     compound({text("a"), day, text("bc")})},
    {"BytesThenTextGiveBytes", compound({bytes("\xff"), text("a")}),
     bytes("\xff"
           "a")},
    {"TextThenBytesGiveBytes", compound({text("a"), bytes("\xff")}), bytes("a\xff")},
    {"MixedRunGivesOneByteLiteral", compound({text("a"), bytes("\xff"), text("b"), day, text("c"), text("d")}),
     compound({bytes("a\xff"
                     "b"),
               day, text("cd")})},
    {"NestedCompoundIsSplicedInPlace", compound({compound({text("a"), day}), minute}),
     compound({text("a"), day, minute})},
    {"ThreeDeepIsFlattenedCompletely", compound({compound({compound({day, minute}), hour}), text("x")}),
     compound({day, minute, hour, text("x")})},
    {"SoleNestedCompoundIsSplicedNotCollapsed", compound({compound({day, minute})}), compound({day, minute})},
    {"EmptyNestedCompoundsDisappear", compound({day, compound({}), minute, compound({hour, text("x")}), compound({})}),
     compound({day, minute, hour, text("x")})},
    {"SplicedTextMergesWithItsNewNeighbour", compound({text("a"), compound({text("b"), day})}),
     compound({text("ab"), day})},
    {"NestedFirstIsSplicedInPlace", first({first({text("a"), text("b")}), text("c")}),
     first({text("a"), text("b"), text("c")})},
    {"FirstBranchesOfOneItemAreUplifted", first({compound({text("a")}), compound({day})}), first({text("a"), day})},
    {"FirstOfOneBranchBecomesItsItem", first({compound({day})}), day},
    {"EmptyFirstBranchStays", first({compound({}), compound({text("a")})}), first({compound({}), text("a")})},
    {"EmptyFirstStays", first({}), first({})},
    {"OptionalBodyIsCollapsedButTheOptionalStays", optional(compound({day}), false), optional(day, false)},
    {"OptionalWithEmptyBody", compound({optional(compound({}))}), optional(compound({}))},
    {"EmptyCompoundStays", compound({}), compound({})},
    {"OnlyEmptyStringsLeaveAnEmptyCompound", compound({text(""), text("")}), compound({})},
    {"EmptyByteLiteralIsKept", compound({bytes(""), day}), compound({bytes(""), day})},
    {"EmptyByteLiteralStillMerges", compound({bytes(""), text("a")}), bytes("a")},
    {"LoneComponentIsUplifted", compound({day}), day},
    {"LeavesAreLeftAlone", text(""), text("")},
};

INSTANTIATE_TEST_SUITE_P(Rules, Optimizer, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Rule by rule, splicing, dropping and merging each walk the elements once;
// one element at a time would take quadratic time here.
TEST(OptimizerScale, ManyElementsAreRewrittenInOnePass) {
    // Makes 80,000 top-level elements, four per round. No time is measured; a quadratic rewrite
    // would show as a very slow test.
    constexpr std::size_t pairs = 20'000;
    std::vector<OwnedFormatItemInner> items;
    for (std::size_t i = 0; i < pairs; ++i) {
        items.push_back(compound({day, minute}));
        items.push_back(text(""));
        items.push_back(text("a"));
        items.push_back(text("b"));
    }
    // In each round the compound is spliced, the empty text dropped, and `a` and `b` merged,
    // leaving three elements. The next round begins with `day`, which keeps texts of different
    // rounds from merging.
    const OwnedFormatItemInner result = optimized(compound(std::move(items)));
    std::vector<OwnedFormatItemInner> expected;
    for (std::size_t i = 0; i < pairs; ++i) {
        expected.push_back(day);
        expected.push_back(minute);
        expected.push_back(text("ab"));
    }
    EXPECT_EQ(result, compound(std::move(expected)));
}

}  // namespace
}  // namespace kairo::format_description::public_
