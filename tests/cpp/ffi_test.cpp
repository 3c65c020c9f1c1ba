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

#include "kairo/lib.h"
#include "kairo/token.h"
#include "kairo/wire.h"
#include "support.h"

namespace kairo {
namespace {

using Bytes = std::vector<std::uint8_t>;

void push_u32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void push_text(Bytes& out, std::string_view text) {
    push_u32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// What bridge.rs sends for these top-level input trees.
Bytes encode(const TokenStream& input) {
    Bytes out;
    push_u32(out, static_cast<std::uint32_t>(input.size()));
    for (const TokenTree& tree : input) {
        switch (tree.kind()) {
        case TokenTree::Kind::Group:
            out.push_back(KAIRO_WIRE_GROUP);
            out.push_back(static_cast<std::uint8_t>(tree.delimiter()));
            push_text(out, tree.text());
            break;
        case TokenTree::Kind::Ident:
            out.push_back(KAIRO_WIRE_IDENT);
            push_text(out, tree.text());
            break;
        case TokenTree::Kind::Punct:
            out.push_back(KAIRO_WIRE_PUNCT);
            out.push_back(static_cast<std::uint8_t>(tree.as_char()));
            out.push_back(tree.spacing() == Spacing::Joint ? KAIRO_WIRE_SPACING_JOINT : KAIRO_WIRE_SPACING_ALONE);
            break;
        case TokenTree::Kind::Literal:
            out.push_back(KAIRO_WIRE_LITERAL);
            push_text(out, tree.text());
            break;
        }
    }
    return out;
}

// One line per output tree, groups opened and closed: the form in which an
// entry point's expansion and a decoded answer are compared.
std::string describe_span(Span span) {
    switch (span.kind()) {
    case Span::Kind::CallSite: return "call";
    case Span::Kind::MixedSite: return "mixed";
    case Span::Kind::Input: return "in" + std::to_string(span.index());
    case Span::Kind::InputStart: return "start" + std::to_string(span.index());
    case Span::Kind::InputEnd: return "end" + std::to_string(span.index());
    }
    return "?";
}

void describe(const TokenStream& stream, std::string& out) {
    for (const TokenTree& tree : stream) {
        const std::string at = " @" + describe_span(tree.span()) + "\n";
        switch (tree.kind()) {
        case TokenTree::Kind::Group:
            out += "begin " + std::to_string(static_cast<int>(tree.delimiter())) + at;
            describe(tree.stream(), out);
            out += "end\n";
            break;
        case TokenTree::Kind::Ident: out += "ident " + std::string(tree.text()) + at; break;
        case TokenTree::Kind::Punct:
            out +=
                std::string("punct ") + tree.as_char() + (tree.spacing() == Spacing::Joint ? " joint" : " alone") + at;
            break;
        case TokenTree::Kind::Literal:
            switch (tree.literal_kind()) {
            case LiteralKind::Integer: out += "integer " + std::to_string(tree.integer()) + at; break;
            case LiteralKind::String: out += "string " + tree.value() + at; break;
            case LiteralKind::ByteString: out += "bytes " + tree.value() + at; break;
            case LiteralKind::Source: out += "source " + std::string(tree.text()) + at; break;
            }
            break;
        }
    }
}

std::string describe(const Expansion& expansion) {
    if (expansion.panic) return "panic " + *expansion.panic;
    std::string out;
    describe(expansion.tokens, out);
    return out;
}

// Reads an answer as bridge.rs does, failing the test where it would panic.
class Answer {
public:
    Answer(const std::uint8_t* data, std::size_t len) : data_(data), len_(len) {}

    std::string describe() {
        if (len_ == 0) return fail("empty answer");
        const std::uint8_t status = u8();
        if (status == KAIRO_WIRE_STATUS_PANIC) {
            std::string message = "panic " + text();
            return at_end() ? message : fail("bytes after the panic message");
        }
        if (status != KAIRO_WIRE_STATUS_TOKENS) return fail("unknown status");
        std::string out;
        int depth = 0;
        while (!at_end() && ok_) operation(out, depth);
        return depth == 0 ? out : fail("unclosed group");
    }

private:
    void operation(std::string& out, int& depth) {
        switch (u8()) {
        case KAIRO_WIRE_OP_GROUP_BEGIN: {
            const int delimiter = u8();
            out += "begin " + std::to_string(delimiter) + span();
            ++depth;
            return;
        }
        case KAIRO_WIRE_OP_GROUP_END:
            if (--depth < 0) fail("unopened group");
            out += "end\n";
            return;
        case KAIRO_WIRE_OP_IDENT: {
            const std::string at = span();
            out += "ident " + text() + at;
            return;
        }
        case KAIRO_WIRE_OP_PUNCT: {
            const char ch = static_cast<char>(u8());
            const bool joint = u8() == KAIRO_WIRE_SPACING_JOINT;
            out += std::string("punct ") + ch + (joint ? " joint" : " alone") + span();
            return;
        }
        case KAIRO_WIRE_OP_INTEGER: {
            const std::string at = span();
            out += "integer " + std::to_string(static_cast<std::int64_t>(u64())) + at;
            return;
        }
        case KAIRO_WIRE_OP_STRING: {
            const std::string at = span();
            out += "string " + text() + at;
            return;
        }
        case KAIRO_WIRE_OP_BYTE_STRING: {
            const std::string at = span();
            out += "bytes " + text() + at;
            return;
        }
        default: fail("unknown operation");
        }
    }

    std::string span() {
        const std::uint8_t kind = u8();
        switch (kind) {
        case KAIRO_WIRE_SPAN_CALL_SITE: return " @call\n";
        case KAIRO_WIRE_SPAN_MIXED_SITE: return " @mixed\n";
        case KAIRO_WIRE_SPAN_INPUT: return " @in" + std::to_string(u32()) + "\n";
        case KAIRO_WIRE_SPAN_INPUT_START: return " @start" + std::to_string(u32()) + "\n";
        case KAIRO_WIRE_SPAN_INPUT_END: return " @end" + std::to_string(u32()) + "\n";
        default: fail("unknown span kind"); return {};
        }
    }

    std::uint8_t u8() {
        if (pos_ >= len_) return fail("truncated answer"), 0;
        return data_[pos_++];
    }
    std::uint64_t little_endian(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(u8()) << (8 * i);
        return value;
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little_endian(4)); }
    std::uint64_t u64() { return little_endian(8); }
    std::string text() {
        const std::uint32_t n = u32();
        if (n > len_ - pos_) return fail("text past the end");
        std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }
    bool at_end() const noexcept { return pos_ >= len_; }
    std::string fail(std::string_view why) {
        if (ok_) ADD_FAILURE() << "malformed answer: " << why;
        ok_ = false;
        pos_ = len_;
        return {};
    }

    const std::uint8_t* data_;
    std::size_t len_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// One call through the C entry with a room of `room_bytes` lent, its answer
// read and released.
std::string call_with_room(std::uint8_t macro_id, const std::uint8_t* data, std::size_t len, std::size_t room_bytes) {
    std::vector<std::uint8_t> room(room_bytes);
    kairo_output out;
    kairo_expand(macro_id, data, len, room.data(), room.size(), &out);
    EXPECT_NE(out.data, nullptr);
    const bool in_room = room_bytes != 0 && out.data == room.data();
    EXPECT_EQ(out.heap == nullptr, in_room);
    if (!in_room) {
        EXPECT_EQ(out.data, out.heap);
    }
    std::string answer = Answer(out.data, out.len).describe();
    kairo_release(&out);
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(out.len, 0u);
    EXPECT_EQ(out.heap, nullptr);
    return answer;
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
