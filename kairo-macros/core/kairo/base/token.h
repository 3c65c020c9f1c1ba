// The host token model: the part of the compiler's token interface that the
// macros use, as plain values, so that all logic runs and is tested without
// the compiler.
//
// Input tokens borrow their text from a buffer that the caller keeps alive
// for the whole invocation (the decoded wire buffer, or the source text in
// tests and kairo-expand). Input groups are never opened: they carry only
// their delimiter, span and the compiler's text form.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "kairo/base/static_text.h"

namespace kairo {

enum class Delimiter : std::uint8_t { Parenthesis, Brace, Bracket, None };
enum class Spacing : std::uint8_t { Joint, Alone };

// A span is either one of the two sites of the invocation or a reference to
// the span of an input token (by its index in the input), whole or shrunk to
// its start or end.
class Span {
public:
    enum class Kind : std::uint8_t { CallSite, MixedSite, Input, InputStart, InputEnd };

    static constexpr Span call_site() noexcept { return Span(Kind::CallSite, 0); }
    static constexpr Span mixed_site() noexcept { return Span(Kind::MixedSite, 0); }
    static constexpr Span input(std::uint32_t index) noexcept { return Span(Kind::Input, index); }

    // The empty span just before the first / just after the last character.
    // The sites have no characters of their own and stay as they are.
    constexpr Span start() const noexcept { return kind_ == Kind::Input ? Span(Kind::InputStart, index_) : *this; }
    constexpr Span end() const noexcept { return kind_ == Kind::Input ? Span(Kind::InputEnd, index_) : *this; }

    constexpr Kind kind() const noexcept { return kind_; }
    constexpr std::uint32_t index() const noexcept { return index_; }
    constexpr bool operator==(const Span&) const noexcept = default;

private:
    // The C entry reads the fields itself (docs/ARCHITECTURE.md, "Cost at -O0").
    friend std::uint8_t* put_span(std::uint8_t* at, Span span) noexcept;

    constexpr Span(Kind kind, std::uint32_t index) noexcept : kind_(kind), index_(index) {}
    Kind kind_;
    std::uint32_t index_;
};

class TokenTree;

// An ordered sequence of token trees; what a macro receives and returns.
//
// Its trees lie in one block of its own, or in the region of a StreamArena
// that was lent while the stream grew; a lent block is not freed by the
// stream but by the arena. A stream also knows whether any of its trees owns
// something (a string, or a group's trees that must be released), so that
// releasing the trees of a lent block of identifiers, puncts and integers
// costs nothing.
class TokenStream {
public:
    TokenStream() noexcept = default;
    TokenStream(std::initializer_list<TokenTree> trees);
    TokenStream(const TokenStream& other);
    TokenStream(TokenStream&& other) noexcept
        : trees_(other.trees_),
          size_(other.size_),
          capacity_(other.capacity_),
          lent_(other.lent_),
          owners_(other.owners_) {
        // forget() written out, for -O0.
        other.trees_ = nullptr;
        other.size_ = other.capacity_ = 0;
        other.lent_ = other.owners_ = false;
    }
    TokenStream& operator=(const TokenStream& other);
    TokenStream& operator=(TokenStream&& other) noexcept;
    // Most streams that end were moved from: the test for a block comes first.
    ~TokenStream() {
        if (trees_ != nullptr && needs_release()) release();
    }

    // By value: a temporary is moved in, an lvalue copied.
    void push(TokenTree tree);
    // A new punct with the call-site span, or an identifier, made in place.
    void push_punct(char ch, Spacing spacing);
    void push_ident(StaticText text, Span span);
    // The trees of `other`, in order.
    void extend(TokenStream other);
    void reserve(std::size_t n) {
        if (n > capacity_) grow_to(n);
    }
    // Room for `n` more trees, growing geometrically, so that reserving
    // before each of many appends stays linear.
    void reserve_more(std::size_t n) {
        if (size_ + n > capacity_) grow_by(n);
    }

    bool empty() const noexcept { return size_ == 0; }
    std::size_t size() const noexcept { return size_; }
    const TokenTree& operator[](std::size_t i) const noexcept;
    const TokenTree* begin() const noexcept { return trees_; }
    const TokenTree* end() const noexcept;

    // Whether releasing the stream has anything to do. Debug builds release
    // lent blocks too, so that their arena can count them back.
    bool needs_release() const noexcept {
#ifdef NDEBUG
        return owners_ || (!lent_ && trees_ != nullptr);
#else
        return owners_ || trees_ != nullptr;
#endif
    }

private:
    void grow_to(std::size_t capacity);
    void grow_by(std::size_t n);
    // Out of line, so that the inline path, which most appends take, knows
    // the tree's payload and keeps only the branches that it needs.
    void grow_and_push(TokenTree&& tree);
    void release() noexcept;
    void free_block() noexcept;
    void forget() noexcept {
        trees_ = nullptr;
        size_ = capacity_ = 0;
        lent_ = owners_ = false;
    }

    TokenTree* trees_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    bool lent_ = false;
    bool owners_ = false;
};

// While it lives, the streams that grow on this thread take their blocks
// from its region instead of the heap, and the region is released at once
// when it ends: one expansion makes dozens of small streams, and releasing
// them one by one costs more than building them. The first part of the
// region lies in the arena itself, so that a literal's expansion allocates
// nothing; the region is bounded, and streams grow on the heap beyond it.
// Every stream that grew while it lived must be gone before it ends; debug
// builds check it. Only the outermost arena of a thread lends.
class StreamArena {
public:
    StreamArena() noexcept;
    StreamArena(const StreamArena&) = delete;
    StreamArena& operator=(const StreamArena&) = delete;
    ~StreamArena();

    // `bytes` (a whole number of trees) of storage aligned for a tree, or
    // null when no arena lends or the block is too large to lend.
    static void* lend(std::size_t bytes);
    // Whether the block last lent, of `bytes`, could grow in place to
    // `new_bytes` in all; a stream that grows while nothing else is lent
    // wastes nothing.
    static bool grow_in_place(void* block, std::size_t bytes, std::size_t new_bytes) noexcept;
    // Takes back the block last lent, of `bytes`, for the next one; any
    // other block stays where it is until the arena ends.
    static void give_back(void* block, std::size_t bytes) noexcept;

private:
    struct Chunk;
    void* take(std::size_t bytes);
    // A chunk with room for `bytes` at least, or false when the region is
    // as large as it grows.
    bool add_chunk(std::size_t bytes);

    Chunk* chunks_ = nullptr;
    std::size_t region_ = sizeof first_;
    unsigned char* next_;
    unsigned char* limit_;
    alignas(std::max_align_t) unsigned char first_[8192];
};

// How a literal was made: read from the input (its source text), or built by
// the library as an unsuffixed integer, a string or a byte string.
enum class LiteralKind : std::uint8_t { Source, Integer, String, ByteString };

// One token tree: a group, an identifier, a punct or a literal.
//
// A tree holds at most one of its payloads (a borrowed text, an owned
// literal value, or the content of a group the library built), so that it
// stays small and moving it costs a few words: streams of many trees are
// what every expansion builds. An integer the library built keeps its value,
// which the C entry writes as it is.
class TokenTree {
public:
    enum class Kind : std::uint8_t { Group, Ident, Punct, Literal };
    enum class Payload : std::uint8_t { None, Text, Integer, Value, Stream };

    // The fields besides the payload, in one value, so that a move copies
    // them as a whole.
    struct Header {
        Kind kind;
        char ch = 0;
        Spacing spacing = Spacing::Alone;
        Delimiter delimiter = Delimiter::None;
        LiteralKind literal_kind = LiteralKind::Source;
        Payload payload = Payload::None;
        Span span;
    };

    // Trees the library writes. New puncts, literals and groups get the
    // call-site span.
    static TokenTree ident(StaticText text, Span span);
    static TokenTree punct(char ch, Spacing spacing);
    static TokenTree group(Delimiter delimiter, TokenStream stream);
    static TokenTree integer(std::int64_t value);
    static TokenTree string(std::string value);
    static TokenTree byte_string(std::string value);

    // Trees read from the input; `text` must outlive the tree.
    static TokenTree input_ident(std::string_view text, Span span);
    static TokenTree input_punct(char ch, Spacing spacing, Span span);
    static TokenTree input_literal(std::string_view text, Span span);
    static TokenTree input_group(Delimiter delimiter, std::string_view text, Span span);

    TokenTree(const TokenTree& other);
    // Inline, testing the payload themselves: a plain payload is copied
    // whole and has nothing to destroy.
    TokenTree(TokenTree&& other) noexcept : header_(other.header_) {
        if (header_.payload <= Payload::Integer)
            plain_ = other.plain_;
        else
            take_owned(static_cast<TokenTree&&>(other));
    }
    TokenTree& operator=(const TokenTree& other);
    TokenTree& operator=(TokenTree&& other) noexcept;
    ~TokenTree() {
        if (header_.payload > Payload::Integer) destroy_owned();
    }

    // All the fields above at once, for the C entry's encoder.
    const Header& header() const noexcept { return header_; }
    Kind kind() const noexcept { return header_.kind; }
    bool is_group() const noexcept { return header_.kind == Kind::Group; }
    bool is_ident() const noexcept { return header_.kind == Kind::Ident; }
    bool is_punct() const noexcept { return header_.kind == Kind::Punct; }
    bool is_literal() const noexcept { return header_.kind == Kind::Literal; }
    bool is_punct(char ch) const noexcept { return header_.kind == Kind::Punct && header_.ch == ch; }
    // Whether destroying the tree releases anything.
    bool owns() const noexcept {
        return header_.payload == Payload::Value || (header_.payload == Payload::Stream && stream_.needs_release());
    }

    Span span() const noexcept { return header_.span; }
    // On a group this sets the span of both delimiters.
    void set_span(Span span) noexcept { header_.span = span; }

    // Each payload is there only on the trees its comment names: asking a
    // tree for another is a bug of the caller, which debug builds stop at.
    //
    // The identifier's text, an input literal's source text, or an input
    // group's text form.
    std::string_view text() const noexcept {
        assert(header_.payload == Payload::Text && "text() of a punct, or of a literal or group the library built");
        return plain_.text;
    }
    char as_char() const noexcept { return header_.ch; }
    Spacing spacing() const noexcept { return header_.spacing; }
    Delimiter delimiter() const noexcept { return header_.delimiter; }
    LiteralKind literal_kind() const noexcept { return header_.literal_kind; }
    // The content of a string or byte string the library built.
    const std::string& value() const noexcept {
        assert(header_.payload == Payload::Value && "value() of a tree that is not a string the library built");
        return value_;
    }
    // The value of an integer literal the library built.
    std::int64_t integer() const noexcept {
        assert(header_.payload == Payload::Integer && "integer() of a tree that is not an integer the library built");
        return plain_.integer;
    }
    // Whether this is a group the library built, which has trees; an input
    // group has only its text form.
    bool has_stream() const noexcept { return header_.payload == Payload::Stream; }
    // The trees of a group the library built.
    const TokenStream& stream() const noexcept {
        assert(has_stream() && "stream() of a tree that is not a group the library built");
        return stream_;
    }

    // The compiler's text form of an input token, as shown in messages.
    std::string to_string() const;

private:
    // A stream reads the payload of its trees itself.
    friend class TokenStream;

    // The span of new trees, as a constant rather than a call, for -O0.
    static constexpr Span new_span = Span::call_site();

    // The payload is left as it is: a punct has none, and the factories of
    // the others set theirs.
    TokenTree(Kind kind, Span span) noexcept : header_{.kind = kind, .span = span} {}
    // The trees made most, each by one constructor.
    TokenTree(Kind kind, Span span, std::string_view text) noexcept
        : header_{.kind = kind, .payload = Payload::Text, .span = span} {
        plain_.text = text;
    }
    TokenTree(char ch, Spacing spacing, Span span) noexcept
        : header_{.kind = Kind::Punct, .ch = ch, .spacing = spacing, .span = span} {}
    bool is_plain() const noexcept { return header_.payload <= Payload::Integer; }
    // By reference, so that a string the library built is moved once less.
    void set_value(std::string&& value) noexcept;
    void copy_payload(const TokenTree& other);
    // The string or stream of `other`, whose header this tree has copied.
    void take_owned(TokenTree&& other) noexcept;
    void destroy_owned() noexcept;

    // A borrowed text or an integer, or neither. A union, whose copy copies
    // its bytes, so that a move copies the payload of every plain tree whole,
    // one that has none included.
    union Plain {
        std::string_view text;
        std::int64_t integer;
    };

    Header header_;
    union {
        Plain plain_;
        std::string value_;
        TokenStream stream_;
    };
};

// The factories of the trees without an owned payload are inline.
inline TokenTree TokenTree::ident(StaticText text, Span span) { return TokenTree(Kind::Ident, span, text.text_); }

inline TokenTree TokenTree::punct(char ch, Spacing spacing) { return TokenTree(ch, spacing, new_span); }

inline TokenTree TokenTree::group(Delimiter delimiter, TokenStream stream) {
    TokenTree tree(Kind::Group, new_span);
    tree.header_.delimiter = delimiter;
    new (&tree.stream_) TokenStream(static_cast<TokenStream&&>(stream));
    tree.header_.payload = Payload::Stream;
    return tree;
}

inline TokenTree TokenTree::integer(std::int64_t value) {
    TokenTree tree(Kind::Literal, new_span);
    tree.header_.literal_kind = LiteralKind::Integer;
    tree.plain_.integer = value;
    tree.header_.payload = Payload::Integer;
    return tree;
}

inline TokenTree TokenTree::input_ident(std::string_view text, Span span) { return TokenTree(Kind::Ident, span, text); }

inline TokenTree TokenTree::input_punct(char ch, Spacing spacing, Span span) { return TokenTree(ch, spacing, span); }

inline TokenTree TokenTree::input_literal(std::string_view text, Span span) {
    return TokenTree(Kind::Literal, span, text);
}

inline TokenTree TokenTree::input_group(Delimiter delimiter, std::string_view text, Span span) {
    TokenTree tree(Kind::Group, span, text);
    tree.header_.delimiter = delimiter;
    return tree;
}

// On the paths of every tree, static_cast rather than std::move, which -O0 calls.
inline void TokenStream::push(TokenTree tree) {
    if (size_ == capacity_) return grow_and_push(static_cast<TokenTree&&>(tree));
    if (tree.header_.payload > TokenTree::Payload::Integer) owners_ = owners_ || tree.owns();
    new (trees_ + size_) TokenTree(static_cast<TokenTree&&>(tree));
    ++size_;
}
// The room is made as push makes it, so that streams grow alike either way.
inline void TokenStream::push_punct(char ch, Spacing spacing) {
    if (size_ == capacity_) grow_by(1);
    new (trees_ + size_) TokenTree(ch, spacing, TokenTree::new_span);
    ++size_;
}

inline void TokenStream::push_ident(StaticText text, Span span) {
    if (size_ == capacity_) grow_by(1);
    new (trees_ + size_) TokenTree(TokenTree::Kind::Ident, span, text.text_);
    ++size_;
}

inline const TokenTree& TokenStream::operator[](std::size_t i) const noexcept { return trees_[i]; }
inline const TokenTree* TokenStream::end() const noexcept { return trees_ + size_; }

// The input cursor: an iterator over the top-level input trees with one
// token of look-ahead. It is a trivially copyable position, so a copy goes
// on independently from the same place.
class Cursor {
public:
    Cursor() = default;
    explicit Cursor(const TokenStream& stream) noexcept : pos_(stream.begin()), end_(stream.end()) {}

    // The next tree, or null at the end of the input.
    const TokenTree* peek() const noexcept { return pos_ == end_ ? nullptr : pos_; }
    const TokenTree* next() noexcept { return pos_ == end_ ? nullptr : pos_++; }
    bool at_end() const noexcept { return pos_ == end_; }

private:
    const TokenTree* pos_ = nullptr;
    const TokenTree* end_ = nullptr;
};

}  // namespace kairo
