// Diagnostics in the compiler's layout, over the source they point into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kairo-notes/outcome.h"
#include "source-reader/source.h"

namespace kairo::expand {

// A 1-based line and column; columns count characters, as the compiler's do.
struct LineColumn {
    std::size_t line;
    std::size_t column;
    bool operator==(const LineColumn&) const = default;
};

// A source and where each of its lines starts, so that placing an offset
// costs a search of the table instead of a count from the start: a file's
// diagnostics together cost its length once, whatever their number.
class SourceLines {
public:
    explicit SourceLines(std::string_view source);

    std::string_view source() const noexcept { return source_; }
    // The 0-based line that holds `offset`, at most the source's size; a line
    // feed belongs to the line it ends.
    std::size_t line_of(std::size_t offset) const noexcept;
    // Where the 0-based line `line` starts, and where its text ends: before
    // its line feed (and a CR before that), or at the end of the source.
    std::size_t start_of(std::size_t line) const noexcept { return starts_[line]; }
    std::size_t end_of(std::size_t line) const noexcept;
    std::size_t count() const noexcept { return starts_.size(); }

private:
    std::string_view source_;
    std::vector<std::size_t> starts_;
};

// Where a byte offset of the source lies (offsets past the end count as the end).
LineColumn locate(const SourceLines& lines, std::uint32_t offset);
LineColumn locate(std::string_view source, std::uint32_t offset);

struct Diagnostic {
    std::string_view message;
    source_reader::Range range;
    std::string_view help;  // a `= help:` note, when not empty
    // The path of the macro the error is reported from, as written, when it
    // lies at the invocation's own site: the compiler then adds
    // `= note: this error originates in the macro `PATH` ...`.
    std::string_view macro_origin = {};
    // Words after the underline of a range on one line, when not empty.
    std::string_view label = {};
    std::string_view code = {};  // the compiler's error code (`E0768`), when it gives one
};

// The diagnostic as the compiler prints it, with `file` as the source's name
// (`error[CODE]:` where it has a code):
//   error: unexpected end of input
//    --> <input>:1:1
//     |
//   1 | date!()
//     | ^^^^^^^
// An empty range gets one `^`. A range over several lines is drawn as the
// compiler draws one: its first and last line joined by a line down the
// left, with up to four lines after the first and the one before the last,
// and `...` for those left out.
std::string render(const SourceLines& lines, std::string_view file, const Diagnostic& diagnostic);
std::string render(std::string_view source, std::string_view file, const Diagnostic& diagnostic);

// What the compiler shows for a compile error or a panic: the error's
// message, or for a panic "proc macro panicked" with the panic's message as
// a help note. kairo-expand adds a compile error's own help note, which the
// compiler cannot show.
struct Shown {
    std::string_view message;
    std::string help;
};

Shown shown(const notes::Outcome& outcome);

}  // namespace kairo::expand
