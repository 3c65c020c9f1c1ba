#include "kairo-notes/token_note.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "kairo-notes/invocation.h"
#include "kairo-notes/outcome.h"

namespace kairo::notes {

namespace {

// An invocation written out as source, and where each of its input trees
// stands in the text.
struct WrittenInvocation {
    std::string text;
    std::vector<source_reader::Range> trees;
};

WrittenInvocation written_out(std::string_view name, const TokenStream& input) {
    WrittenInvocation written{std::string(name) + "!(", {}};
    written.trees.reserve(input.size());
    for (const TokenTree& tree : input) {
        const auto begin = static_cast<std::uint32_t>(written.text.size());
        written.text += tree.to_string();
        written.trees.push_back({begin, static_cast<std::uint32_t>(written.text.size())});
        // A joint punct touches what follows it, as `::` or `'a` does.
        if (!tree.is_punct() || tree.spacing() != Spacing::Joint) written.text += ' ';
    }
    written.text += ')';
    return written;
}

// Whether the text read back as the trees that were written out, one for
// one, so that the spans of the one are the ranges of the other.
bool read_back_as_written(const Invocation& invocation, const WrittenInvocation& written) {
    const std::vector<source_reader::SourceTree>& trees = invocation.arguments->children;
    if (trees.size() != written.trees.size()) return false;
    for (std::size_t i = 0; i < trees.size(); ++i)
        if (trees[i].range != written.trees[i]) return false;
    return true;
}

// The part of the literal at the error's one token that the note's range
// covers, where it lies inside it: the error is about part of a format
// description.
std::optional<source_reader::Range> part_of_literal(const Error& error, source_reader::Range range,
                                                    const WrittenInvocation& written) {
    const Span at = error.span_start();
    if (at != error.span_end() || at.kind() != Span::Kind::Input || at.index() >= written.trees.size())
        return std::nullopt;
    const source_reader::Range literal = written.trees[at.index()];
    if (range == literal || range.begin < literal.begin || range.end > literal.end) return std::nullopt;
    return source_reader::Range{range.begin - literal.begin, range.end - literal.begin};
}

}  // namespace

std::optional<TokenNote> token_note(const MacroEntry& entry, const TokenStream& input, const Error& error) {
    const WrittenInvocation written = written_out(entry.name, input);
    const source_reader::SourceTrees lexed = source_reader::lex(written.text);
    if (lexed.error || !lexed.recovered.empty()) return std::nullopt;
    const std::optional<Invocation> invocation = find_invocation(lexed.trees);
    if (!invocation || !read_back_as_written(*invocation, written)) return std::nullopt;
    Outcome outcome = run_macro(entry, *invocation, written.text, nullptr);
    if (outcome.kind != Outcome::Kind::CompileError || outcome.help.empty()) return std::nullopt;
    const std::optional<source_reader::Range> part = part_of_literal(error, outcome.range, written);
    return TokenNote{std::move(outcome.help), error.span_start(), error.span_end(), part};
}

}  // namespace kairo::notes
