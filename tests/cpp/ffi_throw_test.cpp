// The C entry when an allocation inside it throws. This suite replaces the
// global operator new, so that the n-th allocation of one call throws, for
// every n that the call reaches. std::bad_alloc leaves no answer, which the
// bridge reports as the core running out of memory; any other exception is
// a bug of the core and comes back as an internal error that says so. No
// call may crash or, under the sanitizer preset, leak.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kairo/entry/lib.h"
#include "kairo/entry/wire.h"
#include "support.h"
#include "wire_codec.h"

namespace {

// Allocations left before the one that throws; negative when none is to.
long allocations_before_throw = -1;
bool throw_bad_alloc = true;

}  // namespace

void* operator new(std::size_t size) {
    if (allocations_before_throw == 0) {
        allocations_before_throw = -1;
        if (throw_bad_alloc) throw std::bad_alloc();
        throw std::length_error("injected");
    }
    if (allocations_before_throw > 0) --allocations_before_throw;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

// g++ takes the free of a replaced delete for a mismatch with the new of
// the calls that it inlines.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace kairo {
namespace {

struct ThrowingCall {
    bool thrown;  // false when the call made fewer allocations
    test::DecodedAnswer answer;
};

// One call whose allocation number `n` throws, its answer read and released.
ThrowingCall call_throwing_at(long n, bool bad_alloc, const test::Bytes& input, std::size_t room_bytes) {
    std::vector<std::uint8_t> room(room_bytes);
    kairo_output out;
    throw_bad_alloc = bad_alloc;
    allocations_before_throw = n;
    kairo_run_macro(KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, input.data(), input.size(), room.data(), room.size(), &out);
    const bool thrown = allocations_before_throw < 0;
    allocations_before_throw = -1;
    test::DecodedAnswer answer{{}, test::misplaced(out, room.data(), room.size())};
    if (answer.malformed.empty()) answer = test::decode_answer(out.data, out.len);
    kairo_release(&out);
    return {thrown, std::move(answer)};
}

TEST(CEntryThrowing, LeavesNoAnswerForBadAllocAndAnInternalErrorForAnythingElse) {
    const test::Lexed lexed = test::lex_input(R"(version = 3, "[year]-[month] [optional [[day]]] [first [a] [b]]")");
    const test::Bytes input = test::encode(lexed.tokens());
    const std::string expected = test::describe(macros[KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION].expand(lexed.tokens()));
    ASSERT_TRUE(expected.starts_with("ident const")) << expected;

    // With no room the internal error's answer needs a block of its own.
    for (std::size_t room_bytes : {std::size_t{0}, std::size_t{4096}}) {
        for (bool bad_alloc : {true, false}) {
            long n = 0;
            ThrowingCall call = call_throwing_at(n, bad_alloc, input, room_bytes);
            for (; call.thrown; call = call_throwing_at(++n, bad_alloc, input, room_bytes)) {
                if (bad_alloc)
                    ASSERT_EQ(call.answer.malformed, "no answer") << "allocation " << n;
                else
                    ASSERT_EQ(call.answer.described, "panic internal error: the core threw an exception: injected")
                        << "allocation " << n << ": " << call.answer.malformed;
            }
            EXPECT_GT(n, 10) << "the call allocates";
            EXPECT_EQ(call.answer.described, expected) << "past the last of its " << n << " allocations";
        }
    }
}

}  // namespace
}  // namespace kairo
