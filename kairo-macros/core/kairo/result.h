// The result of a fallible operation: its value or one `Error`.
#pragma once

#include <utility>
#include <variant>

#include "kairo/error.h"

namespace kairo {

// Holds either alternative 0, the value, or alternative 1, the error. Reading the side that is not
// held throws std::bad_variant_access, so callers test the result first.
template <class T>
class [[nodiscard]] Result {
public:
    // Both constructors are implicit, so a function can return a plain value or an `Error`
    // directly.
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    // Tells success, not the value: a `Result<bool>` holding false still converts to true.
    explicit operator bool() const noexcept { return state_.index() == 0; }
    bool ok() const noexcept { return state_.index() == 0; }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }

    Error& error() & { return std::get<1>(state_); }
    const Error& error() const& { return std::get<1>(state_); }
    // Chosen by `std::move(result).error()`, which lets a caller pass the error on without copying
    // it.
    Error&& error() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<T, Error> state_;
};

// For operations that yield nothing but may fail.
struct Unit {};

}  // namespace kairo
