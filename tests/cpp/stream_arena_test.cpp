// The stream arena at its edges: where its region ends and the heap begins,
// how a lent block grows, and which released blocks it takes back. Under the
// sanitizer preset every lent block is also written whole, so that a block
// reaching past the region or into another block is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kairo/base/token.h"

namespace kairo {
namespace {

constexpr std::size_t tree = sizeof(TokenTree);
constexpr std::size_t largest_lent_block = std::size_t{16} << 10;
constexpr std::size_t largest_region = std::size_t{128} << 10;

struct Block {
    unsigned char* at;
    std::size_t bytes;

    bool holds(const void* p) const noexcept {
        const auto* byte = static_cast<const unsigned char*>(p);
        return byte >= at && byte < at + bytes;
    }
};

std::optional<Block> lend(std::size_t bytes) {
    auto* at = static_cast<unsigned char*>(StreamArena::lend(bytes));
    if (at == nullptr) return std::nullopt;
    std::memset(at, 0xA5, bytes);
    return Block{at, bytes};
}

// Blocks of `bytes` lent one after another until the region is used up.
std::vector<Block> lend_until_used_up(std::size_t bytes) {
    std::vector<Block> blocks;
    while (const std::optional<Block> block = lend(bytes)) blocks.push_back(*block);
    return blocks;
}

void give_back_newest_first(std::vector<Block>& blocks) {
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) StreamArena::give_back(it->at, it->bytes);
    blocks.clear();
}

// Whether `p` lies in the arena's own part of its region.
bool inside(const StreamArena& arena, const void* p) noexcept {
    const auto* begin = reinterpret_cast<const unsigned char*>(&arena);
    const auto* byte = static_cast<const unsigned char*>(p);
    return byte >= begin && byte < begin + sizeof arena;
}

bool in_any(const std::vector<Block>& blocks, const void* p) {
    return std::any_of(blocks.begin(), blocks.end(), [&](const Block& block) { return block.holds(p); });
}

// `n` identifiers, the i-th spanning input token `first + i`.
void push_idents(TokenStream& stream, std::uint32_t first, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) stream.push(TokenTree::ident("x", Span::input(first + i)));
}

TokenStream idents(std::uint32_t n) {
    TokenStream stream;
    push_idents(stream, 0, n);
    return stream;
}

// Whether `stream` holds exactly the identifiers `push_idents` made from 0.
::testing::AssertionResult holds_idents(const TokenStream& stream, std::uint32_t n) {
    if (stream.size() != n) return ::testing::AssertionFailure() << stream.size() << " trees, not " << n;
    for (std::uint32_t i = 0; i < n; ++i)
        if (!stream[i].is_ident() || stream[i].text() != "x" || stream[i].span() != Span::input(i))
            return ::testing::AssertionFailure() << "tree " << i << " changed";
    return ::testing::AssertionSuccess();
}

TEST(StreamArena, LendsNothingWithoutAnArena) { EXPECT_EQ(StreamArena::lend(tree), nullptr); }

// The first blocks lie in the arena itself, so that a short expansion
// allocates nothing; a nested arena leaves the lending to the outer one.
TEST(StreamArena, LendsFromItselfFirstAndOnlyTheOutermostLends) {
    const StreamArena outer;
    const std::optional<Block> first = lend(tree);
    ASSERT_TRUE(first);
    EXPECT_TRUE(inside(outer, first->at));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first->at) % alignof(TokenTree), 0u);
    {
        const StreamArena inner;
        const std::optional<Block> second = lend(tree);
        ASSERT_TRUE(second);
        EXPECT_TRUE(inside(outer, second->at));
        EXPECT_EQ(second->at, first->at + tree);
        StreamArena::give_back(second->at, second->bytes);
    }
    StreamArena::give_back(first->at, first->bytes);
}

struct SizeCase {
    const char* what;
    std::size_t bytes;
    bool lent;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.what; }

class LentSize : public ::testing::TestWithParam<SizeCase> {};

// A fresh arena lends any block up to the largest, beyond its own first part
// too; a larger one is left to the heap.
TEST_P(LentSize, InAFreshArena) {
    const StreamArena arena;
    const std::optional<Block> block = lend(GetParam().bytes);
    EXPECT_EQ(block.has_value(), GetParam().lent);
    if (block) StreamArena::give_back(block->at, block->bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, LentSize,
    ::testing::Values(SizeCase{"one tree", tree, true}, SizeCase{"the arena's own part", 8192 / tree* tree, true},
                      SizeCase{"one tree more than its own part", (8192 / tree + 1) * tree, true},
                      SizeCase{"the largest lent block", largest_lent_block / tree* tree, true},
                      SizeCase{"one tree more than the largest", (largest_lent_block / tree + 1) * tree, false}));

// The region grows to its bound and no further, and every block it lends
// is its own.
TEST(StreamArena, UsesUpItsRegionAndNoMore) {
    for (const std::size_t bytes : {tree, 64 * tree, largest_lent_block / tree * tree}) {
        const StreamArena arena;
        std::vector<Block> blocks = lend_until_used_up(bytes);
        const std::size_t lent = blocks.size() * bytes;
        EXPECT_LE(lent, largest_region) << "blocks of " << bytes;
        // Small blocks fill the region to its bound: each of its five parts
        // loses only a chunk header and a tail shorter than a block.
        if (bytes == tree) {
            EXPECT_GE(lent, largest_region - 5 * 2 * tree);
        }
        std::vector<Block> sorted = blocks;
        std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
        for (std::size_t i = 1; i < sorted.size(); ++i)
            ASSERT_LE(sorted[i - 1].at + bytes, sorted[i].at) << "blocks of " << bytes << " overlap";
        // Used up, the region still takes back its newest block and lends it again.
        const Block newest = blocks.back();
        StreamArena::give_back(newest.at, newest.bytes);
        EXPECT_EQ(StreamArena::lend(bytes), newest.at);
        give_back_newest_first(blocks);
    }
}

// Beyond the region a stream grows on the heap, from its lent block too,
// and keeps its trees.
TEST(StreamArena, GrowsStreamsOnTheHeapBeyondItsRegion) {
    const StreamArena arena;
    TokenStream moved = idents(8);
    const TokenTree* lent_block = moved.begin();
    std::vector<Block> blocks = lend_until_used_up(tree);
    ASSERT_FALSE(blocks.empty());
    TokenStream fresh = idents(3);
    push_idents(moved, 8, 1);
    for (const TokenStream* stream : {&fresh, &moved}) {
        EXPECT_FALSE(inside(arena, stream->begin()));
        EXPECT_FALSE(in_any(blocks, stream->begin()));
    }
    EXPECT_NE(moved.begin(), lent_block);
    EXPECT_TRUE(holds_idents(fresh, 3));
    EXPECT_TRUE(holds_idents(moved, 9));
    give_back_newest_first(blocks);
}

// A stream that outgrows its block grows in place while its block is the
// newest, and moves, trees and all, once another block lies after it; past
// the largest lent block it moves to the heap.
TEST(StreamArena, GrowsAStreamPastItsBlock) {
    const StreamArena arena;
    TokenStream stream = idents(8);
    const TokenTree* block = stream.begin();
    push_idents(stream, 8, 1);
    EXPECT_EQ(stream.begin(), block) << "grown in place";

    const std::optional<Block> after = lend(tree);
    ASSERT_TRUE(after);
    push_idents(stream, 9, 32 - 9);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(stream.begin()), after->at + after->bytes) << "moved";
    EXPECT_TRUE(holds_idents(stream, 32));

    const std::uint32_t beyond = largest_lent_block / tree + 1;
    push_idents(stream, 32, beyond - 32);
    EXPECT_TRUE(holds_idents(stream, beyond));
    StreamArena::give_back(after->at, after->bytes);
}

// Many streams growing by turns, most of them moving many times, from the
// arena's own part into its chunks and onto the heap: none overwrites
// another, and all are released before the arena.
TEST(StreamArena, KeepsManyStreamsApart) {
    constexpr std::uint32_t streams = 300;
    constexpr std::uint32_t rounds = 40;
    const StreamArena arena;
    std::vector<TokenStream> all(streams);
    for (std::uint32_t round = 0; round < rounds; ++round)
        for (std::uint32_t i = 0; i < streams; ++i)
            if (round < i % rounds + 1) push_idents(all[i], round, 1);
    for (std::uint32_t i = 0; i < streams; ++i) EXPECT_TRUE(holds_idents(all[i], i % rounds + 1)) << "stream " << i;
    // Streams of groups, which own their trees' blocks.
    std::vector<TokenStream> groups(streams);
    for (std::uint32_t i = 0; i < streams; ++i) groups[i].push(TokenTree::group(Delimiter::Brace, all[i]));
    for (std::uint32_t i = 0; i < streams; ++i) {
        ASSERT_EQ(groups[i].size(), 1u);
        EXPECT_TRUE(holds_idents(groups[i][0].stream(), i % rounds + 1)) << "group " << i;
    }
}

struct OrderCase {
    const char* what;
    std::vector<int> released;  // of the blocks 0, 1, 2, lent in that order
    int next;                   // the block the next lend reuses, or -1 for a new one
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

class ReleaseOrder : public ::testing::TestWithParam<OrderCase> {};

// Only the newest block is taken back, and a block taken back makes the one
// before it the newest.
TEST_P(ReleaseOrder, TakesBackOnlyTheNewestBlocks) {
    const OrderCase& c = GetParam();
    const StreamArena arena;
    std::vector<Block> blocks;
    for (int i = 0; i < 3; ++i) blocks.push_back(*lend(8 * tree));
    for (const int i : c.released) StreamArena::give_back(blocks[i].at, blocks[i].bytes);
    const std::optional<Block> next = lend(8 * tree);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->at, c.next < 0 ? blocks[2].at + blocks[2].bytes : blocks[c.next].at);
    StreamArena::give_back(next->at, next->bytes);
    for (int i = 0; i < 3; ++i)
        if (std::find(c.released.begin(), c.released.end(), i) == c.released.end())
            StreamArena::give_back(blocks[i].at, blocks[i].bytes);
}

INSTANTIATE_TEST_SUITE_P(Orders, ReleaseOrder,
                         ::testing::Values(OrderCase{"newest first", {2, 1, 0}, 0},
                                           OrderCase{"creation order", {0, 1, 2}, 2},
                                           OrderCase{"middle, oldest, newest", {1, 0, 2}, 2},
                                           OrderCase{"oldest, newest, middle", {0, 2, 1}, 1},
                                           OrderCase{"newest, oldest, middle", {2, 0, 1}, 1},
                                           OrderCase{"middle only", {1}, -1}, OrderCase{"newest only", {2}, 2}));

// The same orders for streams: whatever the order, each keeps its trees
// until it goes.
TEST(StreamArena, ReleasesStreamsInAnyOrder) {
    const StreamArena arena;
    std::vector<std::optional<TokenStream>> streams(4);
    for (std::uint32_t i = 0; i < streams.size(); ++i) streams[i] = idents(4 + 4 * i);
    for (const std::uint32_t i : {1u, 3u, 0u}) {
        streams[i].reset();
        for (std::uint32_t j = 0; j < streams.size(); ++j) {
            if (streams[j]) {
                EXPECT_TRUE(holds_idents(*streams[j], 4 + 4 * j)) << "stream " << j;
            }
        }
    }
    push_idents(*streams[2], 12, 20);
    EXPECT_TRUE(holds_idents(*streams[2], 32));
}

#ifndef NDEBUG
TEST(StreamArenaDeathTest, RefusesAStreamThatOutlivesIt) {
    EXPECT_DEATH(
        {
            std::optional<TokenStream> stream;
            {
                const StreamArena arena;
                stream = idents(1);
            }
        },
        "a stream that grew in a StreamArena outlives it");
}
#endif

}  // namespace
}  // namespace kairo
