// The error of the format-description stages and the result type they return.
#pragma once

#include <string_view>
#include <utility>

#include "kairo/error.h"
#include "kairo/result.h"
#include "kairo/token.h"

namespace kairo::format_description {

// A fault in the description string: one fixed message (static storage) and
// the host span it is reported at. Byte positions never reach it, since the
// compiler can only underline whole tokens.
class Error {
public:
    constexpr Error(std::string_view message, kairo::Span host_span) noexcept
        : message_(message), host_span_(host_span) {}

    constexpr std::string_view message() const noexcept { return message_; }
    constexpr kairo::Span host_span() const noexcept { return host_span_; }

    // A custom macro error underlining exactly the host span.
    operator kairo::Error() const { return kairo::Error::custom(message_, host_span_, host_span_); }

private:
    std::string_view message_;
    kairo::Span host_span_;
};

// The macro result, also constructible from a description error. Internal
// errors of the decoder travel through the same channel, so every stage
// simply passes its first error up.
template <class T>
class [[nodiscard]] Result : public kairo::Result<T> {
public:
    using kairo::Result<T>::Result;
    Result(Error error) : kairo::Result<T>(kairo::Error(error)) {}
};

}  // namespace kairo::format_description
