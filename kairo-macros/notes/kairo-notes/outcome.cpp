/*
 * Runs a macro entry on a parsed invocation and sorts what happens into an Outcome. run makes the
 * call and catches exceptions, outcome_of maps the result to a kind, text and source range, and
 * description_range narrows that range for errors about part of a literal. The error's help record
 * travels beside the outcome, and run_macro turns it into a note only once the range is known.
 */
#include "kairo-notes/outcome.h"

#include "kairo-notes/help.h"
#include "kairo-notes/literal_bytes.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kairo::notes {

namespace {

// The part of the description literal that the error is about, when the
// error points at that literal alone.
std::optional<source_reader::Range> description_range(const std::vector<source_reader::SourceTree>& trees,
                                                      const Error& error) {
    const std::optional<DescriptionBytes> bytes = error.description_bytes();
    const Span at = error.span_start();
    const bool at_one_token = at == error.span_end() && at.kind() == Span::Kind::Input;
    if (!bytes || !at_one_token || at.index() >= trees.size()) return std::nullopt;
    const source_reader::SourceTree& literal = trees[at.index()];
    if (literal.kind != TokenTree::Kind::Literal) return std::nullopt;
    const std::optional<source_reader::Range> inside = source_of_bytes(literal.text, *bytes);
    if (!inside) return std::nullopt;
    // The inner range counts from the literal's first byte, so it is shifted: 3..5 in a literal at
    // 20 becomes 23..25.
    return source_reader::Range{literal.range.begin + inside->begin, literal.range.begin + inside->end};
}

Outcome outcome_of(const std::vector<source_reader::SourceTree>& trees, const source_reader::Input& input,
                   std::string_view path, const Expansion& expansion, ExpansionPrinter printer) {
    if (expansion) return {Outcome::Kind::Expanded, printer == nullptr ? std::string() : printer(*expansion), {}};
    const Error& error = expansion.error();
    // Tested before the spans are read, since an internal error is reported as a panic at the call
    // site.
    if (error.is_internal()) return {Outcome::Kind::Panic, error.message(), input.range(Span::call_site())};
    const source_reader::Range start = input.range(error.span_start());
    const source_reader::Range end = input.range(error.span_end());
    // The larger end keeps the range from inverting when the end span lies before the start:
    // 10..14 with 4..6 stays 10..14.
    const source_reader::Range whole{start.begin, std::max(start.end, end.end)};
    const source_reader::Range range = description_range(trees, error).value_or(whole);
    const Span::Kind site = error.span_start().kind();
    const bool at_site = site == Span::Kind::CallSite || site == Span::Kind::MixedSite;
    const std::string_view origin = at_site ? path : std::string_view();
    return {Outcome::Kind::CompileError, error.message(), range, {}, {}, origin};
}

// Runs the macro; `help` takes the record of its compile error.
Outcome run(const MacroEntry& entry, const Invocation& invocation, ExpansionPrinter printer, Help& help) {
    const source_reader::Input input(invocation.arguments->children, invocation.range);
    try {
        // The printer runs inside this try as well, through outcome_of, so a std::exception from
        // it also becomes a Panic.
        const Expansion expansion = entry.expand(input.tokens());
        // Filled for an internal error too; run_macro then ignores it because the kind is Panic.
        if (!expansion) help = expansion.error().help();
        return outcome_of(invocation.arguments->children, input, invocation.path, expansion, printer);
    } catch (const std::exception& exception) {
        return {Outcome::Kind::Panic, exception.what(), invocation.range};
    }
}

}  // namespace

Outcome run_macro(const MacroEntry& entry, const Invocation& invocation, std::string_view source,
                  ExpansionPrinter printer) {
    Help help;
    Outcome outcome = run(entry, invocation, printer, help);
    if (outcome.kind != Outcome::Kind::CompileError) return outcome;
    // Uses the range run settled on, already narrowed where the error concerns part of a
    // description.
    Note note = help_note(help, {entry, source, invocation, outcome.range});
    outcome.help = std::move(note.text);
    outcome.fix = std::move(note.fix);
    return outcome;
}

Outcome run_macro_unhelped(const MacroEntry& entry, const Invocation& invocation) {
    Help unused;
    return run(entry, invocation, nullptr, unused);
}

}  // namespace kairo::notes
