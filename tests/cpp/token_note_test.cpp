// The help note of an invocation as the compiler hands it over, tokens
// without their source: the note that kairo-expand gives for the same
// invocation, at the error's spans or inside its literal.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kairo-notes/token_note.h"
#include "kairo/entry/lib.h"
#include "support.h"
#include "wire_codec.h"

namespace kairo {
namespace {

struct NoteCase {
    const char* macro;
    const char* input;
    // "TEXT" then the note's place: "@in0..@in0", or "@in0 part 2..6" inside
    // the literal; empty for no note.
    const char* note;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.macro << "!(" << c.input << ")"; }

std::string place(Span span) {
    std::string at = test::describe_span(span);
    return at.substr(1, at.size() - 2);
}

std::string described(const std::optional<notes::TokenNote>& note) {
    if (!note) return {};
    std::string out = note->text + ' ' + place(note->start);
    if (note->part) return out + " part " + std::to_string(note->part->begin) + ".." + std::to_string(note->part->end);
    return out + ".." + place(note->end);
}

class TokenNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(TokenNote, IsKairoExpandsNoteAtTheErrorsPlace) {
    const NoteCase& c = GetParam();
    const MacroEntry& entry = *find_macro(c.macro);
    const test::Lexed lexed = test::lex_input(c.input);
    const Expansion expansion = entry.expand(lexed.tokens());
    ASSERT_FALSE(expansion);
    EXPECT_EQ(described(notes::token_note(entry, lexed.tokens(), test::touches_next(lexed.input), expansion.error())),
              c.note);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, TokenNote,
    ::testing::Values(
        // Inside the literal, through escapes and a raw string's hashes as
        // they are written.
        NoteCase{"format_description", R"("[yaer]-[month]")", "did you mean `year`? @in0 part 2..6"},
        NoteCase{"format_description", R"("[hour]:[y\u{61}er]")", "did you mean `year`? @in0 part 9..18"},
        NoteCase{"format_description", R"(version = 2, r#"[yaer]"#)", "did you mean `year`? @in4 part 4..8"},
        NoteCase{"format_description", R"("[day padding:zeros]")",
                 "did you mean `zero`? `padding` is `space`, `zero` or `none` @in0 part 14..19"},
        // Over the error's own range: a whole literal, a token among others.
        NoteCase{"format_description", R"(version = 3, b"[hour]")",
                 "version 3 takes a string: drop the `b` @in4..@in4"},
        NoteCase{"time", "12am", "write a space: `12 am` @start0..@end0"},
        NoteCase{"date", "2023-02-29", "February 2023 has 28 days @start4..@end4"},
        NoteCase{"utc_datetime", "2024-01-01 0:00 +1",
                 "`utc_datetime!` takes no offset: drop it, or write `datetime!` @in8..@in8"},
        // No note where no fix holds, or no name is close. Written out,
        // `11.0e3` would join the `.0e3a` that touches it.
        NoteCase{"time", "13:30pm", ""}, NoteCase{"format_description", R"("[foo]")", ""},
        NoteCase{"timestamp", "11.0e3.0e3a",
                 "timestamps run from -377705116800 (-9999-01-01 0:00 UTC) to 253402300799 "
                 "(9999-12-31 23:59:59 UTC) @start0..@end0"},
        NoteCase{"timestamp", "11.0e3 .0e3a", "write the number without an exponent: `11000` @start0..@end0"}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return test::case_name(info.index, info.param.input); });

}  // namespace
}  // namespace kairo
