#include "kairo/format_description/lexer.h"

#include <algorithm>

#include "kairo/helpers/utf8.h"

namespace kairo::format_description::lexer {

namespace {

constexpr std::string_view unexpected_end_of_input = "unexpected end of input";
constexpr std::string_view invalid_escape_sequence = "invalid escape sequence";
constexpr std::string_view components_must_be_utf8 = "components must be valid UTF-8";

bool is_whitespace(char b) noexcept { return b == ' ' || b == '\t' || b == '\n' || b == '\f' || b == '\r'; }

bool is_escapable(char b) noexcept { return b == '[' || b == '\\' || b == ']'; }

Next token(Token token) { return std::optional<Token>(token); }

// The length of the prefix of `text` whose bytes after the first satisfy
// `extends`.
template <class Predicate>
std::size_t run_length(std::string_view text, Predicate extends) {
    const auto end = std::find_if_not(text.begin() + 1, text.end(), extends);
    return static_cast<std::size_t>(end - text.begin());
}

}  // namespace

Span Lexer::span_of(std::size_t length) const noexcept {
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
        return token(Bracket{BracketKind::Opening, second});
    }
    if (rest_.empty()) return std::optional<Token>();
    const char b0 = rest_[0];
    if (b0 == '[') return opening_bracket();
    if (b0 == '\\' && version_.is_at_least_v2()) return escape();
    if (b0 == ']' && depth_ > 0) return closing_bracket();
    return depth_ == 0 ? literal_run() : component_run();
}

// opening := "[" | v1 "[[" (an escaped bracket, produced as two openings
// that leave the depth alone)
Next Lexer::opening_bracket() {
    const Location start = location(byte_);
    if (version_.is_v1() && !name_seen_ && rest_.size() > 1 && rest_[1] == '[') {
        pending_bracket_ = location(byte_ + 1);
        consume(2);
    } else {
        ++depth_;
        consume(1);
    }
    return token(Bracket{BracketKind::Opening, start});
}

// escape := "\" ("[" | "\" | "]"), v2 and later
Next Lexer::escape() {
    if (rest_.size() < 2) return location(byte_).error(unexpected_end_of_input);
    if (!is_escapable(rest_[1])) return location(byte_ + 1).error(invalid_escape_sequence);
    const Span span = span_of(2);
    const std::string_view escaped = consume(2).substr(1);
    if (depth_ == 0) return token(Literal{{escaped, span}});
    return token(ComponentPart{ComponentKind::NotWhitespace, {escaped, span}});
}

// closing := "]" inside brackets
Next Lexer::closing_bracket() {
    const Location start = location(byte_);
    --depth_;
    if (version_.is_v1()) name_seen_ = depth_ > 0;
    consume(1);
    return token(Bracket{BracketKind::Closing, start});
}

// literal := any byte, then bytes other than "[" (and "\" from v2 on)
Next Lexer::literal_run() {
    const bool escapes = version_.is_at_least_v2();
    const std::size_t length = run_length(rest_, [escapes](char b) { return b != '[' && !(escapes && b == '\\'); });
    const Span span = span_of(length);
    return token(Literal{{consume(length), span}});
}

// part := a run of whitespace or of other bytes, ended by "[", "\" or "]"
Next Lexer::component_run() {
    const bool whitespace = is_whitespace(rest_[0]);
    const std::size_t length =
        run_length(rest_, [whitespace](char b) { return !is_escapable(b) && is_whitespace(b) == whitespace; });
    if (!utf8::is_valid(rest_.substr(0, length))) return location(byte_).error(components_must_be_utf8);
    const ComponentKind kind = whitespace ? ComponentKind::Whitespace : ComponentKind::NotWhitespace;
    if (version_.is_v1() && !whitespace) name_seen_ = true;
    const Span span = span_of(length);
    return token(ComponentPart{kind, {consume(length), span}});
}

Next Lexed::next() {
    if (!peeked_) return lexer_.next();
    Next item = std::move(*peeked_);
    peeked_.reset();
    return item;
}

const Next& Lexed::peek() {
    if (!peeked_) peeked_.emplace(lexer_.next());
    return *peeked_;
}

const Token* Lexed::peek_token() {
    const Next& item = peek();
    return item && item->has_value() ? &**item : nullptr;
}

std::optional<Spanned<std::string_view>> Lexed::next_if_part(ComponentKind kind) {
    const Token* next = peek_token();
    const auto* part = next ? std::get_if<ComponentPart>(next) : nullptr;
    if (part == nullptr || part->kind != kind) return std::nullopt;
    const Spanned<std::string_view> text = part->text;
    peeked_.reset();
    return text;
}

std::optional<Location> Lexed::next_if_bracket(BracketKind kind) {
    const std::optional<Location> location = peek_bracket(kind);
    if (location) peeked_.reset();
    return location;
}

std::optional<Spanned<std::string_view>> Lexed::next_if_whitespace() { return next_if_part(ComponentKind::Whitespace); }

std::optional<Spanned<std::string_view>> Lexed::next_if_not_whitespace() {
    return next_if_part(ComponentKind::NotWhitespace);
}

std::optional<Location> Lexed::next_if_opening_bracket() { return next_if_bracket(BracketKind::Opening); }

std::optional<Location> Lexed::next_if_closing_bracket() { return next_if_bracket(BracketKind::Closing); }

std::optional<Location> Lexed::peek_closing_bracket() { return peek_bracket(BracketKind::Closing); }

std::optional<Location> Lexed::peek_bracket(BracketKind kind) {
    const Token* next = peek_token();
    const auto* bracket = next ? std::get_if<Bracket>(next) : nullptr;
    if (bracket == nullptr || bracket->kind != kind) return std::nullopt;
    return bracket->location;
}

Lexed lex(FormatDescriptionVersion version, std::string_view bytes, kairo::Span host_span) noexcept {
    return Lexed(Lexer(version, bytes, host_span));
}

}  // namespace kairo::format_description::lexer
