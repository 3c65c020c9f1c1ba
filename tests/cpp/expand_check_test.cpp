// kairo-expand --check over one source: the lexer's errors before the
// macros', each file that cannot be read an error, and the summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "kairo-expand/cfg.h"
#include "kairo-expand/check.h"
#include "source-reader/source.h"

namespace kairo::expand {
namespace {

constexpr std::string_view source =
    "const A: char = 'ab';\n"
    "const D: kairo::Date = kairo::macros::date!(2023-02-29);\n";

// The source as the lexer makes it once it has lexed on from two errors:
// the trees of a text of the same length that holds none.
source_reader::SourceTrees lexed_on_from_two_errors() {
    static constexpr std::string_view lexed_text =
        "const A: char = 'a' ;\n"
        "const D: kairo::Date = kairo::macros::date!(2023-02-29);\n";
    static_assert(lexed_text.size() == source.size());
    source_reader::SourceTrees lexed = source_reader::lex(lexed_text);
    lexed.recovered.push_back({"character literal may only contain one codepoint", {16, 20}});
    lexed.recovered.push_back({"second", {0, 5}});
    return lexed;
}

TEST(CheckLexed, ReportsTheLexersErrorsFirstAndChecksOn) {
    const source_reader::SourceTrees lexed = lexed_on_from_two_errors();
    ASSERT_FALSE(lexed.error);
    std::ostringstream out;
    std::ostringstream err;
    const CheckCounts counts = check_lexed("in.rs", source, lexed, CfgSet(), MessageFormat::Human, out, err);
    EXPECT_EQ(counts.lexer_errors, 2u);
    EXPECT_EQ(counts.checked, 1u);
    EXPECT_EQ(counts.failed, 1u);
    EXPECT_FALSE(counts.passed());
    EXPECT_EQ(out.str(), "");
    const std::string text = err.str();
    const std::size_t first = text.find("error: character literal may only contain one codepoint\n --> in.rs:1:17\n");
    const std::size_t second = text.find("error: second\n --> in.rs:1:1\n");
    const std::size_t macro = text.find("error: invalid component: day was 29\n --> in.rs:2:53\n");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(macro, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, macro);
    EXPECT_TRUE(text.ends_with("1 invocation checked, 1 failed, 0 skipped\n")) << text;
}

TEST(CheckLexed, ALexersErrorIsAnErrorWithNoMacroInJson) {
    std::ostringstream out;
    std::ostringstream err;
    check_lexed("in.rs", source, lexed_on_from_two_errors(), CfgSet(), MessageFormat::Json, out, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(out.str().starts_with(
        "{\"reason\":\"diagnostic\",\"level\":\"error\",\"file\":\"in.rs\",\"line_start\":1,\"column_start\":17,"
        "\"line_end\":1,\"column_end\":21,\"message\":\"character literal may only contain one codepoint\","
        "\"help\":null,\"macro\":null,\"fixes\":[]}\n"))
        << out.str();
    EXPECT_NE(out.str().find("\"lexer_errors\":2,"), std::string::npos) << out.str();
}

TEST(CheckLexed, AFileTheLexerGivesUpOnFails) {
    const source_reader::SourceTrees lexed = source_reader::lex("fn f() { date!(2024-01-01)");
    ASSERT_TRUE(lexed.error);
    std::ostringstream out;
    std::ostringstream err;
    const CheckCounts counts =
        check_lexed("in.rs", "fn f() { date!(2024-01-01)", lexed, CfgSet(), MessageFormat::Human, out, err);
    EXPECT_EQ(counts.unlexed_files, 1u);
    EXPECT_EQ(counts.checked, 0u);
    EXPECT_FALSE(counts.passed());
    EXPECT_TRUE(err.str().starts_with("error: ")) << err.str();
}

#ifdef __linux__
// A file that opens but cannot be read (whoever runs the test: a file
// without permissions opens for root) fails the run, in Rust's words.
TEST(CheckFiles, AFileThatCannotBeReadFails) {
    std::ostringstream out;
    std::ostringstream err;
    const CheckCounts counts = check_files({"/proc/self/mem"}, CfgSet(), MessageFormat::Human, false, out, err);
    EXPECT_EQ(counts.unread_files, 1u);
    EXPECT_FALSE(counts.passed());
    EXPECT_EQ(err.str(),
              "error: couldn't read `/proc/self/mem`: Input/output error (os error 5)\n\n"
              "0 invocations checked, 0 failed, 0 skipped; 1 file not read\n");
}

// Linux names a file with any bytes; JSON holds UTF-8 only, so the name is
// written as Rust displays a path, each ill-formed part as U+FFFD.
TEST(CheckFiles, WritesANameThatIsNotUtf8Lossily) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kairo_expand_check_test_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const std::string name = (folder / "caf\xE9.rs").string();
    std::ofstream(name) << "const D: kairo::Date = kairo::macros::date!(2023-02-29);\n";
    std::ostringstream out;
    std::ostringstream err;
    check_files({name}, CfgSet(), MessageFormat::Json, false, out, err);
    std::filesystem::remove_all(folder);
    EXPECT_NE(out.str().find("\"file\":\"" + (folder / "caf\xEF\xBF\xBD.rs").string() + "\","), std::string::npos)
        << out.str();
}
#endif

}  // namespace
}  // namespace kairo::expand
