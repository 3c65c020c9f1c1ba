#include "kairo-notes/token_note.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "kairo-notes/invocation.h"
#include "kairo-notes/outcome.h"

namespace kairo::notes {

namespace {

// The invocation written out as source. A joint punct touches what follows
// it, as the quote of `'a` does, whose halves the compiler spans alike.
std::string written_out(std::string_view name, const TokenStream& input, std::string_view touches_next) {
    std::string text = std::string(name) + "!(";
    for (std::size_t i = 0; i < input.size(); ++i) {
        const TokenTree& tree = input[i];
        text += tree.to_string();
        const bool joint = tree.is_punct() && tree.spacing() == Spacing::Joint;
        if (!joint && (i >= touches_next.size() || touches_next[i] == 0)) text += ' ';
    }
    return text + ')';
}

bool same_tree(const source_reader::SourceTree& read, const TokenTree& written) {
    if (read.kind != written.kind()) return false;
    switch (read.kind) {
    case TokenTree::Kind::Punct: return read.ch == written.as_char();
    case TokenTree::Kind::Group: return read.delimiter == written.delimiter();
    default: return read.text == written.text();
    }
}

// Whether the text read back as the trees it was written from, one for
// one, so that an input span names the tree of the same index.
bool read_back_as_written(const std::vector<source_reader::SourceTree>& trees, const TokenStream& input) {
    if (trees.size() != input.size()) return false;
    for (std::size_t i = 0; i < trees.size(); ++i)
        if (!same_tree(trees[i], input[i])) return false;
    return true;
}

// The part of the literal at the error's one token that the note's range
// covers, where it lies inside it: the error is about part of a format
// description.
std::optional<source_reader::Range> part_of_literal(const Error& error, source_reader::Range range,
                                                    const std::vector<source_reader::SourceTree>& trees) {
    const Span at = error.span_start();
    if (at != error.span_end() || at.kind() != Span::Kind::Input || at.index() >= trees.size()) return std::nullopt;
    const source_reader::Range literal = trees[at.index()].range;
    if (range == literal || range.begin < literal.begin || range.end > literal.end) return std::nullopt;
    return source_reader::Range{range.begin - literal.begin, range.end - literal.begin};
}

}  // namespace

std::optional<TokenNote> token_note(const MacroEntry& entry, const TokenStream& input, std::string_view touches_next,
                                    const Error& error) {
    const std::string written = written_out(entry.name, input, touches_next);
    const source_reader::SourceTrees lexed = source_reader::lex(written);
    if (lexed.error || !lexed.recovered.empty()) return std::nullopt;
    const std::optional<Invocation> invocation = find_invocation(lexed.trees);
    if (!invocation || !read_back_as_written(invocation->arguments->children, input)) return std::nullopt;
    Outcome outcome = run_macro(entry, *invocation, written, nullptr);
    if (outcome.kind != Outcome::Kind::CompileError || outcome.help.empty()) return std::nullopt;
    const std::optional<source_reader::Range> part =
        part_of_literal(error, outcome.range, invocation->arguments->children);
    return TokenNote{std::move(outcome.help), error.span_start(), error.span_end(), part};
}

}  // namespace kairo::notes
