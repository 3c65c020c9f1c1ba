// The syntax tree of a description: literal text and bracketed components
// with their names, `key:value` modifiers and nested descriptions. Only the
// shape is checked here; what a name or key means is decided later.
//
// Texts are views into the decoded description bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kairo/base/error.h"
#include "kairo/base/result.h"
#include "kairo/base/version.h"
#include "kairo/format_description/lexer.h"
#include "kairo/format_description/location.h"

namespace kairo::format_description::ast {

struct Modifier {
    // Both span the whole `key:value` token.
    Spanned<std::string_view> key;
    Spanned<std::string_view> value;

    Range key_value_span() const noexcept { return key.range.start.to(value.range.end); }
    // The key and the value over their own bytes alone, where an error
    // about one of them points.
    Spanned<std::string_view> written_key() const noexcept;
    Spanned<std::string_view> written_value() const noexcept;

    // Splits one `key:value` token at its first colon.
    static Result<Modifier> from_token(Spanned<std::string_view> token);
};

struct Modifiers {
    std::vector<Modifier> modifiers;
    // Whitespace after the last modifier (or the name) that no modifier
    // followed.
    std::optional<Spanned<std::string_view>> trailing_whitespace;

    // From the first key to the last value; the dummy range when empty.
    Range range() const noexcept;

    static Result<Modifiers> parse(lexer::Lexed& tokens);
};

struct Item;

struct NestedFormatDescription {
    std::vector<Item> items;
    Location opening_bracket;
    Location closing_bracket;
    // The whitespace written just before the opening bracket.
    std::optional<Spanned<std::string_view>> leading_whitespace;

    Range range() const noexcept { return opening_bracket.to(closing_bracket); }
};

// The version of a literal or a component is the description's; that of
// the empty member of an item, the default.
struct Literal {
    Spanned<std::string_view> bytes;
    FormatDescriptionVersion version = FormatDescriptionVersion::v1();
};

struct Component {
    Location opening_bracket;
    Spanned<std::string_view> name;
    std::vector<Modifier> modifiers;
    std::vector<NestedFormatDescription> nested_format_descriptions;
    Location closing_bracket;
    FormatDescriptionVersion version = FormatDescriptionVersion::v1();

    Range range() const noexcept { return opening_bracket.to(closing_bracket); }
};

// Literal text or a component, as `kind` tells; the member of the other
// kind is left empty.
struct Item {
    enum class Kind : std::uint8_t { Literal, Component };

    Kind kind;
    Literal literal = {};
    Component component = {};
};

// A nested description sits at level 1 when its component is at the top
// level, and one level deeper than the description that holds its
// component: `[optional [[optional [x]]]]` reaches level 2. Each level is a
// recursion here and in every later stage, so the depth is bounded.
inline constexpr std::uint32_t max_nesting_level = 64;

// The top-level items of a description, read lazily: each request parses
// one more item. A request is made only while `at_end` says there are more.
class Items {
public:
    Items(FormatDescriptionVersion version, lexer::Lexed tokens);

    // Whether the text is over, or an earlier request failed. A lexer error
    // ahead is not the end: the next request reports it.
    bool at_end();
    Result<Item> next();

private:
    // Whether the items at `level` are over: the text is, or, inside a
    // nested description, its closing bracket is next.
    bool ends_at(std::uint32_t level);
    Item literal(Spanned<std::string_view> bytes) const;
    // Only where `ends_at(level)` said no.
    Result<Item> parse_item(std::uint32_t level);
    Result<Item> parse_bracketed(Location opening_bracket, std::uint32_t level);
    Result<Item> parse_component(Location opening_bracket, std::uint32_t level);
    // None when no opening bracket follows; leading whitespace stays consumed.
    Result<std::optional<NestedFormatDescription>> parse_nested(std::uint32_t level);
    // The error for a token that is not there: the lexer's, where it failed
    // at that point, or else `message` at `at`.
    kairo::Error missing_token(Range at, Message message);

    FormatDescriptionVersion version_;
    lexer::Lexed tokens_;
    bool failed_ = false;
};

Items parse(FormatDescriptionVersion version, lexer::Lexed tokens);

}  // namespace kairo::format_description::ast
