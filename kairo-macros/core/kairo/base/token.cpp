#include "kairo/base/token.h"

#include <cassert>
#include <cstdlib>
#include <new>
#include <utility>

namespace kairo {

namespace {

// Most streams the macros write hold at most eight trees (a path and its
// argument group, a call, a field): a first block of that many saves the
// reallocations of growing from one. Sixteen saves no more.
constexpr std::size_t first_capacity = 8;
constexpr std::size_t max_capacity = UINT32_MAX;

// Blocks this large are not lent: such blocks are few, and the heap takes
// back the ones a growing stream leaves behind, where the region would keep
// them to its end.
constexpr std::size_t largest_lent_block = std::size_t{16} << 10;
// The most the region grows to, its first part included. An expansion that
// needs more (a long description) takes its further blocks from the heap,
// as it would without an arena: a larger region, released at once, would
// be handed back to the system and faulted in again by the next expansion.
constexpr std::size_t largest_region = std::size_t{128} << 10;

thread_local StreamArena* lending = nullptr;

#ifndef NDEBUG
// The blocks that the lending arena has lent and not taken back. Debug
// builds release every lent stream, so this is zero again once the last
// stream that grew in the arena is gone.
thread_local std::size_t blocks_out = 0;
#endif

}  // namespace

// A block of the region beyond the arena's own first part.
struct StreamArena::Chunk {
    Chunk* next;
};

StreamArena::StreamArena() noexcept : next_(first_), limit_(first_ + sizeof first_) {
    if (lending == nullptr) lending = this;
}

StreamArena::~StreamArena() {
    if (lending == this) {
        assert(blocks_out == 0 && "a stream that grew in a StreamArena outlives it");
        lending = nullptr;
    }
    while (chunks_ != nullptr) {
        Chunk* next = chunks_->next;
        std::free(chunks_);
        chunks_ = next;
    }
}

void* StreamArena::lend(std::size_t bytes) {
    if (lending == nullptr || bytes > largest_lent_block) return nullptr;
    void* block = lending->take(bytes);
#ifndef NDEBUG
    if (block != nullptr) ++blocks_out;
#endif
    return block;
}

bool StreamArena::grow_in_place(void* block, std::size_t bytes, std::size_t new_bytes) noexcept {
    if (lending == nullptr || static_cast<unsigned char*>(block) + bytes != lending->next_) return false;
    if (static_cast<std::size_t>(lending->limit_ - lending->next_) < new_bytes - bytes) return false;
    lending->next_ = static_cast<unsigned char*>(block) + new_bytes;
    return true;
}

void StreamArena::give_back(void* block, std::size_t bytes) noexcept {
    if (lending == nullptr) return;
#ifndef NDEBUG
    assert(blocks_out != 0 && "a block handed back to an arena that did not lend it");
    --blocks_out;
#endif
    if (static_cast<unsigned char*>(block) + bytes == lending->next_)
        lending->next_ = static_cast<unsigned char*>(block);
}

void* StreamArena::take(std::size_t bytes) {
    if (static_cast<std::size_t>(limit_ - next_) < bytes && !add_chunk(bytes)) return nullptr;
    void* block = next_;
    next_ += bytes;
    return block;
}

bool StreamArena::add_chunk(std::size_t bytes) {
    // Each chunk doubles the region, so that it takes few of them.
    constexpr std::size_t header =
        (sizeof(Chunk) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    const std::size_t size = region_ > header + bytes ? region_ : header + bytes;
    if (region_ + size > largest_region) return false;
    auto* chunk = static_cast<Chunk*>(std::malloc(size));
    if (chunk == nullptr) throw std::bad_alloc();
    chunk->next = chunks_;
    chunks_ = chunk;
    region_ += size;
    next_ = reinterpret_cast<unsigned char*>(chunk) + header;
    limit_ = reinterpret_cast<unsigned char*>(chunk) + size;
    return true;
}

TokenStream::TokenStream(std::initializer_list<TokenTree> trees) {
    reserve(trees.size());
    for (const TokenTree& tree : trees) push(tree);
}

TokenStream::TokenStream(const TokenStream& other) {
    reserve(other.size_);
    for (const TokenTree& tree : other) push(tree);
}

TokenStream& TokenStream::operator=(const TokenStream& other) {
    if (this != &other) *this = TokenStream(other);
    return *this;
}

TokenStream& TokenStream::operator=(TokenStream&& other) noexcept {
    if (this == &other) return *this;
    release();
    trees_ = other.trees_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    lent_ = other.lent_;
    owners_ = other.owners_;
    other.forget();
    return *this;
}

void TokenStream::release() noexcept {
    // A plain tree has nothing to destroy, and its destructor is not called
    // for nothing.
    if (owners_)
        for (std::uint32_t i = 0; i < size_; ++i)
            if (trees_[i].header_.payload > TokenTree::Payload::Integer) trees_[i].~TokenTree();
    free_block();
    forget();
}

void TokenStream::grow_to(std::size_t capacity) {
    if (capacity > max_capacity) throw std::bad_alloc();
    const std::size_t bytes = capacity * sizeof(TokenTree);
    if (lent_ && StreamArena::grow_in_place(trees_, capacity_ * sizeof(TokenTree), bytes)) {
        capacity_ = static_cast<std::uint32_t>(capacity);
        return;
    }
    void* block = StreamArena::lend(bytes);
    const bool lent = block != nullptr;
    if (!lent) block = std::malloc(bytes);
    if (block == nullptr) throw std::bad_alloc();
    auto* trees = static_cast<TokenTree*>(block);
    if (trees_ != nullptr) {
        for (std::uint32_t i = 0; i < size_; ++i) {
            new (trees + i) TokenTree(static_cast<TokenTree&&>(trees_[i]));
            trees_[i].~TokenTree();
        }
        free_block();
    }
    trees_ = trees;
    capacity_ = static_cast<std::uint32_t>(capacity);
    lent_ = lent;
}

// Plain comparisons rather than std::max, for -O0.
void TokenStream::grow_by(std::size_t n) {
    std::size_t capacity = size_ + n;
    if (capacity < 2 * std::size_t{capacity_}) capacity = 2 * std::size_t{capacity_};
    if (capacity < first_capacity) capacity = first_capacity;
    grow_to(capacity);
}

// The tree is put in place from here, not through push, which would move it
// once more into its parameter.
void TokenStream::grow_and_push(TokenTree&& tree) {
    grow_by(1);
    if (tree.header_.payload > TokenTree::Payload::Integer) owners_ = owners_ || tree.owns();
    new (trees_ + size_) TokenTree(static_cast<TokenTree&&>(tree));
    ++size_;
}

void TokenStream::extend(TokenStream other) {
    if (size_ == 0) {
        *this = std::move(other);
        return;
    }
    reserve_more(other.size_);
    for (std::uint32_t i = 0; i < other.size_; ++i) push(static_cast<TokenTree&&>(other.trees_[i]));
    other.release();
}

void TokenStream::free_block() noexcept {
    if (lent_)
        StreamArena::give_back(trees_, capacity_ * sizeof(TokenTree));
    else
        std::free(trees_);
}

void TokenTree::set_value(std::string&& value) noexcept {
    new (&value_) std::string(static_cast<std::string&&>(value));
    header_.payload = Payload::Value;
}

void TokenTree::copy_payload(const TokenTree& other) {
    if (other.is_plain())
        new (&plain_) Plain(other.plain_);
    else if (other.header_.payload == Payload::Value)
        new (&value_) std::string(other.value_);
    else
        new (&stream_) TokenStream(other.stream_);
}

void TokenTree::take_owned(TokenTree&& other) noexcept {
    if (header_.payload == Payload::Value)
        new (&value_) std::string(static_cast<std::string&&>(other.value_));
    else
        new (&stream_) TokenStream(static_cast<TokenStream&&>(other.stream_));
}

void TokenTree::destroy_owned() noexcept {
    if (header_.payload == Payload::Value)
        value_.~basic_string();
    else
        stream_.~TokenStream();
}

TokenTree::TokenTree(const TokenTree& other) : header_(other.header_) { copy_payload(other); }

TokenTree& TokenTree::operator=(const TokenTree& other) {
    if (this != &other) *this = TokenTree(other);
    return *this;
}

TokenTree& TokenTree::operator=(TokenTree&& other) noexcept {
    if (this == &other) return *this;
    this->~TokenTree();
    return *new (this) TokenTree(std::move(other));
}

TokenTree TokenTree::string(std::string value) {
    TokenTree tree(Kind::Literal, new_span);
    tree.header_.literal_kind = LiteralKind::String;
    tree.set_value(static_cast<std::string&&>(value));
    return tree;
}

TokenTree TokenTree::byte_string(std::string value) {
    TokenTree tree(Kind::Literal, new_span);
    tree.header_.literal_kind = LiteralKind::ByteString;
    tree.set_value(static_cast<std::string&&>(value));
    return tree;
}

std::string TokenTree::to_string() const {
    if (header_.kind == Kind::Punct) return std::string(1, header_.ch);
    return std::string(text());
}

}  // namespace kairo
