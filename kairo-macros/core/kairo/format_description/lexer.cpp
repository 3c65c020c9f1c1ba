#include "kairo/format_description/lexer.h"

#include "kairo/base/messages.h"
#include "kairo/helpers/utf8.h"

namespace kairo::format_description::lexer {

namespace {

bool is_whitespace(char b) noexcept { return b == ' ' || b == '\t' || b == '\n' || b == '\f' || b == '\r'; }

bool is_escapable(char b) noexcept { return b == '[' || b == '\\' || b == ']'; }

Token bracket(TokenKind kind, Location at) noexcept { return {kind, {{}, at.to(at)}}; }

// The length of the prefix of `text` whose bytes after the first satisfy
// `extends`.
template <class Predicate>
std::size_t run_length(std::string_view text, Predicate extends) {
    const char* const start = text.data();
    const char* const end = start + text.size();
    const char* at = start + 1;
    while (at != end && extends(*at)) ++at;
    return static_cast<std::size_t>(at - start);
}

}  // namespace

Range Lexer::range_of(std::size_t length) const noexcept {
    return location(byte_).to(location(byte_ + static_cast<std::uint32_t>(length) - 1));
}

std::string_view Lexer::consume(std::size_t length) noexcept {
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    byte_ += static_cast<std::uint32_t>(length);
    return taken;
}

Next Lexer::next() {
    if (pending_bracket_) {
        const Location second = *pending_bracket_;
        pending_bracket_.reset();
        return bracket(TokenKind::OpeningBracket, second);
    }
    if (rest_.empty()) return Token{TokenKind::End, {{}, Range::dummy()}};
    const char b0 = rest_[0];
    if (b0 == '[') return opening_bracket();
    if (b0 == '\\' && version_.is_at_least_v2()) return escape();
    if (b0 == ']' && depth_ > 0) return closing_bracket();
    return depth_ == 0 ? literal_run() : component_run();
}

// opening := "[" | v1 "[[" where items are read (an escaped bracket,
// produced as two openings that leave the depth alone)
Next Lexer::opening_bracket() {
    const Location start = location(byte_);
    if (version_.is_v1() && reads_items() && rest_.size() > 1 && rest_[1] == '[') {
        pending_bracket_ = location(byte_ + 1);
        consume(2);
    } else {
        ++depth_;
        consume(1);
    }
    return bracket(TokenKind::OpeningBracket, start);
}

// escape := "\" ("[" | "\" | "]"), v2 and later
Next Lexer::escape() {
    if (rest_.size() < 2) return location(byte_).error(base::text_of(base::Message::unexpected_end_of_input));
    if (!is_escapable(rest_[1])) return range_of(2).error(Message::invalid_escape_sequence);
    const Range range = range_of(2);
    const std::string_view escaped = consume(2).substr(1);
    return Token{depth_ == 0 ? TokenKind::Literal : TokenKind::NotWhitespace, {escaped, range}};
}

// closing := "]" inside brackets
Next Lexer::closing_bracket() {
    const Location start = location(byte_);
    --depth_;
    consume(1);
    return bracket(TokenKind::ClosingBracket, start);
}

// literal := any byte, then bytes other than "[" (and "\" from v2 on)
Next Lexer::literal_run() {
    const bool escapes = version_.is_at_least_v2();
    const std::size_t length = run_length(rest_, [escapes](char b) { return b != '[' && !(escapes && b == '\\'); });
    const Range range = range_of(length);
    return Token{TokenKind::Literal, {consume(length), range}};
}

// part := a run of whitespace or of other bytes, ended by "[", "\" or "]"
Next Lexer::component_run() {
    const bool whitespace = is_whitespace(rest_[0]);
    const std::size_t length =
        run_length(rest_, [whitespace](char b) { return !is_escapable(b) && is_whitespace(b) == whitespace; });
    if (!utf8::is_valid(rest_.substr(0, length))) return range_of(length).error(Message::components_must_be_utf8);
    const Range range = range_of(length);
    return Token{whitespace ? TokenKind::Whitespace : TokenKind::NotWhitespace, {consume(length), range}};
}

Next Lexed::next() {
    Next next = std::move(next_);
    next_ = lexer_.next();
    return next;
}

Token Lexed::take() {
    const Token token = *next_;
    next_ = lexer_.next();
    return token;
}

std::optional<Spanned<std::string_view>> Lexed::next_if_part(TokenKind kind) {
    if (!next_is(kind)) return std::nullopt;
    return take().text;
}

std::optional<Location> Lexed::next_if_bracket(TokenKind kind) {
    if (!next_is(kind)) return std::nullopt;
    return take().location();
}

std::optional<Spanned<std::string_view>> Lexed::next_if_whitespace() { return next_if_part(TokenKind::Whitespace); }

std::optional<Spanned<std::string_view>> Lexed::next_if_not_whitespace() {
    return next_if_part(TokenKind::NotWhitespace);
}

std::optional<Location> Lexed::next_if_opening_bracket() { return next_if_bracket(TokenKind::OpeningBracket); }

std::optional<Location> Lexed::next_if_closing_bracket() { return next_if_bracket(TokenKind::ClosingBracket); }

std::optional<Location> Lexed::peek_closing_bracket() const noexcept {
    if (!next_is(TokenKind::ClosingBracket)) return std::nullopt;
    return next_->location();
}

Lexed lex(FormatDescriptionVersion version, std::string_view bytes, kairo::Span host_span) {
    return Lexed(Lexer(version, bytes, host_span));
}

}  // namespace kairo::format_description::lexer
