// The macro error: what went wrong and where, turned into the macro's output
// only by `to_compile_error`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kairo/base/token.h"

namespace kairo {

struct Help;

// Bytes `first` to `last`, inclusive, of a decoded format description: the
// part of the string literal that an error is about. The compiler can only
// underline the whole literal, so `to_compile_error` ignores it; tools that
// read the source themselves underline this part.
struct DescriptionBytes {
    std::uint32_t first;
    std::uint32_t last;
    bool operator==(const DescriptionBytes&) const = default;
};

// One owning pointer to its payload, so that every result that can carry an
// error stays small and cheap to move, whichever side it holds. A moved-from
// error may only be assigned or destroyed.
//
// The component name or message is a static text, borrowed; the offending
// value of an invalid component is owned.
//
// An error may also carry a help note (help.h): how to mend the input, where
// the code that finds the fault knows. The compiler shows no notes from a
// proc macro, so `to_compile_error` leaves it out; kairo-expand prints it.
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
        // the message instead of emitting a compile error. The message is
        // the reason after "internal error: entered unreachable code:
        // internal error: ", which only `message` adds.
        Internal,
    };

    // Spans come in pairs, from the first to the last token at fault, or not
    // at all for an error about no token, which points at the mixed site.
    static Error missing_component(StaticText name, Span start = Span::mixed_site(), Span end = Span::mixed_site());
    static Error invalid_component(StaticText name, std::string value, Span start = Span::mixed_site(),
                                   Span end = Span::mixed_site());
    static Error expected_string(Span start = Span::mixed_site(), Span end = Span::mixed_site());
    static Error unexpected_token(const TokenTree& tree);
    static Error unexpected_end_of_input();
    static Error byte_string_not_permitted(Span start = Span::mixed_site(), Span end = Span::mixed_site());
    static Error custom(StaticText message, Span start, Span end);
    // A custom error about one token, or about none.
    static Error custom(StaticText message, Span at = Span::mixed_site());
    static Error internal(StaticText reason);

    Error(const Error& other);
    Error(Error&& other) noexcept : payload_(other.payload_) { other.payload_ = nullptr; }
    Error& operator=(Error other) noexcept;
    ~Error();

    Kind kind() const noexcept;
    bool is_internal() const noexcept;

    // Number reading moves an invalid component onto the token it came from.
    Error with_spans(Span start, Span end) &&;

    // Narrows the error to bytes inside the description it is about.
    Error at_description_bytes(DescriptionBytes bytes) &&;
    std::optional<DescriptionBytes> description_bytes() const noexcept;

    // Attaches a help note; one of kind `None` leaves the error without.
    Error with_help(Help help) &&;
    const Help& help() const noexcept;

    // The display text.
    std::string message() const;
    Span span_start() const noexcept;
    Span span_end() const noexcept;

    // `::core::compile_error!("message")`, its first seven trees at the start
    // span and its argument at the end span, so that the compiler underlines
    // the whole range between them.
    TokenStream to_compile_error() const;

private:
    struct Payload;

    explicit Error(Payload* payload) noexcept : payload_(payload) {}

    Payload* payload_;
};

}  // namespace kairo
