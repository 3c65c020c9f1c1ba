// The compiler's text form of a group, as it prints a token stream that it
// lexed itself: the source's spacing kept, with the few spaces it drops.
#include <string>
#include <string_view>
#include <vector>

#include "source-reader/chars.h"
#include "source-reader/source.h"

namespace kairo::source_reader {

namespace {

void append_text(const SourceTree& tree, std::string& out);

bool is_punct(const std::vector<SourceTree>& trees, std::size_t i, char ch) noexcept {
    return trees[i].kind == TokenTree::Kind::Punct && trees[i].ch == ch;
}

// A punct token in the compiler's sense: a lifetime's quote is not one.
bool is_operator(const SourceTree& tree) noexcept { return tree.kind == TokenTree::Kind::Punct && tree.ch != '\''; }

// A `.` that is a token of its own, not part of `..`, `...` or `..=`.
bool is_dot(const std::vector<SourceTree>& trees, std::size_t i) noexcept {
    if (!is_punct(trees, i, '.')) return false;
    const bool after_dot = i > 0 && is_punct(trees, i - 1, '.') && trees[i - 1].spacing == Spacing::Joint;
    const bool before_dot = trees[i].spacing == Spacing::Joint && i + 1 < trees.size() && is_punct(trees, i + 1, '.');
    return !after_dot && !before_dot;
}

// Identifiers that the compiler reserves; `fn`, `pub` and `Self` are left
// out, as the compiler leaves them out when it decides the space before a
// parenthesis.
bool is_reserved(std::string_view text) noexcept {
    static constexpr std::string_view reserved[] = {
        "_",     "abstract", "as",     "async",   "await",  "become",  "box",   "break", "const", "continue",
        "crate", "do",       "dyn",    "else",    "enum",   "extern",  "false", "final", "for",   "if",
        "impl",  "in",       "let",    "loop",    "macro",  "match",   "mod",   "move",  "mut",   "override",
        "priv",  "ref",      "return", "self",    "static", "struct",  "super", "trait", "true",  "try",
        "type",  "typeof",   "unsafe", "unsized", "use",    "virtual", "where", "while", "yield",
    };
    for (std::string_view word : reserved)
        if (text == word) return true;
    return false;
}

// An identifier that is not the name of a lifetime.
bool is_ident(const std::vector<SourceTree>& trees, std::size_t i) noexcept {
    return trees[i].kind == TokenTree::Kind::Ident && !(i > 0 && is_punct(trees, i - 1, '\''));
}

bool is_group(const SourceTree& tree, Delimiter delimiter) noexcept {
    return tree.kind == TokenTree::Kind::Group && tree.delimiter == delimiter;
}

// Whether the compiler keeps the space that whitespace makes between trees
// i - 1 and i: it drops it in `x. y`, `$ x`, `a ,`, `a ;`, `a .`, `f (x)`
// and `# [a]`.
bool keeps_space(const std::vector<SourceTree>& trees, std::size_t i) noexcept {
    const SourceTree& previous = trees[i - 1];
    const SourceTree& next = trees[i];
    if (is_dot(trees, i - 1) && !is_operator(next)) return false;
    if (is_punct(trees, i - 1, '$') && is_ident(trees, i)) return false;
    if ((is_punct(trees, i, ',') || is_punct(trees, i, ';') || is_dot(trees, i)) && !is_operator(previous))
        return false;
    if (is_ident(trees, i - 1) && !is_reserved(previous.text) && is_group(next, Delimiter::Parenthesis)) return false;
    if (is_punct(trees, i - 1, '#') && is_group(next, Delimiter::Bracket)) return false;
    return true;
}

// Trees that touch in the source touch in the text; whitespace or comments
// between them become one space where the compiler keeps it.
void append_sequence(const std::vector<SourceTree>& trees, std::string& out) {
    for (std::size_t i = 0; i < trees.size(); ++i) {
        if (i > 0 && trees[i - 1].range.end < trees[i].range.begin && keeps_space(trees, i)) out += ' ';
        append_text(trees[i], out);
    }
}

// Parentheses and brackets hug their content; braces keep a space inside
// unless they are empty.
void append_text(const SourceTree& tree, std::string& out) {
    if (tree.kind != TokenTree::Kind::Group) {
        out += tree.text;
        return;
    }
    const bool padded = tree.delimiter == Delimiter::Brace && !tree.children.empty();
    const std::string_view delimiters = delimiter_chars(tree.delimiter);
    out += delimiters.substr(0, 1);
    if (padded) out += ' ';
    append_sequence(tree.children, out);
    if (padded) out += ' ';
    out += delimiters.substr(1);
}

}  // namespace

std::string group_text(const SourceTree& group) {
    std::string out;
    append_text(group, out);
    return out;
}

}  // namespace kairo::source_reader
