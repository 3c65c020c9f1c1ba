// Text that lives as long as the program: what identifiers the library
// writes and the names and messages of errors borrow, so that neither copies
// it. Only a string literal or a named constant can make one; a local
// std::string does not compile, since the constructors are consteval.
#pragma once

#include <string_view>

namespace kairo {

class StaticText {
public:
    constexpr StaticText() noexcept = default;
    consteval StaticText(const char* text) noexcept : text_(text) {}

    constexpr std::string_view view() const noexcept { return text_; }
    constexpr operator std::string_view() const noexcept { return text_; }

private:
    // The token model reads the view itself (docs/ARCHITECTURE.md, "Cost at -O0").
    friend class TokenStream;
    friend class TokenTree;

    std::string_view text_;
};

}  // namespace kairo
