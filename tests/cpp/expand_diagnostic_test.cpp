// kairo-expand's diagnostics: positions, the gutter, and the underline of
// ranges on one line and over several, as the compiler draws them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kairo-expand/diagnostic.h"
#include "kairo-expand/lossy_utf8.h"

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

// rustc right-aligns the line numbers in a gutter as wide as the widest.
TEST(Render, ARangeFromLineNineToTenAlignsItsNumbersRight) {
    const std::string source = std::string(8, '\n') + "date!(\n)";
    EXPECT_EQ(render(source, "in.rs", {"msg", {8, static_cast<std::uint32_t>(source.size())}, {}}),
              "error: msg\n"
              "  --> in.rs:9:1\n"
              "   |\n"
              " 9 | / date!(\n"
              "10 | | )\n"
              "   | |_^\n");
}

// Of the lines inside a span, rustc shows up to four after the first, less
// those at their end that are blank, a plain comment or a bare delimiter,
// and the one before the last when it has content; one line left out is
// shown anyway, more become `...`.
TEST(Render, ARangeOverManyLinesLeavesOutItsMiddle) {
    const auto spanning = [](std::string inner) { return "(a\n" + inner + "b)"; };
    const struct {
        std::string source;
        const char* shown;
    } cases[] = {
        {spanning("1\n2\n3\n4\n5\n"), "1 | / (a\n2 | | 1\n3 | | 2\n4 | | 3\n5 | | 4\n6 | | 5\n7 | | b)\n"},
        {spanning("1\n2\n3\n4\n5\n6\n"), "1 | / (a\n2 | | 1\n3 | | 2\n4 | | 3\n... |\n7 | | 6\n8 | | b)\n"},
        {spanning("\n\n\n\n\n\n"), "1 | / (a\n... |\n8 | | b)\n"},
        {spanning("1\n{\n}\n4\n5\n// c\n"), "1 | / (a\n2 | | 1\n... |\n8 | | b)\n"},
        {spanning("1\n(\n)\n4\n5\n/// c\n"), "1 | / (a\n2 | | 1\n... |\n7 | | /// c\n8 | | b)\n"},
        {spanning("1\n2\n3\n \xC2\xA0\n5\n"),
         "1 | / (a\n2 | | 1\n3 | | 2\n4 | | 3\n5 | |  \xC2\xA0\n6 | | 5\n7 | | b)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string rendered =
            render(c.source, "<input>", {"msg", {0, static_cast<std::uint32_t>(c.source.size())}, {}});
        const std::size_t body = rendered.find("  |\n") + 4;
        EXPECT_EQ(rendered.substr(body, rendered.rfind("  | |") - body), c.shown);
    }
}

TEST(Render, TheOriginNoteFollowsTheHelpAndALabelTheCarets) {
    EXPECT_EQ(render("d!()", "<input>", {"unexpected end of input", {0, 4}, "a help", "kairo::macros::date"}),
              "error: unexpected end of input\n"
              " --> <input>:1:1\n"
              "  |\n"
              "1 | d!()\n"
              "  | ^^^^\n"
              "  |\n"
              "  = help: a help\n"
              "  = note: this error originates in the macro `kairo::macros::date` (in Nightly builds, run with -Z "
              "macro-backtrace for more info)\n");
    EXPECT_EQ(render("a\xEF\xBF\xBD", "x.rs", {"couldn't read", {1, 1}, {}, {}, "byte `255` is not valid utf-8"}),
              "error: couldn't read\n"
              " --> x.rs:1:2\n"
              "  |\n"
              "1 | a\xEF\xBF\xBD\n"
              "  |  ^ byte `255` is not valid utf-8\n");
}

// A line feed belongs to the line it ends; a line's text ends before it
// and before a CR there.
TEST(SourceLines, PlacesEveryOffsetOnItsLine) {
    const SourceLines lines("ab\n\ncd\r\ne");
    EXPECT_EQ(lines.count(), 4u);
    const struct {
        std::size_t offset;
        std::size_t line;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {9, 3}, {99, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(lines.line_of(c.offset), c.line);
    }
    EXPECT_EQ(lines.end_of(0), 2u);
    EXPECT_EQ(lines.end_of(1), 3u);
    EXPECT_EQ(lines.end_of(2), 6u);  // before the CR
    EXPECT_EQ(lines.end_of(3), 9u);
}

TEST(LossyUtf8, ReplacesEachMaximalIllFormedPart) {
    const struct {
        std::string_view bytes;
        std::optional<std::size_t> first_invalid;
        std::string_view lossy;
    } cases[] = {
        {"caf\xC3\xA9", std::nullopt, "caf\xC3\xA9"},
        {"caf\xE9", 3, "caf\xEF\xBF\xBD"},
        {"\xFF\xFE", 0, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE2\x82x", 0, "\xEF\xBF\xBDx"},                            // a cut sequence is one part
        {"\xF0\x9F\x98", 0, "\xEF\xBF\xBD"},                          // also at the end
        {"\xE0\x80\x80", 0, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong: each byte
        {"\xED\xA0\x80", 0, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate: each byte
        {"a\xC0\xAF", 1, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(first_invalid_byte(c.bytes), c.first_invalid);
        EXPECT_EQ(lossy_utf8(c.bytes), c.lossy);
    }
}

}  // namespace
}  // namespace kairo::expand
