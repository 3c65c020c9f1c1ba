/*
 * Numbers the top-level trees of a macro's input and builds a token stream from them. Each token's
 * span carries its tree's index, which later leads from the span back to a source range. A group
 * goes in as one token with its printed text.
 */
#include <memory>

#include "source-reader/source.h"

namespace kairo::source_reader {

Input::Input(const std::vector<SourceTree>& trees, Range invocation) : invocation_(invocation) {
    tokens_.reserve(trees.size());
    ranges_.reserve(trees.size());
    for (const SourceTree& tree : trees) {
        const Span span = Span::input(static_cast<std::uint32_t>(ranges_.size()));
        ranges_.push_back(tree.range);
        switch (tree.kind) {
        case TokenTree::Kind::Ident: tokens_.push(TokenTree::input_ident(tree.text, span)); break;
        case TokenTree::Kind::Punct: tokens_.push(TokenTree::input_punct(tree.ch, tree.spacing, span)); break;
        case TokenTree::Kind::Literal: tokens_.push(TokenTree::input_literal(tree.text, span)); break;
        case TokenTree::Kind::Group:
            // Each text has its own allocation, so references to it survive the growth of
            // `group_texts_`.
            group_texts_.push_back(std::make_unique<std::string>(group_text(tree)));
            tokens_.push(TokenTree::input_group(tree.delimiter, *group_texts_.back(), span));
            break;
        }
    }
}

Range Input::range(Span span) const {
    const bool site = span.kind() == Span::Kind::CallSite || span.kind() == Span::Kind::MixedSite;
    // Call-site and mixed-site spans name no tree, so this test must come before the index is
    // used.
    if (site || span.index() >= ranges_.size()) return invocation_;
    const Range whole = ranges_[span.index()];
    switch (span.kind()) {
    case Span::Kind::InputStart: return {whole.begin, whole.begin};
    case Span::Kind::InputEnd: return {whole.end, whole.end};
    default: return whole;
    }
}

}  // namespace kairo::source_reader
