// The C entry as the macros' `nightly` feature builds it: a compile error
// whose fix is known is answered with its note first, then the same tokens
// as without it. The note reads where the trees touch from the bytes after
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "kairo/base/token.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"
#include "wire_codec.h"

namespace kairo {
namespace {

// The input as the compiler hands it over, lexed from `source`: the trees
// and where they touch.
struct Lexed {
    std::string source;
    source_reader::SourceTrees trees = source_reader::lex(source);
    source_reader::Input input{trees.trees, {0, static_cast<std::uint32_t>(source.size())}};
};

std::string call(std::string_view macro, std::string_view source) {
    const Lexed lexed{std::string(source)};
    test::Bytes buffer = test::encode(lexed.input.tokens());
    const std::string touches = test::touches_next(lexed.input);
    buffer.insert(buffer.end(), touches.begin(), touches.end());
    const auto id = static_cast<std::uint8_t>(find_macro(macro) - macros.data());
    const test::DecodedAnswer answer = test::call_c_entry(id, buffer.data(), buffer.size(), nullptr, 0);
    EXPECT_EQ(answer.malformed, "");
    return answer.described;
}

std::string error_tokens(std::string_view macro, std::string_view source) {
    const Lexed lexed{std::string(source)};
    return test::describe(find_macro(macro)->expand(lexed.input.tokens()));
}

TEST(HelpNotes, ComeBeforeTheErrorsTokens) {
    const struct {
        const char* macro;
        const char* input;
        const char* help;
    } cases[] = {
        {"format_description", R"("[yaer]")", "help did you mean `year`?\nfrom @in0\nto @in0\npart 2..6\n"},
        {"time", "12am", "help write a space: `12 am`\nfrom @start0\nto @end0\n"},
        // Written out, `11.0e3` joins the `.0e3a` that touches it: the note
        // is the range's, not the exponent's.
        {"timestamp", "11.0e3.0e3a",
         "help timestamps run from -377705116800 (-9999-01-01 0:00 UTC) to 253402300799 (9999-12-31 23:59:59 UTC)\n"
         "from @start0\nto @end0\n"},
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
