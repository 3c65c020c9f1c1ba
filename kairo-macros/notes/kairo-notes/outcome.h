// What running a macro on an invocation comes to: an expansion to print, a
// compile error to report, or a panic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kairo-notes/fix.h"
#include "kairo-notes/invocation.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

namespace kairo::notes {

struct Outcome {
    enum class Kind : std::uint8_t { Expanded, CompileError, Panic };
    Kind kind;
    // The printed expansion, the compile error's message or the panic's.
    std::string text;
    // Where a compile error or a panic points: a compile error from the
    // start of its start span to the end of its end span, or to the part of
    // a format description it is about; a panic (and an error at a site) at
    // the whole invocation.
    source_reader::Range range;
    // How to mend the input, when a compile error says; empty otherwise.
    std::string help = {};
    // The edit that the note describes, checked to hold; empty for a note
    // that names no edit.
    Fix fix = {};
    // The invocation's path as the compiler names the macro (borrowed from
    // the invocation), when a compile error lies at the invocation's own
    // site rather than at its input; empty otherwise.
    std::string_view macro_origin = {};
};

// How an expansion becomes text (kairo-expand's `print` or `print_pretty`),
// or null where only whether it expanded matters.
using ExpansionPrinter = std::string (*)(const TokenStream&);

// Runs the macro on the invocation's arguments, lexed from the normalized
// `source`. An exception that escapes the macro counts as its panic. A
// compile error gets its help note, with the note's fix where it holds.
Outcome run_macro(const MacroEntry& entry, const Invocation& invocation, std::string_view source,
                  ExpansionPrinter printer);

// The same without help notes, and with no expansion printed: whether it
// expands, and the error where it does not.
Outcome run_macro_unhelped(const MacroEntry& entry, const Invocation& invocation);

}  // namespace kairo::notes
