// What the body of a quoted literal may hold, as the compiler checks it:
// the escapes and characters each kind of literal allows. The lexer finds
// where a literal ends; these checks decide whether it is well formed, so
// that only well-formed literals reach the macros' decoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kairo::source_reader {

enum class Quoted : std::uint8_t { Char, Byte, String, ByteString, CString };

// A fault in a body, with its byte range inside the body.
struct BodyError {
    std::string message;
    std::size_t begin;
    std::size_t end;
};

// The text between the quotes of a cooked literal, escapes in force.
std::optional<BodyError> check_cooked_body(std::string_view body, Quoted kind);

// The text between the delimiters of a raw string (`kind` is String,
// ByteString or CString).
std::optional<BodyError> check_raw_body(std::string_view body, Quoted kind);

}  // namespace kairo::source_reader
