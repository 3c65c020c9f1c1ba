// Rust source text into the host token model, as the compiler's lexer would
// split it. kairo-expand, the unit tests and the fuzz targets build their
// inputs with it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kairo/base/token.h"

namespace kairo::source_reader {

// A byte range [begin, end) of the source text.
struct Range {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    bool operator==(const Range&) const = default;
};

// A lexing failure: what rustc's lexer would reject, and where.
struct LexError {
    std::string message;
    Range range;
    std::string_view code = {};  // the compiler's error code, where it gives one (`E0768`)
    // Reported once the macros have run rather than before, as a lifetime
    // that starts with a digit is.
    bool after_macros = false;
};

// One token tree of the source, groups opened.
struct SourceTree {
    TokenTree::Kind kind;
    std::string_view text;  // the tree's source text: a lifetime's name without its quote
    char ch = 0;            // punct
    Spacing spacing = Spacing::Alone;
    Delimiter delimiter = Delimiter::None;
    // A group's range covers both delimiters; a lifetime's quote and name
    // both cover the whole lifetime, and every tree a doc comment makes
    // covers the comment.
    Range range;
    std::vector<SourceTree> children;
    // On the trees a doc comment makes, the comment as written; empty on
    // every other tree.
    std::string_view doc_comment;
};

// The editions whose lexing differs: a `c"..."` literal from 2021 on, a
// reserved `#"..."#` in 2024.
enum class Edition : std::uint8_t { e2015, e2018, e2021, e2024 };

struct SourceTrees {
    std::vector<SourceTree> trees;
    // A failure that leaves no tokens, as an unclosed delimiter does; the
    // compiler's error code where it gives one.
    std::optional<LexError> error;
    // What the compiler's lexer reports and then lexes on from, as a
    // malformed escape in a string: the trees hold the tokens it makes.
    std::vector<LexError> recovered;
    // The texts that trees borrow and the source does not hold: each doc
    // comment's string literal, and each identifier that the compiler
    // normalizes (NFC) to other text than it has in the source.
    std::vector<std::unique_ptr<const std::string>> owned_texts;
};

// The source text as the compiler's lexer reads a file: a byte-order mark
// at its start dropped and every CR LF turned into LF. Offsets and columns
// are those of this text.
std::string normalized(std::string_view file);

// Lexes all of `source`, normalized; the trees borrow from it. Comments are
// dropped, and a doc comment becomes what the compiler hands a macro for
// one: `#`, `!` for an inner one (`//!`, `/*!`), and a bracketed
// `doc = "TEXT"` group, TEXT escaped as `char::escape_debug` escapes it. A
// lifetime (`'a`, `'r#a` from 2021) is a joint `'` and an identifier.
// Identifiers take the characters the compiler's tables allow, normalized
// as it normalizes them (`e` and U+0301 become `é`). What the compiler reports and lexes on from (a bad
// escape, `1em`, `0x`, an unknown character or prefix) is in `recovered`,
// in source order, and the trees hold the tokens it makes: a malformed
// literal keeps its whole text. On a failure the compiler stops at (an
// unterminated literal or comment, an unbalanced delimiter) `error` says
// what and where, `trees` is empty, and `recovered` holds what the compiler
// reported before it stopped.
SourceTrees lex(std::string_view source, Edition edition = Edition::e2021);

// The input of one invocation in the host token model: the top-level trees
// between the macro's delimiters, groups closed, with the source range of
// every input token. Borrows from the source text.
class Input {
public:
    // `invocation` is the range the sites (call and mixed) point at.
    Input(const std::vector<SourceTree>& trees, Range invocation);

    const TokenStream& tokens() const noexcept { return tokens_; }
    // The source range a span covers: an input token whole, its empty start
    // or end, or for the two sites the whole invocation.
    Range range(Span span) const;

private:
    TokenStream tokens_;
    std::vector<Range> ranges_;
    Range invocation_;
    // Text forms of the groups, which the group tokens borrow.
    std::vector<std::unique_ptr<std::string>> group_texts_;
};

// The compiler's text form of a group (what "unexpected token" shows), as
// its pretty printer lays it out: tokens that touch in the source touch in
// the text, and whitespace or comments between two tokens become one space,
// except where the compiler drops it (`f (x)`, `a ,`, `a ;`, `x . y`,
// `a ! b`, `# [a]`, `$ x` print as `f(x)`, `a,`, `a;`, `x.y`, `a! b`,
// `#[a]`, `$x`; a keyword keeps its space before `!`, `fn ! x`).
// Parentheses and brackets hug their content; the group's own braces keep
// one space inside unless empty, `{ x }`, `{}`, and braces inside it do
// where the source has space after `{`: `{x}`, `{ x }`. A doc comment
// inside prints as written and ends its line, and a line that would pass 78
// bytes breaks at a space.
std::string group_text(const SourceTree& group);

}  // namespace kairo::source_reader
