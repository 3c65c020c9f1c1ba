// The description lexer: one forward pass over the decoded bytes that tells
// literal text (outside brackets) from component text (inside them). It only
// counts brackets; whether they balance is the parser's business.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kairo/base/result.h"
#include "kairo/base/token.h"
#include "kairo/base/version.h"
#include "kairo/format_description/location.h"

namespace kairo::format_description::lexer {

enum class TokenKind : std::uint8_t {
    // Text outside brackets; not necessarily UTF-8.
    Literal,
    OpeningBracket,
    ClosingBracket,
    // The two kinds of component part, a run of text inside brackets that is
    // all whitespace or none, and valid UTF-8. Whitespace is exactly space,
    // tab, line feed, form feed and carriage return.
    Whitespace,
    NotWhitespace,
    // No bytes left.
    End,
};

// Its text is a view into the decoded bytes, which outlive every token. A
// bracket has no text, and its range is its own byte; the end has neither.
struct Token {
    TokenKind kind;
    Spanned<std::string_view> text;

    // Where a bracket stands.
    Location location() const noexcept { return text.range.start; }
};

// What one request yields: a token (the end included) or an error. An error
// consumes nothing, so asking again yields it again.
using Next = Result<Token>;

class Lexer {
public:
    Lexer(FormatDescriptionVersion version, std::string_view bytes, kairo::Span host_span) noexcept
        : rest_(bytes), host_span_(host_span), version_(version) {}

    Next next();

private:
    Location location(std::uint32_t byte) const noexcept { return {host_span_, byte}; }
    // Brackets alternate between components (odd depths) and the item
    // streams around them: the top level and each nested description (even
    // depths). There the parser reads v1's `[[` as an escaped bracket, so the
    // lexer must not count it.
    bool reads_items() const noexcept { return depth_ % 2 == 0; }
    // The range of the next `length` bytes.
    Range range_of(std::size_t length) const noexcept;
    std::string_view consume(std::size_t length) noexcept;

    Next opening_bracket();
    Next escape();
    Next closing_bracket();
    Next literal_run();
    Next component_run();

    std::string_view rest_;
    // v1: the second `[` of a `[[` pair, still to be produced.
    std::optional<Location> pending_bracket_;
    std::uint32_t byte_ = 0;
    // Opening minus closing brackets produced, not counting v1's `[[`.
    std::uint32_t depth_ = 0;
    kairo::Span host_span_;
    FormatDescriptionVersion version_;
};

// The token stream with one item of look-ahead, which is always read: the
// parser looks at nearly every token before it takes it. The conditional
// operations take the next item only when it is a token of the asked kind;
// they never take an error, which stays next, so the parser can still
// report it.
class Lexed {
public:
    explicit Lexed(Lexer lexer) : lexer_(lexer), next_(lexer_.next()) {}

    Next next();
    const Next& peek() const noexcept { return next_; }

    std::optional<Spanned<std::string_view>> next_if_whitespace();
    std::optional<Spanned<std::string_view>> next_if_not_whitespace();
    std::optional<Location> next_if_opening_bracket();
    std::optional<Location> next_if_closing_bracket();
    std::optional<Location> peek_closing_bracket() const noexcept;
    bool next_is_end() const noexcept { return next_is(TokenKind::End); }

private:
    bool next_is(TokenKind kind) const noexcept { return next_ && next_->kind == kind; }
    // Only when `next_is` said so.
    Token take();
    std::optional<Spanned<std::string_view>> next_if_part(TokenKind kind);
    std::optional<Location> next_if_bracket(TokenKind kind);

    Lexer lexer_;
    Next next_;
};

Lexed lex(FormatDescriptionVersion version, std::string_view bytes, kairo::Span host_span);

}  // namespace kairo::format_description::lexer
