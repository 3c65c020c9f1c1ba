// The edit that a help note describes, as data, and its check: a note that
// names an edit is given only where the edited invocation passes the same
// macro.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kairo-notes/invocation.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

namespace kairo::notes {

// The text at `range` of the source, replaced with `replacement`; an empty
// range inserts.
struct Edit {
    source_reader::Range range;
    std::string replacement;
    bool operator==(const Edit&) const = default;
};

// Edits made together, in source order, none overlapping another.
using Fix = std::vector<Edit>;

// `text` with the fix made; the fix's offsets are into `text`.
std::string with_fix(std::string_view text, const Fix& fix);

// An invocation that failed, in the normalized source it was lexed from, and
// where its error points.
struct Failure {
    const MacroEntry& entry;
    std::string_view source;
    const Invocation& invocation;
    source_reader::Range error;
};

// Whether following the fix mends the fault: the edited invocation lexes and
// expands. With more than one fault in the input, the fix may clear its own
// and leave the next: then it holds when the edited invocation fails at a
// place after both the fix and the error it mends.
bool fix_holds(const Failure& failure, const Fix& fix);

}  // namespace kairo::notes
