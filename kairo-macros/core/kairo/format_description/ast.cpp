#include "kairo/format_description/ast.h"

#include <utility>

namespace kairo::format_description::ast {

// modifier := key ":" value, both non-empty; the value may hold colons
Result<Modifier> Modifier::from_token(Spanned<std::string_view> token) {
    const std::size_t colon = token.value.find(':');
    if (colon == std::string_view::npos) return token.range.error(Message::modifier_must_be_key_value);
    const std::string_view key = token.value.substr(0, colon);
    const std::string_view value = token.value.substr(colon + 1);
    if (key.empty()) return token.range.shrink_to_start().error(Message::expected_modifier_key);
    if (value.empty()) return token.range.shrink_to_end().error(Message::expected_modifier_value);
    return Modifier{{key, token.range}, {value, token.range}};
}

// A modifier token is one run of the lexer, so its text and its bytes match.
Spanned<std::string_view> Modifier::written_key() const noexcept {
    const Location start = key.range.start;
    const auto last = static_cast<std::uint32_t>(start.byte + key.value.size() - 1);
    return {key.value, start.to({start.host_span, last})};
}

Spanned<std::string_view> Modifier::written_value() const noexcept {
    const Location end = value.range.end;
    const auto first = static_cast<std::uint32_t>(end.byte - (value.value.size() - 1));
    return {value.value, Location{end.host_span, first}.to(end)};
}

Range Modifiers::range() const noexcept {
    if (modifiers.empty()) return Range::dummy();
    return modifiers.front().key.range.start.to(modifiers.back().value.range.end);
}

// modifiers := (whitespace modifier)* [whitespace]
Result<Modifiers> Modifiers::parse(lexer::Lexed& tokens) {
    Modifiers result;
    while (const std::optional<Spanned<std::string_view>> whitespace = tokens.next_if_whitespace()) {
        const std::optional<Spanned<std::string_view>> token = tokens.next_if_not_whitespace();
        if (!token) {
            result.trailing_whitespace = whitespace;
            break;
        }
        Result<Modifier> modifier = Modifier::from_token(*token);
        if (!modifier) return std::move(modifier).error();
        result.modifiers.push_back(*modifier);
    }
    return result;
}

Items::Items(FormatDescriptionVersion version, lexer::Lexed tokens) : version_(version), tokens_(std::move(tokens)) {}

// A failure counts as the end, so a caller looping until the end stops after the first error.
bool Items::at_end() { return failed_ || ends_at(0); }

// Call this only while at_end is false: at the end of the tokens parse_item returns an internal
// error.
Result<Item> Items::next() {
    Result<Item> result = parse_item(0);
    if (!result) failed_ = true;
    return result;
}

// A closing bracket ends the items only inside a nested description; at the top level only the end
// of the tokens does.
bool Items::ends_at(std::uint32_t level) {
    return (level > 0 && tokens_.peek_closing_bracket()) || tokens_.next_is_end();
}

Item Items::literal(Spanned<std::string_view> bytes) const {
    return Item{.kind = Item::Kind::Literal, .literal = {bytes, version_}};
}

// items := (literal | component | v1 "[[")*, at the top level (level 0) or
// inside a nested description, where all text is literal
Result<Item> Items::parse_item(std::uint32_t level) {
    lexer::Next next = tokens_.next();
    if (!next) return std::move(next).error();
    switch (next->kind) {
    case lexer::TokenKind::Literal: return literal(next->text);
    case lexer::TokenKind::OpeningBracket: return parse_bracketed(next->location(), level);
    case lexer::TokenKind::Whitespace:
    case lexer::TokenKind::NotWhitespace:
        if (level > 0) return literal(next->text);
        break;
    case lexer::TokenKind::ClosingBracket:
    case lexer::TokenKind::End: break;
    }
    // The lexer makes these only inside brackets, and every item read leaves
    // it at the depth it started from, so the top level never meets them;
    // the callers stop at the end and at a closing bracket.
    return Error::internal(text_of(Message::component_token_outside_brackets));
}

// bracketed := v1 "[[" | component
Result<Item> Items::parse_bracketed(Location opening_bracket, std::uint32_t level) {
    if (version_.is_v1()) {
        if (const std::optional<Location> second = tokens_.next_if_opening_bracket())
            return literal({"[", opening_bracket.to(*second)});
    }
    return parse_component(opening_bracket, level);
}

// component := "[" [whitespace] name modifiers (nested)* [whitespace] "]"
Result<Item> Items::parse_component(Location opening_bracket, std::uint32_t level) {
    const std::optional<Spanned<std::string_view>> leading_whitespace = tokens_.next_if_whitespace();
    const std::optional<Spanned<std::string_view>> name = tokens_.next_if_not_whitespace();
    if (!name)
        return missing_token(leading_whitespace ? leading_whitespace->range : opening_bracket.to(opening_bracket),
                             Message::expected_component_name);
    Result<Modifiers> modifiers = Modifiers::parse(tokens_);
    if (!modifiers) return std::move(modifiers).error();

    std::vector<NestedFormatDescription> nested;
    for (;;) {
        Result<std::optional<NestedFormatDescription>> description = parse_nested(level + 1);
        if (!description) return std::move(description).error();
        if (!description->has_value()) break;
        nested.push_back(std::move(**description));
    }

    const std::optional<Spanned<std::string_view>>& trailing_whitespace = modifiers->trailing_whitespace;
    if (trailing_whitespace && !nested.empty()) nested.front().leading_whitespace = trailing_whitespace;
    if (!trailing_whitespace || !nested.empty()) tokens_.next_if_whitespace();
    const std::optional<Location> closing_bracket = tokens_.next_if_closing_bracket();
    if (!closing_bracket) return missing_token(opening_bracket.to(opening_bracket), Message::unclosed_bracket);
    return Item{.kind = Item::Kind::Component,
                .component = {opening_bracket, *name, std::move(modifiers->modifiers), std::move(nested),
                              *closing_bracket, version_}};
}

// nested := [whitespace] "[" items "]"
Result<std::optional<NestedFormatDescription>> Items::parse_nested(std::uint32_t level) {
    const std::optional<Spanned<std::string_view>> leading_whitespace = tokens_.next_if_whitespace();
    const std::optional<Location> opening_bracket = tokens_.next_if_opening_bracket();
    if (!opening_bracket) return std::optional<NestedFormatDescription>();
    // Checked before descending, so that the stack stays bounded however
    // deep the text goes.
    if (level > max_nesting_level) return opening_bracket->error(Message::nested_too_deeply);
    std::vector<Item> items;
    while (!ends_at(level)) {
        Result<Item> next = parse_item(level);
        if (!next) return std::move(next).error();
        items.push_back(std::move(next).value());
    }
    const std::optional<Location> closing_bracket = tokens_.next_if_closing_bracket();
    if (!closing_bracket) return opening_bracket->error(Message::unclosed_bracket);
    return std::optional<NestedFormatDescription>(
        NestedFormatDescription{std::move(items), *opening_bracket, *closing_bracket, leading_whitespace});
}

// A look-ahead leaves a lexer error in place, and the parser then misses the
// token it wanted there; the lexer's error came first in the text.
kairo::Error Items::missing_token(Range at, Message message) {
    const lexer::Next& next = tokens_.peek();
    if (!next) return next.error();
    return at.error(message);
}

// Reads no tokens yet: parsing happens as the caller asks for items.
Items parse(FormatDescriptionVersion version, lexer::Lexed tokens) { return Items(version, std::move(tokens)); }

}  // namespace kairo::format_description::ast
