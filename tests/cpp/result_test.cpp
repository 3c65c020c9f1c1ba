// Result and Error as values: what a copy, a move or an assignment leaves on
// both sides. The texts are longer than any small-string buffer, so that a
// copy that shares or leaks its storage fails under the sanitizers.
#include "kairo/base/result.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace kairo {
namespace {

const std::string long_text(64, 'x');

Result<std::string> make(bool holds_value) {
    if (holds_value) return long_text;
    return Error::invalid_component("day", long_text, Span::input(1), Span::input(2));
}

// What a reader of the result can see.
std::string observed(const Result<std::string>& result) {
    if (result) return "value " + *result;
    const Error& error = result.error();
    return "error " + error.message() + (error.span_end() == Span::input(2) ? " at 1..2" : " elsewhere");
}

enum class Op { CopyConstruct, MoveConstruct, CopyOverValue, CopyOverError, MoveOverValue, MoveOverError, SelfAssign };

// Applies `op` to `source` and returns the result it makes or overwrites.
Result<std::string> apply(Op op, Result<std::string>& source) {
    switch (op) {
    case Op::CopyConstruct: return Result<std::string>(source);
    case Op::MoveConstruct: return Result<std::string>(std::move(source));
    case Op::CopyOverValue:
    case Op::CopyOverError: {
        Result<std::string> target = make(op == Op::CopyOverValue);
        target = source;
        return target;
    }
    case Op::MoveOverValue:
    case Op::MoveOverError: {
        Result<std::string> target = make(op == Op::MoveOverValue);
        target = std::move(source);
        return target;
    }
    case Op::SelfAssign: {
        const Result<std::string>& alias = source;
        source = alias;
        return source;
    }
    }
    return Error::internal("unknown operation");
}

bool moves(Op op) { return op == Op::MoveConstruct || op == Op::MoveOverValue || op == Op::MoveOverError; }

TEST(Result, CopiesMovesAndAssignmentsCarryEitherSide) {
    const Op ops[] = {Op::CopyConstruct, Op::MoveConstruct, Op::CopyOverValue, Op::CopyOverError,
                      Op::MoveOverValue, Op::MoveOverError, Op::SelfAssign};
    for (const bool holds_value : {true, false}) {
        const std::string expected = observed(make(holds_value));
        for (const Op op : ops) {
            SCOPED_TRACE(testing::Message() << "holds value " << holds_value << ", op " << static_cast<int>(op));
            Result<std::string> source = make(holds_value);
            const Result<std::string> target = apply(op, source);
            EXPECT_EQ(observed(target), expected);
            // A moved-from result keeps its side and takes a new content.
            EXPECT_EQ(static_cast<bool>(source), holds_value);
            if (!moves(op)) {
                EXPECT_EQ(observed(source), expected);
            }
            source = make(!holds_value);
            EXPECT_EQ(observed(source), observed(make(!holds_value)));
        }
    }
}

TEST(Result, TakingTheErrorOutLeavesTheCopiesIntact) {
    const Result<std::string> failed = make(false);
    Result<std::string> copy = failed;
    const Error taken = std::move(copy).error().with_spans(Span::input(7), Span::input(8));
    EXPECT_EQ(taken.span_start(), Span::input(7));
    EXPECT_EQ(failed.error().span_start(), Span::input(1));
    EXPECT_EQ(failed.error().message(), taken.message());
}

// An absent optional value is a success, not a failure.
TEST(Result, OptionalValueIsASuccessEvenWhenAbsent) {
    const struct {
        Result<std::optional<std::string>> result;
        bool ok;
        bool present;
    } cases[] = {
        {std::optional<std::string>(), true, false},
        {std::optional<std::string>(long_text), true, true},
        {Error::unexpected_end_of_input(), false, false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(static_cast<bool>(c.result), c.ok);
        if (c.ok) {
            EXPECT_EQ(c.result->has_value(), c.present);
        }
    }
}

}  // namespace
}  // namespace kairo
