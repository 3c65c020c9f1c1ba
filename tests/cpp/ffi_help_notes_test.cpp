// The C entry as the macros' `nightly` feature builds it: a compile error
// whose fix is known is answered with its note first, then the same tokens
// as without it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "kairo/base/token.h"
#include "kairo/entry/lib.h"
#include "wire_codec.h"

namespace kairo {
namespace {

// Each input is one literal, as the compiler hands it over; this build
// links no lexer but the notes' own.
TokenStream literal_input(std::string_view literal) {
    TokenStream input;
    input.push(TokenTree::input_literal(literal, Span::input(0)));
    return input;
}

std::string call(std::string_view macro, std::string_view literal) {
    const test::Bytes buffer = test::encode(literal_input(literal));
    const auto id = static_cast<std::uint8_t>(find_macro(macro) - macros.data());
    const test::DecodedAnswer answer = test::call_c_entry(id, buffer.data(), buffer.size(), nullptr, 0);
    EXPECT_EQ(answer.malformed, "");
    return answer.described;
}

std::string error_tokens(std::string_view macro, std::string_view literal) {
    return test::describe(find_macro(macro)->expand(literal_input(literal)));
}

TEST(HelpNotes, ComeBeforeTheErrorsTokens) {
    const struct {
        const char* macro;
        const char* input;
        const char* help;
    } cases[] = {
        {"format_description", R"("[yaer]")", "help did you mean `year`?\nfrom @in0\nto @in0\npart 2..6\n"},
        {"time", "12am", "help write a space: `12 am`\nfrom @start0\nto @end0\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.macro, c.input), c.help + error_tokens(c.macro, c.input)) << c.macro << '!' << c.input;
}

TEST(HelpNotes, LeaveAnErrorWithoutOneAndAnExpansionAsTheyAre) {
    for (const char* input : {R"("[foo]")", R"("[hour]")"})
        EXPECT_EQ(call("format_description", input), error_tokens("format_description", input)) << input;
}

}  // namespace
}  // namespace kairo
