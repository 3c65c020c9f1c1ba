// The result of a fallible operation: its value or one `Error`.
#pragma once

#include <cassert>
#include <new>
#include <type_traits>
#include <utility>

#include "kairo/base/error.h"

namespace kairo {

// A flag and a union rather than a std::variant: every fallible function
// returns one, for some seventy value types, and the variant's generic
// machinery would be most of the code the compiler generates for them.
// Reading the side that is not held is a bug, checked in debug builds.
template <class T>
class [[nodiscard]] Result {
public:
    // By reference, so that returning a value moves it once, not twice.
    Result(T&& value) : has_value_(true) { ::new (static_cast<void*>(&value_)) T(std::move(value)); }
    Result(const T& value) requires std::is_copy_constructible_v<T> : has_value_(true) {
        ::new (static_cast<void*>(&value_)) T(value);
    }
    Result(Error error) noexcept : has_value_(false) { ::new (static_cast<void*>(&error_)) Error(std::move(error)); }

    Result(const Result& other) requires std::is_copy_constructible_v<T> : has_value_(other.has_value_) {
        construct_from(other);
    }
    Result(Result&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : has_value_(other.has_value_) {
        construct_from(std::move(other));
    }
    // A moved-from result keeps its side, holding a moved-from value or error.
    Result& operator=(Result other) noexcept(std::is_nothrow_move_constructible_v<T>) {
        this->~Result();
        ::new (static_cast<void*>(this)) Result(std::move(other));
        return *this;
    }
    ~Result() {
        if (has_value_)
            value_.~T();
        else
            error_.~Error();
    }

    explicit operator bool() const noexcept { return has_value_; }

    T& value() & {
        assert(has_value_);
        return value_;
    }
    const T& value() const& {
        assert(has_value_);
        return value_;
    }
    T&& value() && {
        assert(has_value_);
        return std::move(value_);
    }
    // Each checks and returns the value itself rather than through value(): cheaper to compile.
    T* operator->() {
        assert(has_value_);
        return &value_;
    }
    const T* operator->() const {
        assert(has_value_);
        return &value_;
    }
    T& operator*() & {
        assert(has_value_);
        return value_;
    }
    const T& operator*() const& {
        assert(has_value_);
        return value_;
    }

    Error& error() & {
        assert(!has_value_);
        return error_;
    }
    const Error& error() const& {
        assert(!has_value_);
        return error_;
    }
    Error&& error() && {
        assert(!has_value_);
        return std::move(error_);
    }

private:
    // Copies or moves the side of `other` that `has_value_` names.
    template <class Other>
    void construct_from(Other&& other) {
        if (has_value_)
            ::new (static_cast<void*>(&value_)) T(std::forward<Other>(other).value_);
        else
            ::new (static_cast<void*>(&error_)) Error(std::forward<Other>(other).error_);
    }

    bool has_value_;
    union {
        T value_;
        Error error_;
    };
};

// For operations that yield nothing but may fail.
struct Unit {};

}  // namespace kairo
