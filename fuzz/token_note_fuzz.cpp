// Arbitrary bytes as a macro's input: what the compiler's lexer accepts is
// run through each of the seven macros as tokens, and each compile error's
// note, as the macros' `nightly` feature finds it from the tokens alone,
// must be the note kairo-expand gives for the same invocation in source,
// and point inside the literal it names. The tokens carry where they touch,
// as the bridge sends it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "kairo-notes/invocation.h"
#include "kairo-notes/outcome.h"
#include "kairo-notes/token_note.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"
#include "wire_codec.h"

namespace {

using namespace kairo;

// kairo-expand's note for `name!(body)`, where that reads as one invocation.
std::optional<std::string> source_note(const MacroEntry& entry, std::string_view body) {
    const std::string text = std::string(entry.name) + "!(" + std::string(body) + ")";
    const source_reader::SourceTrees lexed = source_reader::lex(text);
    if (lexed.error) return std::nullopt;
    const std::optional<notes::Invocation> invocation = notes::find_invocation(lexed.trees);
    if (!invocation) return std::nullopt;
    return notes::run_macro(entry, *invocation, text, nullptr).help;
}

void check_part(const notes::TokenNote& note, const TokenStream& tokens) {
    if (!note.part) return;
    if (note.start != note.end || note.start.kind() != Span::Kind::Input || note.start.index() >= tokens.size())
        fuzz::violated("a note inside a literal that is not the error's one token", note.text);
    const TokenTree& literal = tokens[note.start.index()];
    if (!literal.is_literal() || note.part->begin >= note.part->end || note.part->end > literal.text().size())
        fuzz::violated("a note's part outside its literal", note.text);
}

void check_macro(const MacroEntry& entry, const source_reader::Input& input, std::string_view body) {
    const TokenStream& tokens = input.tokens();
    const Expansion expansion = entry.expand(tokens);
    if (expansion || expansion.error().is_internal()) return;
    const std::optional<notes::TokenNote> note =
        notes::token_note(entry, tokens, test::touches_next(input), expansion.error());
    if (note) check_part(*note, tokens);
    const std::optional<std::string> expected = source_note(entry, body);
    if (!expected) return;  // a comment or doc comment that the body's text leaves open
    const std::string found = note ? note->text : std::string();
    if (found != *expected)
        fuzz::violated("the note from tokens is not kairo-expand's",
                       std::string(entry.name) + "\ntokens: " + found + "\nsource: " + *expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const source_reader::SourceTrees lexed = source_reader::lex(body);
    if (lexed.error || !lexed.recovered.empty()) return -1;  // the compiler reports these before any macro runs
    // The compiler hands a doc comment over as `#[doc = "..."]`, whose
    // group's text the source reader's `Input` does not write as it does.
    for (const source_reader::SourceTree& tree : lexed.trees)
        if (!tree.doc_comment.empty()) return -1;
    const source_reader::Input input(lexed.trees, source_reader::Range{0, static_cast<std::uint32_t>(body.size())});
    for (const MacroEntry& entry : macros) check_macro(entry, input, body);
    return 0;
}
