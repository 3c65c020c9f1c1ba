// Arbitrary bytes as Rust source: the tokens the compiler's lexer makes of
// it, where it lexes on, become the input tokens of each of the seven
// macros in turn, malformed literals and all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kairo;
    const std::string source = source_reader::normalized(std::string_view(reinterpret_cast<const char*>(data), size));
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    if (lexed.error) return -1;  // the compiler would stop before any macro runs
    const source_reader::Input input(lexed.trees, source_reader::Range{0, static_cast<std::uint32_t>(source.size())});
    for (const MacroEntry& entry : macros) fuzz::check_expansion(entry.expand(input.tokens()), input.tokens().size());
    return 0;
}
