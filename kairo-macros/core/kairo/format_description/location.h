// Positions inside the decoded description bytes, and values paired with the
// range they came from. This `Span` is not the host's: it covers bytes of the
// description and ends at its last byte, inclusive.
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

struct Span;

// A default-made location is the dummy one: the position of a value that was
// never written, reported at the call site.
struct Location {
    // Where an error at this position is reported: the whole string literal.
    kairo::Span host_span = kairo::Span::call_site();
    std::uint32_t byte = UINT32_MAX;

    static constexpr Location dummy() noexcept { return {}; }

    constexpr Span to(Location end) const noexcept;
    // A custom macro error underlining exactly the host span.
    kairo::Error error(std::string_view message) const { return kairo::Error::custom(message, host_span, host_span); }
};

struct Span {
    Location start;
    Location end;

    static constexpr Span dummy() noexcept { return {}; }

    constexpr Span shrink_to_start() const noexcept { return {start, start}; }
    constexpr Span shrink_to_end() const noexcept { return {end, end}; }
    kairo::Error error(std::string_view message) const { return start.error(message); }
};

constexpr Span Location::to(Location end) const noexcept { return {*this, end}; }

template <class T>
struct Spanned {
    T value;
    Span span;

    const T& operator*() const noexcept { return value; }
    const T* operator->() const noexcept { return &value; }
};

}  // namespace kairo::format_description
