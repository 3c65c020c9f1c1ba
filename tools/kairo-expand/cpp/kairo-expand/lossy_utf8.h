// Bytes that should be UTF-8 as Rust shows them when they are not.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kairo::expand {

// Where the first byte lies that does not continue well-formed UTF-8; none
// when all of it is.
std::optional<std::size_t> first_invalid_byte(std::string_view bytes) noexcept;

// The bytes with each maximal ill-formed part replaced by U+FFFD, as Rust's
// `String::from_utf8_lossy` replaces them (and so `Path::display`).
std::string lossy_utf8(std::string_view bytes);

}  // namespace kairo::expand
