// The C entry as the Rust bridge calls it: input buffers encoded as
// bridge.rs encodes them, every answer decoded and compared with what the
// entry point itself returns, spans included, and every buffer released.
// Under the sanitizer preset LeakSanitizer checks that nothing outlives a
// call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kairo/base/token.h"
#include "kairo/entry/lib.h"
#include "kairo/entry/wire.h"
#include "support.h"
#include "wire_codec.h"

namespace kairo {
namespace {

using test::Bytes;
using test::describe;
using test::encode;
using test::push_text;
using test::push_u32;

// One call through the C entry with a room of `room_bytes` lent, its answer
// read and released.
std::string call_with_room(std::uint8_t macro_id, const std::uint8_t* data, std::size_t len, std::size_t room_bytes) {
    std::vector<std::uint8_t> room(room_bytes);
    const test::DecodedAnswer answer = test::call_c_entry(macro_id, data, len, room.data(), room.size());
    EXPECT_EQ(answer.malformed, "") << "with a room of " << room_bytes;
    return answer.described;
}

// The same answer with no room, a room that every answer outgrows midway,
// and a room that most answers fit in.
std::string call(std::uint8_t macro_id, const std::uint8_t* data, std::size_t len) {
    const std::string answer = call_with_room(macro_id, data, len, 0);
    for (std::size_t room_bytes : {std::size_t{8}, std::size_t{4096}})
        EXPECT_EQ(call_with_room(macro_id, data, len, room_bytes), answer) << "with a room of " << room_bytes;
    return answer;
}

std::string call(std::uint8_t macro_id, const Bytes& buffer) { return call(macro_id, buffer.data(), buffer.size()); }

struct BridgeCase {
    std::uint8_t macro_id;
    const char* input;
    bool expands;  // into code; otherwise into a compile error
};

void PrintTo(const BridgeCase& c, std::ostream* os) { *os << macros[c.macro_id].name << "!(" << c.input << ")"; }

class Bridge : public ::testing::TestWithParam<BridgeCase> {};

void expect_answer_of_entry_point(std::uint8_t macro_id, std::string_view input, bool expands) {
    const test::Lexed lexed = test::lex_input(input);
    const Expansion direct = macros[macro_id].expand(lexed.tokens());
    const std::string expected = describe(direct);
    EXPECT_EQ(expected.starts_with("ident const"), expands) << expected;
    EXPECT_EQ(call(macro_id, encode(lexed.tokens())), expected);
}

TEST_P(Bridge, AnswersWhatTheEntryPointReturns) {
    const BridgeCase& c = GetParam();
    expect_answer_of_entry_point(c.macro_id, c.input, c.expands);
}

// The C entry lends an expansion's streams a bounded region; this output
// outgrows it, so that streams grow from the region onto the heap.
TEST(Bridge, AnswersALongDescriptionAsTheEntryPointDoes) {
    std::string description = "\"";
    for (int i = 0; i < 40; ++i) description += "[year]-[month]-[day]T[hour]:[minute]:[second] ";
    expect_answer_of_entry_point(KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, description + "\"", true);
}

// Output nested far deeper than the writer's fixed levels, so that their
// resume points move to the heap and grow there more than once: each of
// the most optional items a description may nest opens a group.
TEST(Bridge, AnswersDeeplyNestedOutputAsTheEntryPointDoes) {
    constexpr int levels = 64;
    std::string description = "version = 3, \"";
    for (int i = 0; i < levels; ++i) description += "[optional [";
    description += "[day]";
    for (int i = 0; i < levels; ++i) description += "]]";
    expect_answer_of_entry_point(KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, description + "\"", true);
}

// A valid and an invalid input for each macro, and inputs with groups,
// escapes and non-ASCII text, which cross the boundary as text.
INSTANTIATE_TEST_SUITE_P(
    EveryMacro, Bridge,
    ::testing::Values(
        BridgeCase{KAIRO_WIRE_MACRO_DATE, "2024-02-29", true}, BridgeCase{KAIRO_WIRE_MACRO_DATE, "2024-02-30", false},
        BridgeCase{KAIRO_WIRE_MACRO_DATE, "(2024-01-01)", false},
        BridgeCase{KAIRO_WIRE_MACRO_DATETIME, "2024-01-15 13:45 -5:30", true},
        BridgeCase{KAIRO_WIRE_MACRO_DATETIME, "2024-01-15 13:45 Z", false},
        BridgeCase{KAIRO_WIRE_MACRO_UTC_DATETIME, "2024-01-15 13:45:30.5", true},
        BridgeCase{KAIRO_WIRE_MACRO_UTC_DATETIME, "2024-01-15 13:45 UTC", false},
        BridgeCase{KAIRO_WIRE_MACRO_OFFSET, "-23:59:59", true}, BridgeCase{KAIRO_WIRE_MACRO_OFFSET, "+26", false},
        BridgeCase{KAIRO_WIRE_MACRO_TIME, "12:00 am", true}, BridgeCase{KAIRO_WIRE_MACRO_TIME, "24:00", false},
        BridgeCase{KAIRO_WIRE_MACRO_TIMESTAMP, "-1.25", true},
        BridgeCase{KAIRO_WIRE_MACRO_TIMESTAMP, "253402300800", false},
        BridgeCase{KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, R"("[year]-[month] \u{e9}")", true},
        BridgeCase{KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, R"(version = 2, b"\xff[hour]")", true},
        BridgeCase{KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, R"(version = 3, r#"[optional [[day]]][first [a] [b]]"#)", true},
        BridgeCase{KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, R"(version = 3, "[foo]")", false},
        BridgeCase{KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, R"("x" { a })", false},
        BridgeCase{KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, "", false}),
    [](const ::testing::TestParamInfo<BridgeCase>& info) {
        return test::case_name(info.index, std::string(macros[info.param.macro_id].name) + ' ' + info.param.input);
    });

constexpr std::string_view malformed_buffer = "panic internal error: malformed token buffer";

// Buffers the bridge never sends; each must come back as a panic that the
// bridge can report, never as a crash or a read past the end.
TEST(Bridge, RefusesMalformedBuffers) {
    const test::Lexed lexed = test::lex_input("2024 - 01 [x] ,");
    const Bytes valid = encode(lexed.tokens());
    ASSERT_TRUE(call(KAIRO_WIRE_MACRO_DATE, valid).starts_with("punct :"));

    for (std::size_t len = 0; len < valid.size(); ++len)
        EXPECT_EQ(call(KAIRO_WIRE_MACRO_DATE, valid.data(), len), malformed_buffer) << "truncated to " << len;

    Bytes trailing = valid;
    trailing.push_back(0);
    EXPECT_EQ(call(KAIRO_WIRE_MACRO_DATE, trailing), malformed_buffer);

    Bytes huge_count;
    push_u32(huge_count, 0xFFFFFFFF);
    EXPECT_EQ(call(KAIRO_WIRE_MACRO_DATE, huge_count), malformed_buffer);

    Bytes unknown_kind;
    push_u32(unknown_kind, 1);
    unknown_kind.push_back(4);
    EXPECT_EQ(call(KAIRO_WIRE_MACRO_DATE, unknown_kind), malformed_buffer);

    Bytes unknown_delimiter;
    push_u32(unknown_delimiter, 1);
    unknown_delimiter.push_back(KAIRO_WIRE_GROUP);
    unknown_delimiter.push_back(KAIRO_WIRE_DELIMITER_NONE + 1);
    push_text(unknown_delimiter, "()");
    EXPECT_EQ(call(KAIRO_WIRE_MACRO_DATE, unknown_delimiter), malformed_buffer);

    Bytes text_past_end;
    push_u32(text_past_end, 1);
    text_past_end.push_back(KAIRO_WIRE_LITERAL);
    push_u32(text_past_end, 0xFFFFFFF0);
    text_past_end.push_back('1');
    EXPECT_EQ(call(KAIRO_WIRE_MACRO_DATE, text_past_end), malformed_buffer);

    EXPECT_EQ(call(KAIRO_WIRE_MACRO_DATE, nullptr, 0), malformed_buffer);
}

TEST(Bridge, RefusesAnUnknownMacro) {
    const Bytes empty = encode(TokenStream());
    for (std::uint8_t id : {std::uint8_t{7}, std::uint8_t{255}})
        EXPECT_EQ(call(id, empty), "panic internal error: unknown macro id");
}

// Many calls in a row leave nothing behind: each answer is released, and
// the answers do not change.
TEST(Bridge, RepeatsWithoutState) {
    const test::Lexed lexed = test::lex_input(R"(version = 3, "[year]-[month]-[day]")");
    const Bytes buffer = encode(lexed.tokens());
    const std::string first = call(KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, buffer);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(call(KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, buffer), first);
}

}  // namespace
}  // namespace kairo
