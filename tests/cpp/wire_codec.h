// The bridge's half of the wire, for the tests and the fuzzer that call the
// C entry: input encoded as bridge.rs encodes it, and answers read as
// bridge.rs reads them, both in a line-per-tree form that an entry point's
// expansion can be compared with, spans included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kairo/base/token.h"
#include "kairo/entry/lib.h"
#include "kairo/entry/wire.h"
#include "source-reader/source.h"

namespace kairo::test {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, so 0x01020304 goes out as 04 03 02 01, the order AnswerReader::little_endian
// reads back.
inline void push_u32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The prefix counts bytes and not characters: é in UTF-8 has length 2. AnswerReader::text reads
// the same layout.
inline void push_text(Bytes& out, std::string_view text) {
    push_u32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// What bridge.rs sends for these top-level input trees.
inline Bytes encode(const TokenStream& input) {
    Bytes out;
    // The count covers top-level trees only. A group is sent as its source text and is not walked,
    // so its inner tokens do not add to it.
    push_u32(out, static_cast<std::uint32_t>(input.size()));
    for (const TokenTree& tree : input) {
        switch (tree.kind()) {
        case TokenTree::Kind::Group:
            out.push_back(KAIRO_WIRE_GROUP);
            out.push_back(static_cast<std::uint8_t>(tree.delimiter()));
            // text() needs a group that came from input; a group the library built has no source
            // text to send.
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

// What bridge.rs sends after the trees to a core that shows help notes: a
// byte per tree, 1 where it ends where the next one starts in the source.
inline std::string touches_next(const source_reader::Input& input) {
    std::string touches;
    const std::size_t count = input.tokens().size();
    for (std::uint32_t i = 0; i < count; ++i)
        touches +=
            i + 1 < count && input.range(Span::input(i)).end == input.range(Span::input(i + 1)).begin ? '\1' : '\0';
    return touches;
}

// The result ends the line, so callers append it last. Input index 3 gives " @in3" and a newline.
inline std::string describe_span(Span span) {
    switch (span.kind()) {
    case Span::Kind::CallSite: return " @call\n";
    case Span::Kind::MixedSite: return " @mixed\n";
    case Span::Kind::Input: return " @in" + std::to_string(span.index()) + "\n";
    case Span::Kind::InputStart: return " @start" + std::to_string(span.index()) + "\n";
    case Span::Kind::InputEnd: return " @end" + std::to_string(span.index()) + "\n";
    }
    return " @?\n";
}

// Used for both expansions and decoded answers, so equal puncts give equal lines.
inline std::string describe_punct(char ch, bool joint) {
    return std::string("punct ") + ch + (joint ? " joint" : " alone");
}

// Appends to `out` and recurses into groups, whose children lie between a begin line that carries
// the span and an end line that carries none.
inline void describe(const TokenStream& stream, std::string& out) {
    for (const TokenTree& tree : stream) {
        const std::string at = describe_span(tree.span());
        switch (tree.kind()) {
        case TokenTree::Kind::Group:
            out += "begin " + std::to_string(static_cast<int>(tree.delimiter())) + at;
            describe(tree.stream(), out);
            out += "end\n";
            break;
        case TokenTree::Kind::Ident: out += "ident " + std::string(tree.text()) + at; break;
        case TokenTree::Kind::Punct:
            out += describe_punct(tree.as_char(), tree.spacing() == Spacing::Joint) + at;
            break;
        case TokenTree::Kind::Literal:
            // Each kind of literal keeps its payload behind a different accessor, so the kind is
            // settled before asking. String text goes in unescaped: one holding a newline covers
            // two lines here, and does so in AnswerReader as well.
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

// One line per output tree, groups opened and closed, or the panic: a
// compile error described as its tokens, a broken invariant as a panic.
inline std::string describe(const Expansion& expansion) {
    if (!expansion && expansion.error().is_internal()) return "panic " + expansion.error().message();
    std::string out;
    describe(expansion ? *expansion : expansion.error().to_compile_error(), out);
    return out;
}

// An answer as bridge.rs reads it: described as `describe` describes an
// expansion, after the help note that a core built with KAIRO_HELP_NOTES
// may answer first; or, where bridge.rs would panic on it, why.
struct DecodedAnswer {
    std::string described;
    std::string_view malformed;  // empty when the answer is well formed
};

class AnswerReader {
public:
    AnswerReader(const std::uint8_t* data, std::size_t len) noexcept : data_(data), len_(len) {}

    DecodedAnswer read() {
        if (len_ == 0) return fail("empty answer");
        const std::uint8_t status = u8();
        if (status == KAIRO_WIRE_STATUS_PANIC) {
            std::string message = "panic " + text();
            if (!malformed_.empty()) return {{}, malformed_};
            return at_end() ? DecodedAnswer{std::move(message), {}} : fail("bytes after the panic message");
        }
        std::string out;
        if (status == KAIRO_WIRE_STATUS_HELP)
            out = help();
        else if (status != KAIRO_WIRE_STATUS_TOKENS)
            return fail("unknown status");
        int depth = 0;
        while (!at_end() && malformed_.empty()) operation(out, depth);
        if (!malformed_.empty()) return {{}, malformed_};
        return depth == 0 ? DecodedAnswer{std::move(out), {}} : fail("unclosed group");
    }

private:
    void operation(std::string& out, int& depth) {
        switch (u8()) {
        case KAIRO_WIRE_OP_GROUP_BEGIN: {
            const int delimiter = u8();
            if (delimiter > KAIRO_WIRE_DELIMITER_NONE) fail("unknown delimiter");
            out += "begin " + std::to_string(delimiter) + span();
            ++depth;
            return;
        }
        case KAIRO_WIRE_OP_GROUP_END:
            if (--depth < 0) fail("unopened group");
            out += "end\n";
            return;
        case KAIRO_WIRE_OP_IDENT: text_tree("ident ", out); return;
        case KAIRO_WIRE_OP_PUNCT: {
            const char ch = static_cast<char>(u8());
            const bool joint = u8() == KAIRO_WIRE_SPACING_JOINT;
            out += describe_punct(ch, joint) + span();
            return;
        }
        case KAIRO_WIRE_OP_INTEGER: {
            const std::string at = span();
            out += "integer " + std::to_string(static_cast<std::int64_t>(little_endian(8))) + at;
            return;
        }
        case KAIRO_WIRE_OP_STRING: text_tree("string ", out); return;
        case KAIRO_WIRE_OP_BYTE_STRING: text_tree("bytes ", out); return;
        default: fail("unknown operation");
        }
    }

    // A help note before a compile error: "help TEXT", the spans of its
    // range, and "part BEGIN..END" when it points inside a literal.
    std::string help() {
        std::string out = "help " + text() + "\n";
        out += "from" + span();
        out += "to" + span();
        const std::uint8_t part = u8();
        if (part == 1) {
            const std::uint32_t begin = u32();
            out += "part " + std::to_string(begin) + ".." + std::to_string(u32()) + "\n";
        } else if (part != 0) {
            fail("unknown help flag");
        }
        return out;
    }

    // A tree whose span precedes its text.
    void text_tree(std::string_view what, std::string& out) {
        const std::string at = span();
        out += std::string(what) + text() + at;
    }

    // A site span is its kind byte alone; the three input kinds are followed by a four-byte index.
    // Going through describe_span keeps the wording the same as for an expansion.
    std::string span() {
        switch (u8()) {
        case KAIRO_WIRE_SPAN_CALL_SITE: return describe_span(Span::call_site());
        case KAIRO_WIRE_SPAN_MIXED_SITE: return describe_span(Span::mixed_site());
        case KAIRO_WIRE_SPAN_INPUT: return describe_span(Span::input(u32()));
        case KAIRO_WIRE_SPAN_INPUT_START: return describe_span(Span::input(u32()).start());
        case KAIRO_WIRE_SPAN_INPUT_END: return describe_span(Span::input(u32()).end());
        default: fail("unknown span kind"); return {};
        }
    }

    std::uint8_t u8() {
        // The comma operator discards what fail() returns and yields 0, so the caller carries on
        // with a harmless value until malformed_ is looked at.
        if (pos_ >= len_) return fail("truncated answer"), 0;
        return data_[pos_++];
    }
    std::uint64_t little_endian(int bytes) {
        std::uint64_t value = 0;
        // Each byte is widened before the shift, since shifting an int by 32 or more is undefined.
        // 2C 01 00 00 gives 300.
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(u8()) << (8 * i);
        return value;
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little_endian(4)); }
    std::string text() {
        const std::uint32_t n = u32();
        // Comparing with the bytes left, and not pos_ + n with len_, cannot overflow, because pos_
        // never exceeds len_.
        if (n > len_ - pos_) return fail("text past the end"), std::string();
        std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }
    bool at_end() const noexcept { return pos_ >= len_; }
    // The first fault is kept; reading stops at it.
    DecodedAnswer fail(std::string_view why) noexcept {
        if (malformed_.empty()) malformed_ = why;
        pos_ = len_;
        // Returns the fault that was kept, which may be an earlier one than `why`.
        return {{}, malformed_};
    }

    const std::uint8_t* data_;
    std::size_t len_;
    std::size_t pos_ = 0;
    // Views string literals only, so it stays valid in the returned answer after the reader is
    // gone.
    std::string_view malformed_;
};

inline DecodedAnswer decode_answer(const std::uint8_t* data, std::size_t len) { return AnswerReader(data, len).read(); }

// Where an answer must lie: in the lent room and within it, or wholly in the
// heap block handed over with it.
inline std::string_view misplaced(const kairo_output& out, const std::uint8_t* room, std::size_t room_len) noexcept {
    // An empty result means the answer is well placed. Null data is tested first, so it is named
    // as such even when a heap block is set.
    if (out.data == nullptr) return "no answer";
    if (out.heap == nullptr) {
        if (out.data != room) return "an answer outside the room with no heap block";
        // An answer that fills the room exactly is accepted.
        if (out.len > room_len) return "an answer longer than the room it lies in";
        return {};
    }
    if (out.data != out.heap) return "an answer outside the heap block handed over";
    return {};
}

// One call through the C entry with the input buffer of `input_len` bytes
// at `input` and the `room_len` bytes at `room` lent:
// the answer checked for where it lies, decoded, and released.
inline DecodedAnswer call_c_entry(std::uint8_t macro_id, const std::uint8_t* input, std::size_t input_len,
                                  std::uint8_t* room, std::size_t room_len) {
    kairo_output out;
    kairo_run_macro(macro_id, input, input_len, room, room_len, &out);
    DecodedAnswer answer{{}, misplaced(out, room, room_len)};
    if (answer.malformed.empty()) answer = decode_answer(out.data, out.len);
    kairo_release(&out);
    if (answer.malformed.empty() && (out.data != nullptr || out.len != 0 || out.heap != nullptr))
        answer = {{}, "a released answer that still names its bytes"};
    return answer;
}

}  // namespace kairo::test
