// kairo-expand's diagnostics: positions, the gutter, and the underline of
// ranges on one line and over several, as the compiler draws them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kairo-expand/diagnostic.h"

namespace kairo::expand {
namespace {

TEST(Locate, CountsLinesAndCharactersFromOne) {
    const std::string_view source = "ab\n\xC3\xA9x\r\n\tz";
    const struct {
        std::uint32_t offset;
        LineColumn at;
    } cases[] = {
        {0, {1, 1}},  {1, {1, 2}},  {2, {1, 3}},  // the line feed ends line 1
        {3, {2, 1}},  {5, {2, 2}},                // é is one character of two bytes
        {8, {3, 1}},  {9, {3, 2}},                // a tab is one character
        {10, {3, 3}}, {99, {3, 3}},               // the end, and past it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(locate(source, c.offset), c.at);
    }
}

struct Rendered {
    const char* source;
    source_reader::Range range;
    const char* text;
};

void expect_rendered(const std::vector<Rendered>& cases) {
    for (const Rendered& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(render(c.source, "<input>", {"msg", c.range, {}}), c.text);
    }
}

TEST(Render, UnderlinesARangeOnOneLine) {
    expect_rendered({
        {"date!()",
         {0, 7},
         "error: msg\n"
         " --> <input>:1:1\n"
         "  |\n"
         "1 | date!()\n"
         "  | ^^^^^^^\n"},
        {"date!(2024-13-01)",
         {11, 13},
         "error: msg\n"
         " --> <input>:1:12\n"
         "  |\n"
         "1 | date!(2024-13-01)\n"
         "  |            ^^\n"},
        // An empty range gets one caret, also at the end of a line.
        {"date!(x)",
         {6, 6},
         "error: msg\n"
         " --> <input>:1:7\n"
         "  |\n"
         "1 | date!(x)\n"
         "  |       ^\n"},
        {"ab\ncd",
         {2, 2},
         "error: msg\n"
         " --> <input>:1:3\n"
         "  |\n"
         "1 | ab\n"
         "  |   ^\n"},
        // Tabs show as four spaces; a CR before the line feed is not shown.
        {"\tx = \xC3\xA9t\xC3\xA9;\r\n",
         {5, 10},
         "error: msg\n"
         " --> <input>:1:6\n"
         "  |\n"
         "1 |     x = \xC3\xA9t\xC3\xA9;\n"
         "  |         ^^^\n"},
        // A range past the end is cut at the end.
        {"x",
         {0, 40},
         "error: msg\n"
         " --> <input>:1:1\n"
         "  |\n"
         "1 | x\n"
         "  | ^\n"},
    });
}

// As rustc draws them: wide, fullwidth and emoji characters two columns,
// combining marks none; control characters as their pictures.
TEST(Render, CountsDisplayWidthAndShowsControlCharacters) {
    expect_rendered({
        {"(\"\xE6\x97\xA5\xEF\xBC\xA1\xF0\x9F\x98\x80\", x)",
         {15, 16},
         "error: msg\n"
         " --> <input>:1:9\n"
         "  |\n"
         "1 | (\"\xE6\x97\xA5\xEF\xBC\xA1\xF0\x9F\x98\x80\", x)\n"
         "  |            ^\n"},
        {"\"e\xCC\x81\xE2\x80\x8B\" \"\xE4\xB8\xAD\"",
         {9, 14},
         "error: msg\n"
         " --> <input>:1:7\n"
         "  |\n"
         "1 | \"e\xCC\x81\xE2\x80\x8B\" \"\xE4\xB8\xAD\"\n"
         "  |     ^^^^\n"},
        {"\"\x01\x7F\xE2\x80\x8D\xE2\x80\xAE\" x",
         {12, 13},
         "error: msg\n"
         " --> <input>:1:9\n"
         "  |\n"
         "1 | \"\xE2\x90\x81\xE2\x90\xA1\xEF\xBF\xBD\" x\n"
         "  |        ^\n"},
    });
}

// rustc lines a message's later lines up under its first.
TEST(Render, AMessageOverSeveralLinesIsIndented) {
    EXPECT_EQ(render("x", "<input>", {"unexpected token: {\n    a //! b\n\n}", {0, 1}, {}}),
              "error: unexpected token: {\n"
              "           a //! b\n"
              "       \n"
              "       }\n"
              " --> <input>:1:1\n"
              "  |\n"
              "1 | x\n"
              "  | ^\n");
}

TEST(Render, TheGutterGrowsWithTheLineNumber) {
    const std::string source = std::string(9, '\n') + "  date!(\n  x)";
    const auto end = static_cast<std::uint32_t>(source.size());
    EXPECT_EQ(render(source, "in.rs", {"msg", {end - 2, end - 1}, {}}),
              "error: msg\n"
              "  --> in.rs:11:3\n"
              "   |\n"
              "11 |   x)\n"
              "   |   ^\n");
    EXPECT_EQ(render(source, "in.rs", {"msg", {11, end}, {}}),
              "error: msg\n"
              "  --> in.rs:10:3\n"
              "   |\n"
              "10 | /   date!(\n"
              "11 | |   x)\n"
              "   | |____^\n");
}

TEST(Render, ARangeOverSeveralLinesIsJoinedDownTheLeft) {
    expect_rendered({
        // Starting at the first non-blank character of its line: `/`.
        {"  date!(\n\n    2024\n  );",
         {2, 22},
         "error: msg\n"
         " --> <input>:1:3\n"
         "  |\n"
         "1 | /   date!(\n"
         "2 | |\n"
         "3 | |     2024\n"
         "4 | |   );\n"
         "  | |___^\n"},
        // Starting after other text: a line of `_` leads to the start.
        {"/* c */ date!(\n)",
         {8, 16},
         "error: msg\n"
         " --> <input>:1:9\n"
         "  |\n"
         "1 |   /* c */ date!(\n"
         "  |  _________^\n"
         "2 | | )\n"
         "  | |_^\n"},
    });
}

TEST(Render, AHelpNoteFollowsTheUnderline) {
    EXPECT_EQ(render("date!(1)", "<stdin>", {"proc macro panicked", {0, 8}, "message: internal error: x"}),
              "error: proc macro panicked\n"
              " --> <stdin>:1:1\n"
              "  |\n"
              "1 | date!(1)\n"
              "  | ^^^^^^^^\n"
              "  |\n"
              "  = help: message: internal error: x\n");
}

}  // namespace
}  // namespace kairo::expand
