// The help note of an invocation that the compiler handed over as tokens:
// the note, the range and the checked fix that kairo-expand finds for the
// same invocation in source, for the macros to show with their `nightly`
// feature.
#pragma once

#include <optional>
#include <string>

#include "kairo/base/error.h"
#include "kairo/base/token.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

namespace kairo::notes {

struct TokenNote {
    std::string text;
    // The range the note points at, from the start of `start` to the end of
    // `end`: the error's own.
    Span start;
    Span end;
    // Where inside the literal at `start` the note points instead, as byte
    // offsets into the literal's text: the part of a format description
    // that the error is about.
    std::optional<source_reader::Range> part;
};

// The note for `error`, which the macro of `entry` made of `input`; none
// where the error has no note, or its facts show no fix.
//
// The invocation is written out as source, `name!(tokens)`, and read back
// as kairo-expand reads a file, so that the note is kairo-expand's, its fix
// checked by running the macro on the edited text. The text is the compiler's
// tokens, a space between two that the compiler did not join: it lexes to
// the same trees, which is all the note depends on.
std::optional<TokenNote> token_note(const MacroEntry& entry, const TokenStream& input, const Error& error);

}  // namespace kairo::notes
