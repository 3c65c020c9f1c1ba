// Positions inside the decoded description bytes, and values paired with the
// range they came from. A `Range` is not a host `Span`: it covers bytes of
// the description and ends at its last byte, inclusive.
//
// Every stage of the description reports a fault as a custom macro error
// with one fixed message, made by `Location::error` or `Range::error`.
//
// No output shows the byte offsets: the compiler underlines whole tokens only,
// so every error is reported at a host span. They are kept for every position
// all the same, so that each token and tree node still says which bytes of the
// description it covers; the tests of the lexer and the parser check that.
#pragma once

#include <cstdint>
#include <string_view>

#include "kairo/error.h"
#include "kairo/token.h"

namespace kairo::format_description {

struct Range;

// A default-made location is the dummy one: the position of a value that was
// never written, reported at the call site.
struct Location {
    // Where an error at this position is reported: the whole string literal.
    kairo::Span host_span = kairo::Span::call_site();
    std::uint32_t byte = UINT32_MAX;

    static constexpr Location dummy() noexcept { return {}; }

    constexpr Range to(Location end) const noexcept;
    // A custom macro error underlining exactly the host span.
    kairo::Error error(std::string_view message) const { return kairo::Error::custom(message, host_span, host_span); }
};

struct Range {
    Location start;
    Location end;

    static constexpr Range dummy() noexcept { return {}; }

    constexpr Range shrink_to_start() const noexcept { return {start, start}; }
    constexpr Range shrink_to_end() const noexcept { return {end, end}; }
    kairo::Error error(std::string_view message) const { return start.error(message); }
};

constexpr Range Location::to(Location end) const noexcept { return {*this, end}; }

template <class T>
struct Spanned {
    T value;
    Range span;

    const T& operator*() const noexcept { return value; }
    const T* operator->() const noexcept { return &value; }
};

}  // namespace kairo::format_description
