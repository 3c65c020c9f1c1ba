// Where the bytes of a string literal's value stand in its source text, so
// that an error about part of a format description can be underlined there.
#pragma once

#include <optional>
#include <string_view>

#include "kairo/base/error.h"
#include "source-reader/source.h"

namespace kairo::notes {

// The source range, as offsets into `literal` (the token's whole text,
// prefix and quotes included), of the characters and escapes that make
// bytes `bytes.first` to `bytes.last` of its value: an escape written as
// `\u{1F600}` or `\n` is underlined whole, a line continuation never. None
// when the text is no string literal or the bytes lie past its value.
std::optional<source_reader::Range> source_of_bytes(std::string_view literal, DescriptionBytes bytes);

}  // namespace kairo::notes
