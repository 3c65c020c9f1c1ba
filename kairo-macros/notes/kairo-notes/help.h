// The words of the help notes that the core attaches to its errors, and the
// edits they describe: the range of a value for the input at hand, the
// nearest name, key or value that the description accepts there, and how to
// write what was written otherwise. Names, keys and values come from the
// vocabulary table.
#pragma once

#include <string>

#include "kairo-notes/fix.h"
#include "kairo/base/help.h"

namespace kairo::notes {

// A help note and the edit it describes, empty for a note that names none.
struct Note {
    std::string text;
    Fix fix;
};

// The note of `help` for the failure, or none (an empty text) where the facts
// show no fix: a number that did not read for another reason than the one
// its note is about, a name that nothing accepted is close to, an edit that
// does not hold.
Note help_note(const Help& help, const Failure& failure);

}  // namespace kairo::notes
