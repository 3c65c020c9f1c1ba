// Diagnostics in the compiler's layout, over the source they point into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "source-reader/source.h"

namespace kairo::expand {

// A 1-based line and column; columns count characters, as the compiler's do.
struct LineColumn {
    std::size_t line;
    std::size_t column;
    bool operator==(const LineColumn&) const = default;
};

// Where a byte offset of the source lies (offsets past the end count as the end).
LineColumn locate(std::string_view source, std::uint32_t offset);

struct Diagnostic {
    std::string_view message;
    source_reader::Range range;
    std::string_view help;  // a `= help:` note, when not empty
};

// The diagnostic as the compiler prints it, with `file` as the source's name:
//   error: unexpected end of input
//    --> <input>:1:1
//     |
//   1 | date!()
//     | ^^^^^^^
// An empty range gets one `^`. A range over several lines is drawn as the
// compiler draws one: its first and last line joined by a line down the
// left, every line between shown.
std::string render(std::string_view source, std::string_view file, const Diagnostic& diagnostic);

}  // namespace kairo::expand
