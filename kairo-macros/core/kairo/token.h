// The host token model: the part of the compiler's token interface that the
// macros use, as plain values, so that all logic runs and is tested without
// the compiler.
//
// Input tokens borrow their text from a buffer that the caller keeps alive
// for the whole invocation (the decoded wire buffer, or the source text in
// tests and kairo-expand). Input groups are never opened: they carry only
// their delimiter, span and the compiler's text form.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    constexpr Span(Kind kind, std::uint32_t index) noexcept : kind_(kind), index_(index) {}
    Kind kind_;
    std::uint32_t index_;
};

class TokenTree;

// An ordered sequence of token trees; what a macro receives and returns.
class TokenStream {
public:
    TokenStream() = default;
    explicit TokenStream(std::vector<TokenTree> trees);

    void push(TokenTree&& tree);
    void push(const TokenTree& tree);
    void extend(TokenStream other);
    void reserve(std::size_t n);
    // Room for `n` more trees, growing geometrically, so that reserving
    // before each of many appends stays linear.
    void reserve_more(std::size_t n);

    bool empty() const noexcept;
    std::size_t size() const noexcept;
    const TokenTree& operator[](std::size_t i) const;
    TokenTree& operator[](std::size_t i);
    const TokenTree* begin() const noexcept;
    const TokenTree* end() const noexcept;

private:
    void reserve_first();

    std::vector<TokenTree> trees_;
};

// How a literal was made: read from the input (its source text), or built by
// the library as an unsuffixed integer, a string or a byte string.
enum class LiteralKind : std::uint8_t { Source, Integer, String, ByteString };

// One token tree: a group, an identifier, a punct or a literal.
//
// A tree holds at most one of its payloads (a borrowed text, an owned
// literal value, or the content of a group the library built), so that it
// stays small and moving it costs a few words: streams of many trees are
// what every expansion builds.
class TokenTree {
public:
    enum class Kind : std::uint8_t { Group, Ident, Punct, Literal };

    // Trees the library writes. Identifiers name fixed texts with static
    // storage; new puncts, literals and groups get the call-site span.
    static TokenTree ident(std::string_view text, Span span);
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
    TokenTree(TokenTree&& other) noexcept : header_(other.header_) { take_payload(std::move(other)); }
    TokenTree& operator=(const TokenTree& other);
    TokenTree& operator=(TokenTree&& other) noexcept;
    ~TokenTree() { destroy_payload(); }

    Kind kind() const noexcept { return header_.kind; }
    bool is_group() const noexcept { return header_.kind == Kind::Group; }
    bool is_ident() const noexcept { return header_.kind == Kind::Ident; }
    bool is_punct() const noexcept { return header_.kind == Kind::Punct; }
    bool is_literal() const noexcept { return header_.kind == Kind::Literal; }
    bool is_punct(char ch) const noexcept { return header_.kind == Kind::Punct && header_.ch == ch; }

    Span span() const noexcept { return header_.span; }
    // On a group this sets the span of both delimiters.
    void set_span(Span span) noexcept { header_.span = span; }

    // The identifier's text, an input literal's source text, or an input
    // group's text form.
    std::string_view text() const noexcept { return header_.payload == Payload::Text ? text_ : std::string_view(); }
    char as_char() const noexcept { return header_.ch; }
    Spacing spacing() const noexcept { return header_.spacing; }
    Delimiter delimiter() const noexcept { return header_.delimiter; }
    LiteralKind literal_kind() const noexcept { return header_.literal_kind; }
    // The value of a literal the library built: the decimal digits of an
    // integer, or the content of a string or byte string.
    const std::string& value() const noexcept;
    // The content of a group the library built (input groups have none).
    const TokenStream& stream() const noexcept;

    // The compiler's text form of an input token, as shown in messages.
    std::string to_string() const;

private:
    enum class Payload : std::uint8_t { None, Text, Value, Stream };

    TokenTree(Kind kind, Span span) noexcept : header_{.kind = kind, .span = span} {}
    void set_text(std::string_view text) noexcept {
        new (&text_) std::string_view(text);
        header_.payload = Payload::Text;
    }
    void set_value(std::string value) noexcept;
    void copy_payload(const TokenTree& other);
    // Moving and destroying are inline: every tree of every expansion goes
    // through them, most of them with a borrowed text or no payload.
    // The payload of `other`, whose header this tree has copied.
    void take_payload(TokenTree&& other) noexcept {
        switch (header_.payload) {
        case Payload::None: break;
        case Payload::Text: new (&text_) std::string_view(other.text_); break;
        case Payload::Value: new (&value_) std::string(std::move(other.value_)); break;
        case Payload::Stream: new (&stream_) TokenStream(std::move(other.stream_)); break;
        }
    }
    void destroy_payload() noexcept {
        switch (header_.payload) {
        case Payload::None:
        case Payload::Text: break;
        case Payload::Value: value_.~basic_string(); break;
        case Payload::Stream: stream_.~TokenStream(); break;
        }
        header_.payload = Payload::None;
    }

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

    Header header_;
    union {
        std::string_view text_;
        std::string value_;
        TokenStream stream_;
    };
};

// The factories of the trees without an owned payload are inline: the
// emitters make most of their trees with them.
inline TokenTree TokenTree::ident(std::string_view text, Span span) {
    TokenTree tree(Kind::Ident, span);
    tree.set_text(text);
    return tree;
}

inline TokenTree TokenTree::punct(char ch, Spacing spacing) {
    TokenTree tree(Kind::Punct, Span::call_site());
    tree.header_.ch = ch;
    tree.header_.spacing = spacing;
    return tree;
}

inline TokenTree TokenTree::input_ident(std::string_view text, Span span) { return ident(text, span); }

inline TokenTree TokenTree::input_punct(char ch, Spacing spacing, Span span) {
    TokenTree tree = punct(ch, spacing);
    tree.header_.span = span;
    return tree;
}

inline TokenTree TokenTree::input_literal(std::string_view text, Span span) {
    TokenTree tree(Kind::Literal, span);
    tree.set_text(text);
    return tree;
}

inline TokenTree TokenTree::input_group(Delimiter delimiter, std::string_view text, Span span) {
    TokenTree tree(Kind::Group, span);
    tree.header_.delimiter = delimiter;
    tree.set_text(text);
    return tree;
}

inline const std::string& TokenTree::value() const noexcept {
    static const std::string none;
    return header_.payload == Payload::Value ? value_ : none;
}

inline const TokenStream& TokenTree::stream() const noexcept {
    static const TokenStream none;
    return header_.payload == Payload::Stream ? stream_ : none;
}

inline void TokenStream::reserve(std::size_t n) { trees_.reserve(n); }
inline void TokenStream::push(TokenTree&& tree) {
    if (trees_.capacity() == 0) reserve_first();
    trees_.push_back(std::move(tree));
}
inline bool TokenStream::empty() const noexcept { return trees_.empty(); }
inline std::size_t TokenStream::size() const noexcept { return trees_.size(); }
inline const TokenTree& TokenStream::operator[](std::size_t i) const { return trees_[i]; }
inline TokenTree& TokenStream::operator[](std::size_t i) { return trees_[i]; }
inline const TokenTree* TokenStream::begin() const noexcept { return trees_.data(); }
inline const TokenTree* TokenStream::end() const noexcept { return trees_.data() + trees_.size(); }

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
