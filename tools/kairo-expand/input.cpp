/*
 * Turns lexed source trees into the token stream a macro receives, and maps spans on those tokens
 * back to source ranges. The constructor numbers the top-level trees and stores each one's range
 * under its number, which `range` later looks up. A group travels as a single token holding its
 * text, rendered by two functions that call each other, so trees inside it get no span of their
 * own.
 */
#include <utility>

#include "kairo-expand/chars.h"
#include "kairo-expand/source.h"

namespace kairo::expand {

namespace {

void append_text(const SourceTree& tree, std::string& out);

// Trees one space apart, none after a joint punct.
void append_sequence(const std::vector<SourceTree>& trees, std::string& out) {
    for (std::size_t i = 0; i < trees.size(); ++i) {
        // A joint `:` followed by `:` and then `b` comes out as `:: b`; a space after the first
        // would split the separator in two.
        const bool after_joint =
            i > 0 && trees[i - 1].kind == TokenTree::Kind::Punct && trees[i - 1].spacing == Spacing::Joint;
        if (i > 0 && !after_joint) out += ' ';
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

Input::Input(const std::vector<SourceTree>& trees, Range invocation) : invocation_(invocation) {
    tokens_.reserve(trees.size());
    ranges_.reserve(trees.size());
    for (const SourceTree& tree : trees) {
        // Taken before the push below, the size is the index this tree's range is about to get.
        const Span span = Span::input(static_cast<std::uint32_t>(ranges_.size()));
        ranges_.push_back(tree.range);
        switch (tree.kind) {
        case TokenTree::Kind::Ident: tokens_.push(TokenTree::input_ident(tree.text, span)); break;
        case TokenTree::Kind::Punct: tokens_.push(TokenTree::input_punct(tree.ch, tree.spacing, span)); break;
        case TokenTree::Kind::Literal: tokens_.push(TokenTree::input_literal(tree.text, span)); break;
        case TokenTree::Kind::Group:
            // Held through a pointer, the string keeps its address when `group_texts_` grows.
            group_texts_.push_back(std::make_unique<std::string>(group_text(tree)));
            tokens_.push(TokenTree::input_group(tree.delimiter, *group_texts_.back(), span));
            break;
        }
    }
}

Range Input::range(Span span) const {
    // Sites stand for the whole invocation, as does an index with no stored range, such as 0 when
    // the macro has no arguments.
    const bool site = span.kind() == Span::Kind::CallSite || span.kind() == Span::Kind::MixedSite;
    if (site || span.index() >= ranges_.size()) return invocation_;
    const Range whole = ranges_[span.index()];
    switch (span.kind()) {
    case Span::Kind::InputStart: return {whole.begin, whole.begin};
    case Span::Kind::InputEnd: return {whole.end, whole.end};
    default: return whole;
    }
}

}  // namespace kairo::expand
