// An owning pointer with the value semantics of what it points at: a copy
// copies the pointee, equality compares the pointees. It lets a tree node
// hold exactly one child of its own type.
#pragma once

#include <memory>
#include <utility>

namespace kairo::format_description::public_ {

template <class T>
class Box {
public:
    explicit Box(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other) : value_(std::make_unique<T>(*other.value_)) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) { return *this = Box(other); }
    Box& operator=(Box&&) noexcept = default;
    ~Box() = default;

    T& operator*() noexcept { return *value_; }
    const T& operator*() const noexcept { return *value_; }
    T* operator->() noexcept { return value_.get(); }
    const T* operator->() const noexcept { return value_.get(); }

    bool operator==(const Box& other) const { return *value_ == *other.value_; }

private:
    // Never null, except in a moved-from box, which is only destroyed or
    // assigned to.
    std::unique_ptr<T> value_;
};

}  // namespace kairo::format_description::public_
