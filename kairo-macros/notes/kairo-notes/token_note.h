// The help note of an invocation that the compiler handed over as tokens:
// the note, the range and the checked fix that kairo-expand finds for the
// same invocation in source, for the macros to show with their `nightly`
// feature.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
// where the error has no note, or its facts show no fix. `touches_next`
// holds a byte per tree of `input`, nonzero where the tree ends where the
// next one starts in the source.
//
// The invocation is written out as source, `name!(trees)`, and read back as
// kairo-expand reads a file, so that the note is kairo-expand's, its fix
// checked by running the macro on the edited text. The trees are written
// as the compiler's text forms, touching where they touch in the source and
// a space apart elsewhere, so that the text lexes as the source does after
// a fix too: written out, the `11.0e3` of `11.0e3.0e3a` joins what follows.
std::optional<TokenNote> token_note(const MacroEntry& entry, const TokenStream& input, std::string_view touches_next,
                                    const Error& error);

}  // namespace kairo::notes
