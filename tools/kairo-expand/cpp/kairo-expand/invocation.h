// Finding the kairo macro invocations in a lexed source file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kairo-expand/cfg.h"
#include "kairo-notes/invocation.h"
#include "source-reader/source.h"

namespace kairo::expand {

// Why the compiler never runs an invocation that the source holds.
enum class SkipReason : std::uint8_t {
    Cfg,         // in an item or attribute that the build's `cfg` (or a `#[test]`) leaves out
    MacroRules,  // in a `macro_rules!` matcher or body: run, if at all, where that macro is used
    Stringify,   // in the arguments of `stringify!`, which only become text
    OwnMacro,    // named after a `macro_rules!` macro of the file's own, which it calls instead
    Shebang,     // on a `#!` first line, which the compiler does not read
};
inline constexpr std::size_t skip_reason_count = 5;

// An invocation found in a file, and why the compiler never runs it, if it
// does not.
struct FoundInvocation : notes::Invocation {
    std::optional<SkipReason> skipped = {};
};

// The kairo invocations of a file, and what a reader of one file cannot
// know about the others.
struct FileInvocations {
    // In source order, those the compiler never runs marked with the reason.
    std::vector<FoundInvocation> invocations;
    // `macro_rules!` macros that invoke a kairo macro: what they receive is
    // known only where they are called.
    std::size_t wrapper_macros = 0;
    // Kairo macros made public by `pub use`, which other files may call
    // under another path.
    std::size_t re_exports = 0;
};

// Every invocation of one of the kairo macros anywhere in the trees:
// `name!(..)`, `name![..]` or `name!{..}`, with or without a path before the
// name, or under a name that `use kairo::macros::NAME as ALIAS;` gives it
// anywhere in the file. Their arguments are not searched further. Those that
// the compiler never runs under `cfg` are marked: in a `macro_rules!`
// definition, in `stringify!`, named after the file's own `macro_rules!`
// macro defined before them, in an item whose outer attributes (or a level
// whose inner ones) hold a `cfg` false under `cfg` or a `#[test]` without
// `test`, or in a `cfg_attr` whose condition is false.
FileInvocations find_kairo_invocations(std::span<const source_reader::SourceTree> trees, const CfgSet& cfg);

}  // namespace kairo::expand
