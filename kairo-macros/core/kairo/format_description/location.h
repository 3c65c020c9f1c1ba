// Positions inside the decoded description bytes, and values paired with the
// range they came from. A `Range` is not a host `Span`: it covers bytes of
// the description and ends at its last byte, inclusive.
//
// Every stage of the description reports a fault as a custom macro error
// with one message of messages.h, made by `Location::error` or
// `Range::error`.
//
// The compiler underlines whole tokens only, so every error is reported at a
// host span. The byte offsets still travel with each error, as the bytes it
// is about, for kairo-expand, which underlines that part of the literal.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "kairo/base/error.h"
#include "kairo/base/token.h"
#include "kairo/format_description/messages.h"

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
    constexpr bool is_dummy() const noexcept { return byte == UINT32_MAX; }
    // A custom macro error underlining exactly the host span, about this byte.
    kairo::Error error(Message message) const;
    kairo::Error error(StaticText message) const;
};

struct Range {
    Location start;
    Location end;

    static constexpr Range dummy() noexcept { return {}; }

    constexpr Range shrink_to_start() const noexcept { return {start, start}; }
    constexpr Range shrink_to_end() const noexcept { return {end, end}; }
    // A custom macro error at the start's host span, about these bytes.
    kairo::Error error(Message message) const { return error(text_of(message)); }
    kairo::Error error(StaticText message) const {
        kairo::Error error = kairo::Error::custom(message, start.host_span, start.host_span);
        if (start.is_dummy() || end.is_dummy()) return error;
        return std::move(error).at_description_bytes({start.byte, end.byte});
    }
};

constexpr Range Location::to(Location end) const noexcept { return {*this, end}; }

inline kairo::Error Location::error(Message message) const { return to(*this).error(message); }
inline kairo::Error Location::error(StaticText message) const { return to(*this).error(message); }

template <class T>
struct Spanned {
    T value;
    Range range;

    const T& operator*() const noexcept { return value; }
    const T* operator->() const noexcept { return &value; }
};

}  // namespace kairo::format_description
