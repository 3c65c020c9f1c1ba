// Text that lives as long as the program: what identifiers the library
// writes and the names and messages of errors borrow, so that neither copies
// it. Only an array of constant characters makes one, which in practice is
// a string literal or a named constant: a std::string, a view or a pointer
// does not convert, nor an array that can change.
//
// A consteval constructor would also refuse a constant array on the stack,
// but clang 14 destroys temporaries that were never made when a switch case
// passes an immediate invocation and a temporary to one call.
#pragma once

#include <cstddef>
#include <string_view>

namespace kairo {

class StaticText {
public:
    constexpr StaticText() noexcept = default;
    template <std::size_t N>
    constexpr StaticText(const char (&text)[N]) noexcept : text_(text, N - 1) {}
    template <std::size_t N>
    StaticText(char (&text)[N]) = delete;

    constexpr std::string_view view() const noexcept { return text_; }
    constexpr operator std::string_view() const noexcept { return text_; }

private:
    // The token model reads the view itself (docs/ARCHITECTURE.md, "Cost at -O0").
    friend class TokenStream;
    friend class TokenTree;

    std::string_view text_;
};

}  // namespace kairo
