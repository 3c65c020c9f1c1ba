// From bytes of a string literal's value back to the source text that
// makes them, through escapes, line continuations and raw-string hashes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kairo-notes/literal_bytes.h"

namespace kairo::notes {
namespace {

TEST(SourceOfBytes, CoversTheCharactersAndEscapesThatMakeTheBytes) {
    const struct {
        std::string_view literal;
        DescriptionBytes bytes;
        std::string_view source;  // what the range covers
    } cases[] = {
        {R"("[hour]")", {1, 4}, "hour"},
        {R"("a\n[day")", {2, 2}, "["},                     // `\n` makes one byte
        {R"("\x41\u{1F600}[x")", {1, 4}, R"(\u{1F600})"},  // four bytes, one escape
        {R"("\u{e9}[")", {1, 1}, R"(\u{e9})"},             // the second byte of é
        {"\"\\\n   [day\"", {0, 0}, "["},                  // a line continuation makes none
        {"\"a\r\nb\"", {1, 2}, "\r\nb"},                   // CR LF makes one line feed
        {R"("\\x")", {0, 1}, R"(\\x)"},
        {R"(b"[day]")", {1, 3}, "day"},
        {R"(r"[hour]")", {1, 4}, "hour"},
        {R"(r##"a"#[day]"##)", {4, 6}, "day"},
        {R"(br#"[x]"#)", {1, 1}, "x"},
        {"r\"\xC3\xA9\"", {0, 0}, "\xC3\xA9"},  // the character the byte starts
        {R"("[x]"suffix)", {0, 2}, "[x]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        const std::optional<source_reader::Range> range = source_of_bytes(c.literal, c.bytes);
        ASSERT_TRUE(range);
        EXPECT_EQ(c.literal.substr(range->begin, range->end - range->begin), c.source);
    }
}

TEST(SourceOfBytes, NothingPastTheValueOrOutsideAString) {
    EXPECT_FALSE(source_of_bytes(R"("ab")", {2, 2}));
    EXPECT_FALSE(source_of_bytes(R"(r#"ab"#)", {1, 2}));
    EXPECT_FALSE(source_of_bytes("42", {0, 0}));
    EXPECT_FALSE(source_of_bytes(R"("ab")", {1, 0}));
}

}  // namespace
}  // namespace kairo::notes
