// What the body of a quoted literal may hold, as the compiler checks it:
// the escapes and characters each kind of literal allows. The lexer finds
// where a literal ends; these checks report each fault the compiler
// reports in it, and the literal is a token all the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "source-reader/source.h"

namespace kairo::source_reader {

enum class Quoted : std::uint8_t { Char, Byte, String, ByteString, CString };

// Where a quoted literal lies in the source: [begin, end) is the literal
// without its suffix, [body_begin, body_end) the text between its quotes.
struct QuotedBounds {
    std::size_t begin;
    std::size_t body_begin;
    std::size_t body_end;
    std::size_t end;
};

// Appends to `faults` what the compiler reports in a cooked literal, escapes
// in force, in its order: every fault of a string, the first of a char.
void check_cooked_body(std::string_view source, QuotedBounds bounds, Quoted kind, std::vector<LexError>& faults);

// Appends what the compiler reports in a raw string (`kind` is String,
// ByteString or CString).
void check_raw_body(std::string_view source, QuotedBounds bounds, Quoted kind, std::vector<LexError>& faults);

}  // namespace kairo::source_reader
