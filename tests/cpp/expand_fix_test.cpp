// The edits of help notes as data: made in text, in a file's bytes, and by
// `--check --fix` on files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kairo-expand/check.h"
#include "kairo-notes/fix.h"

namespace kairo::expand {
namespace {

TEST(Fix, MakesItsEditsInOrder) {
    const notes::Fix fix = {{{0, 0}, "+"}, {{2, 4}, "xy"}, {{5, 6}, ""}};
    EXPECT_EQ(notes::with_fix("abcdefg", fix), "+abxyeg");
    EXPECT_EQ(notes::with_fix("abc", {}), "abc");
}

// The offsets count the normalized text; the file keeps its byte-order
// mark and every CR of a CR LF.
TEST(Fix, KeepsTheFilesOtherBytes) {
    const std::string file =
        "\xEF\xBB\xBF"
        "a\r\nbc\r\nd";
    // In the normalized "a\nbc\nd": `c` at 3, the line feed after it at 4.
    EXPECT_EQ(with_fix_in_file(file, {{{3, 4}, "C"}}),
              "\xEF\xBB\xBF"
              "a\r\nbC\r\nd");
    EXPECT_EQ(with_fix_in_file(file, {{{4, 4}, " "}}),
              "\xEF\xBB\xBF"
              "a\r\nbc \r\nd");
    EXPECT_EQ(with_fix_in_file(file, {{{5, 6}, "e"}}),
              "\xEF\xBB\xBF"
              "a\r\nbc\r\ne");
    EXPECT_EQ(with_fix_in_file("ab\r", {{{2, 3}, ""}}), "ab");
}

std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each file with a fix is rewritten with every fix that holds, and a file
// without one is left alone; checked again, the fixed file passes.
TEST(Fix, CheckWithFixRewritesTheFiles) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kairo_expand_fix_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path fixed = folder / "fixed.rs";
    const std::filesystem::path left = folder / "left.rs";
    write(fixed,
          "\xEF\xBB\xBF"
          "fn f() {\r\n    time!(12am);\r\n    date!(2024-w09-4);\r\n"
          "    format_description!(\"[mnth] [dya]\");\r\n    date!(2023-02-29);\r\n}\r\n");
    write(left, "fn g() { date!(2023-02-29); }\n");
    std::ostringstream out;
    std::ostringstream err;
    const CheckCounts counts =
        check_files({fixed.string(), left.string()}, CfgSet(), MessageFormat::Json, true, out, err);
    EXPECT_EQ(counts.failed, 5u);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(read(fixed),
              "\xEF\xBB\xBF"
              "fn f() {\r\n    time!(12 am);\r\n    date!(2024-W09-4);\r\n"
              "    format_description!(\"[month] [dya]\");\r\n    date!(2023-02-29);\r\n}\r\n");
    EXPECT_EQ(read(left), "fn g() { date!(2023-02-29); }\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "fixed.rs.kairo-fix"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kairo::expand
