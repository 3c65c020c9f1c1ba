// The words of the help notes that the core attaches to its errors: the
// range of a value for the input at hand, the nearest name, key or value that
// the description's version accepts, and how to write what was written
// otherwise. Names, keys and values come from the vocabulary table.
#pragma once

#include <string>

#include "kairo/base/help.h"

namespace kairo::expand {

// The note, or an empty text where the facts it was given show no fix: a
// number that did not read for another reason than the one its note is
// about, a name that nothing accepted is close to.
std::string help_text(const Help& help);

}  // namespace kairo::expand
