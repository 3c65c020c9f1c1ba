// The properties every fuzz target asserts of an expansion. A violation
// aborts, so that libFuzzer keeps the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kairo/base/token.h"
#include "kairo/base/version.h"
#include "kairo/entry/lib.h"

namespace kairo::fuzz {

[[noreturn]] void violated(std::string_view property, std::string_view detail = {});

enum class Shape { Code, CompileError };

// An expansion of well-formed input is never a panic. It is either code,
// `const { ... }` with no compile error inside, or exactly the eight trees of
// one compile error, whose range starts no later than it ends. Every span in
// it is a site or names one of the `input_size` input tokens. Its printed
// text lexes back as Rust source, groups balanced.
Shape check_expansion(const Expansion& expansion, std::size_t input_size);

// The message of the compile error that `expansion` is, which must be one.
std::string compile_error_message(const Expansion& expansion);

// `version = N, LITERAL`, the input of `format_description!` with the
// literal as its fifth token.
inline constexpr std::uint32_t literal_index = 4;
TokenStream versioned_input(std::string_view number, std::string_view literal);

// What the `format_description` driver makes of a literal at
// `literal_span` that decodes to `bytes`: the description built and emitted,
// or its error as an entry point reports it.
Expansion expand_description(FormatDescriptionVersion version, std::string_view bytes, Span literal_span);

}  // namespace kairo::fuzz
