// The inputs every benchmark measures, each built once: the tokens of one
// macro invocation, both as the host token model and as the wire buffer
// that the Rust bridge sends over the C ABI.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kairo/base/token.h"
#include "kairo/format_description/public/item.h"

namespace kairo::bench {

// One top-level input token as the compiler hands it over.
struct InputToken {
    TokenTree::Kind kind;
    std::string text;  // a punct's character, or the source text
};

// One macro invocation. The stream borrows from `tokens`, so a case is built
// in place and never moved.
struct Case {
    std::string name;
    std::uint8_t macro_id;
    std::vector<InputToken> tokens;
    // The length of the description string, for the cases that scale one.
    std::size_t description_bytes = 0;
    TokenStream stream;
    std::vector<std::uint8_t> wire;

    Case(std::string name, std::uint8_t macro_id, std::vector<InputToken> tokens, std::size_t description_bytes = 0);
    Case(const Case&) = delete;
    Case& operator=(const Case&) = delete;
};

// Every expansion case, in the order the reports list them.
const std::vector<Case*>& expansion_cases();

// The case named `name`, or null.
const Case* find_case(std::string_view name);

// The optimizer cases: a compound of `count` string literals, which the
// optimizer merges into one.
struct OptimizerCase {
    std::string name;
    std::size_t count;
};
const std::vector<OptimizerCase>& optimizer_cases();
const OptimizerCase* find_optimizer_case(std::string_view name);
format_description::public_::OwnedFormatItem compound_of_literals(std::size_t count);

// One expansion through the registered entry point, and one through the C
// ABI as the bridge makes it (decoding the wire buffer and encoding the
// answer included). Each releases what it produced, as the bridge does.
void run_entry(const Case& c);
void run_c_abi(const Case& c);

// Empty when both roads expand the case into code (not into a compile
// error or a panic); otherwise what went wrong.
std::string check(const Case& c);

}  // namespace kairo::bench
