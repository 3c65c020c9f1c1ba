// Positions inside the decoded description bytes, and values paired with the
// range they came from. This `Span` is not the host's: it covers bytes of the
// description and ends at its last byte, inclusive.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "kairo/format_description/error.h"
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
    constexpr Error error(std::string_view message) const noexcept { return Error(message, host_span); }
};

struct Span {
    Location start;
    Location end;

    static constexpr Span dummy() noexcept { return {}; }

    constexpr Span shrink_to_start() const noexcept { return {start, start}; }
    constexpr Span shrink_to_end() const noexcept { return {end, end}; }
    constexpr Error error(std::string_view message) const noexcept { return start.error(message); }
};

constexpr Span Location::to(Location end) const noexcept { return {*this, end}; }

template <class T>
struct Spanned {
    T value;
    Span span;

    const T& operator*() const noexcept { return value; }
    const T* operator->() const noexcept { return &value; }

    template <class F>
    Spanned<std::invoke_result_t<F, const T&>> map(F&& f) const {
        return {std::forward<F>(f)(value), span};
    }
};

template <class T>
Spanned<T> spanned(T value, Span span) {
    return {std::move(value), span};
}

// An optional spanned value as a spanned optional: an absent value is placed
// at the dummy span, so that an error about it points at the call site.
template <class T>
Spanned<std::optional<T>> transpose(std::optional<Spanned<T>> value) {
    if (!value) return {std::nullopt, Span::dummy()};
    return {std::optional<T>(std::move(value->value)), value->span};
}

}  // namespace kairo::format_description
