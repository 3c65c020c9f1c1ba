// What running a macro on an invocation comes to: an expansion to print, a
// compile error to report, or a panic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kairo-expand/invocation.h"
#include "kairo-expand/print.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

namespace kairo::expand {

// The parts of an expansion that has exactly the shape that
// `Error::to_compile_error` makes, `::core::compile_error!("message")`: the
// start span is the first tree's, the end span the argument group's.
struct CompileError {
    std::string message;
    Span start;
    Span end;
};

std::optional<CompileError> as_compile_error(const TokenStream& expansion);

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
};

// What the compiler shows for a compile error or a panic: the error's
// message, or for a panic "proc macro panicked" with the panic's message as
// a help note. kairo-expand adds a compile error's own help note, which the
// compiler cannot show.
struct Shown {
    std::string_view message;
    std::string help;
};

Shown shown(const Outcome& outcome);

// How an expansion becomes text: `print`, `print_pretty`, or null where
// only whether it expanded matters.
using ExpansionPrinter = std::string (*)(const TokenStream&);

// Runs the macro on the invocation's arguments. An exception that escapes
// the macro counts as its panic.
Outcome run_macro(const MacroEntry& entry, const Invocation& invocation, ExpansionPrinter printer = print);

}  // namespace kairo::expand
