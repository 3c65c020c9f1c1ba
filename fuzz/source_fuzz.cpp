// Arbitrary bytes as Rust source: what the compiler's lexer accepts becomes
// the input tokens of each of the seven macros in turn.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "kairo-expand/source.h"
#include "kairo/lib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kairo;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const expand::SourceTrees lexed = expand::lex(source);
    if (lexed.error) return -1;  // the compiler would stop before any macro runs
    const expand::Input input(lexed.trees, expand::Range{0, static_cast<std::uint32_t>(size)});
    for (const MacroEntry& entry : macros) fuzz::check_expansion(entry.expand(input.tokens()), input.tokens().size());
    return 0;
}
