// The macro error: what went wrong and where, turned into the macro's output
// only by `to_compile_error`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kairo/token.h"

namespace kairo {

class Error {
public:
    enum class Kind : std::uint8_t {
        MissingComponent,
        InvalidComponent,
        ExpectedString,
        UnexpectedToken,
        UnexpectedEndOfInput,
        ByteStringNotPermitted,
        Custom,
        // A broken invariant that no input can reach: the macro panics with
        // the message instead of emitting a compile error.
        Internal,
    };

    static Error missing_component(std::string_view name, std::optional<Span> start = {}, std::optional<Span> end = {});
    static Error invalid_component(std::string_view name, std::string value, std::optional<Span> start = {},
                                   std::optional<Span> end = {});
    static Error expected_string(std::optional<Span> start = {}, std::optional<Span> end = {});
    static Error unexpected_token(TokenTree tree);
    static Error unexpected_end_of_input();
    static Error byte_string_not_permitted(std::optional<Span> start = {}, std::optional<Span> end = {});
    static Error custom(std::string_view message, std::optional<Span> start = {}, std::optional<Span> end = {});
    static Error internal(std::string_view message);

    Kind kind() const noexcept { return kind_; }
    bool is_internal() const noexcept { return kind_ == Kind::Internal; }
    // The component name of a missing or invalid component.
    std::string_view name() const noexcept { return text_; }

    // Number reading moves an invalid component onto the token it came from.
    Error with_spans(Span start, Span end) &&;

    // The display text.
    std::string message() const;
    Span span_start() const noexcept;
    Span span_end() const noexcept;

    // `::core::compile_error!("message")`, its first seven trees at the start
    // span and its argument at the end span, so that the compiler underlines
    // the whole range between them.
    TokenStream to_compile_error() const;

private:
    Error(Kind kind, std::string_view text, std::optional<Span> start, std::optional<Span> end) noexcept
        : kind_(kind), text_(text), start_(start), end_(end) {}

    Kind kind_;
    // The component name, or the message of a custom or internal error.
    std::string_view text_;
    std::string value_;
    std::optional<Span> start_;
    std::optional<Span> end_;
    std::optional<TokenTree> tree_;
};

}  // namespace kairo
