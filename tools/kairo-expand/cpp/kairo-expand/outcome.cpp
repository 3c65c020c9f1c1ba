/*
 * Runs a macro entry on one invocation and sorts the result into printed text, a compile error
 * with the source range it points at, or a panic. Both public runners go through `run`, which
 * expands the arguments and lets `outcome_of` do the sorting. The help record leaves `run` by
 * reference, since the note made from it also needs the range of the finished outcome.
 */
#include "kairo-expand/outcome.h"

#include "kairo-expand/help.h"
#include "kairo-expand/literal_bytes.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kairo::expand {

namespace {

bool is_punct(const TokenTree& tree, char ch, Spacing spacing) noexcept {
    return tree.is_punct(ch) && tree.spacing() == spacing;
}

bool is_ident(const TokenTree& tree, std::string_view text) noexcept { return tree.is_ident() && tree.text() == text; }

// `::core::compile_error!`
bool is_compile_error_path(const TokenStream& s) noexcept {
    // Indexes seven trees unchecked, so the caller must test the size first. Spacing counts as
    // well: each `::` has to be a joint colon followed by one that stands alone.
    return is_punct(s[0], ':', Spacing::Joint) && is_punct(s[1], ':', Spacing::Alone) && is_ident(s[2], "core") &&
           is_punct(s[3], ':', Spacing::Joint) && is_punct(s[4], ':', Spacing::Alone) &&
           is_ident(s[5], "compile_error") && is_punct(s[6], '!', Spacing::Alone);
}

// The part of the description literal that the error is about, when the
// error points at that literal alone.
std::optional<source_reader::Range> description_range(const std::vector<source_reader::SourceTree>& trees,
                                                      const CompileError& error,
                                                      std::optional<DescriptionBytes> bytes) {
    // An index is read only from an input span, and equal start and end spans mean that a single
    // token is blamed.
    const bool at_one_token = error.start == error.end && error.start.kind() == Span::Kind::Input;
    if (!bytes || !at_one_token || error.start.index() >= trees.size()) return std::nullopt;
    const source_reader::SourceTree& literal = trees[error.start.index()];
    if (literal.kind != TokenTree::Kind::Literal) return std::nullopt;
    const std::optional<source_reader::Range> inside = source_of_bytes(literal.text, *bytes);
    if (!inside) return std::nullopt;
    // `inside` counts from the start of the literal's text, so it is shifted by where the literal
    // lies: 3..5 in a literal that begins at 40 becomes 43..45.
    return source_reader::Range{literal.range.begin + inside->begin, literal.range.begin + inside->end};
}

Outcome outcome_of(const std::vector<source_reader::SourceTree>& trees, const source_reader::Input& input,
                   std::string_view path, const Expansion& expansion, ExpansionPrinter printer) {
    if (expansion.panic) return {Outcome::Kind::Panic, *expansion.panic, input.range(Span::call_site())};
    if (std::optional<CompileError> error = as_compile_error(expansion.tokens)) {
        const source_reader::Range start = input.range(error->start);
        const source_reader::Range end = input.range(error->end);
        // The larger end keeps the range from turning backwards: spans 10..14 and 20..25 give
        // 10..25, while 10..14 and 2..5 give 10..14.
        const source_reader::Range whole{start.begin, std::max(start.end, end.end)};
        const source_reader::Range range =
            description_range(trees, *error, expansion.description_bytes).value_or(whole);
        // Only the start span decides this; an error that starts at an input token gets an empty
        // origin.
        const bool at_site =
            error->start.kind() == Span::Kind::CallSite || error->start.kind() == Span::Kind::MixedSite;
        const std::string_view origin = at_site ? path : std::string_view();
        return {Outcome::Kind::CompileError, std::move(error->message), range, {}, {}, origin};
    }
    // With a null printer the kind is still Expanded, but the text is empty.
    return {Outcome::Kind::Expanded, printer == nullptr ? std::string() : printer(expansion.tokens), {}};
}

// Runs the macro; `help` takes the record of its compile error.
Outcome run(const MacroEntry& entry, const Invocation& invocation, ExpansionPrinter printer, Help& help) {
    const source_reader::Input input(invocation.arguments->children, invocation.range);
    // Sorting and printing happen inside the `try` too, so a standard exception thrown by the
    // printer also ends as a panic outcome.
    try {
        const Expansion expansion = entry.expand(input.tokens());
        // Not reached when `expand` throws, which leaves the caller's record as it was.
        help = expansion.help;
        return outcome_of(invocation.arguments->children, input, invocation.path, expansion, printer);
    } catch (const std::exception& exception) {
        return {Outcome::Kind::Panic, exception.what(), invocation.range};
    }
}

}  // namespace

std::optional<CompileError> as_compile_error(const TokenStream& expansion) {
    // Eight trees are the seven of the path and `!` plus the argument group. The size is tested
    // first because the path check indexes without bounds.
    if (expansion.size() != 8 || !is_compile_error_path(expansion)) return std::nullopt;
    const TokenTree& argument = expansion[7];
    if (!argument.is_group() || argument.delimiter() != Delimiter::Parenthesis || argument.stream().size() != 1)
        return std::nullopt;
    const TokenTree& message = argument.stream()[0];
    if (!message.is_literal() || message.literal_kind() != LiteralKind::String) return std::nullopt;
    return CompileError{message.value(), expansion[0].span(), argument.span()};
}

Shown shown(const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::Panic) return {"proc macro panicked", "message: " + outcome.text};
    return {outcome.text, outcome.help};
}

Outcome run_macro(const MacroEntry& entry, const Invocation& invocation, std::string_view source,
                  ExpansionPrinter printer) {
    Help help;
    Outcome outcome = run(entry, invocation, printer, help);
    // Expansions and panics return here, so a note is made only for a compile error.
    if (outcome.kind != Outcome::Kind::CompileError) return outcome;
    Note note = help_note(help, {entry, source, invocation, outcome.range});
    outcome.help = std::move(note.text);
    outcome.fix = std::move(note.fix);
    return outcome;
}

// Tells whether and how a macro fails without the cost of printing or of a help note: an
// expansion's text stays empty, and so does a compile error's help.
Outcome run_macro_unhelped(const MacroEntry& entry, const Invocation& invocation) {
    Help unused;
    return run(entry, invocation, nullptr, unused);
}

}  // namespace kairo::expand
