// The C entry of the core: decodes the input buffer into the token model,
// runs the macro, and encodes what it produced. No exception leaves here.
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kairo/lib.h"
#include "kairo/token.h"
#include "kairo/wire.h"

namespace kairo {

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t len) noexcept : data_(data), len_(len) {}

    bool u8(std::uint8_t& out) noexcept {
        if (pos_ + 1 > len_) return false;
        out = data_[pos_++];
        return true;
    }

    // Assembles the value little-endian, byte by byte, so neither alignment nor host byte order
    // matters: 2C 01 00 00 reads as 44 + 256 = 300. A failed read leaves `pos_` where it was.
    bool u32(std::uint32_t& out) noexcept {
        if (pos_ + 4 > len_) return false;
        out = static_cast<std::uint32_t>(data_[pos_]) | static_cast<std::uint32_t>(data_[pos_ + 1]) << 8 |
              static_cast<std::uint32_t>(data_[pos_ + 2]) << 16 | static_cast<std::uint32_t>(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }

    bool text(std::string_view& out) noexcept {
        std::uint32_t n = 0;
        // Compared with what remains instead of added to `pos_`, so a huge length cannot wrap
        // around; the subtraction holds because `pos_` never passes `len_`. With 10 bytes left, a
        // length of 11 fails.
        if (!u32(n) || n > len_ - pos_) return false;
        // A view into the input buffer, not a copy, so it lasts only as long as that buffer.
        out = std::string_view(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }

    bool at_end() const noexcept { return pos_ == len_; }

private:
    const std::uint8_t* data_;
    std::size_t len_;
    std::size_t pos_ = 0;
};

// The cast needs Delimiter's enumerators to carry the wire numbers, with NONE the largest.
// encode_stream casts the other way and relies on the same match.
bool decode_delimiter(std::uint8_t byte, Delimiter& out) noexcept {
    if (byte > KAIRO_WIRE_DELIMITER_NONE) return false;
    out = static_cast<Delimiter>(byte);
    return true;
}

// Expects a u32 count, then that many trees, each a kind byte and its fields. A short field, an
// unknown kind or delimiter, or leftover bytes reject the whole buffer. Four zero bytes are a
// valid empty stream.
std::optional<TokenStream> decode_input(const std::uint8_t* data, std::size_t len) {
    Reader reader(data, len);
    std::uint32_t count = 0;
    // Each tree takes at least its kind byte, so a count above the buffer length cannot be right.
    // Refusing it here also bounds the reserve below.
    if (!reader.u32(count) || count > len) return std::nullopt;
    std::vector<TokenTree> trees;
    trees.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t kind = 0;
        if (!reader.u8(kind)) return std::nullopt;
        // The index is the tree's position in this flat list. A group's content arrives as one
        // text, so its inner tokens get no index here.
        const Span span = Span::input(i);
        std::string_view text;
        switch (kind) {
        case KAIRO_WIRE_GROUP: {
            std::uint8_t byte = 0;
            Delimiter delimiter{};
            if (!reader.u8(byte) || !decode_delimiter(byte, delimiter) || !reader.text(text)) return std::nullopt;
            trees.push_back(TokenTree::input_group(delimiter, text, span));
            break;
        }
        case KAIRO_WIRE_IDENT:
            if (!reader.text(text)) return std::nullopt;
            trees.push_back(TokenTree::input_ident(text, span));
            break;
        case KAIRO_WIRE_PUNCT: {
            std::uint8_t ch = 0;
            std::uint8_t spacing = 0;
            if (!reader.u8(ch) || !reader.u8(spacing)) return std::nullopt;
            trees.push_back(TokenTree::input_punct(static_cast<char>(ch),
                                                   spacing == KAIRO_WIRE_SPACING_JOINT ? Spacing::Joint : Spacing::Alone,
                                                   span));
            break;
        }
        case KAIRO_WIRE_LITERAL:
            if (!reader.text(text)) return std::nullopt;
            trees.push_back(TokenTree::input_literal(text, span));
            break;
        default: return std::nullopt;
        }
    }
    if (!reader.at_end()) return std::nullopt;
    return TokenStream(std::move(trees));
}

class Writer {
public:
    void u8(std::uint8_t byte) { out_.push_back(byte); }

    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    void i64(std::int64_t value) {
        // The unsigned copy keeps the two's complement bits: -2 goes out as FE and then seven FF.
        const auto bits = static_cast<std::uint64_t>(value);
        for (int shift = 0; shift < 64; shift += 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
    }

    void text(std::string_view text) {
        u32(static_cast<std::uint32_t>(text.size()));
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // The tag decides the length: call-site and mixed-site spans are the tag alone, while the
    // three input kinds add a u32 index. Index 5 follows its tag as 05 00 00 00.
    void span(Span span) {
        switch (span.kind()) {
        case Span::Kind::CallSite: u8(KAIRO_WIRE_SPAN_CALL_SITE); return;
        case Span::Kind::MixedSite: u8(KAIRO_WIRE_SPAN_MIXED_SITE); return;
        case Span::Kind::Input: u8(KAIRO_WIRE_SPAN_INPUT); break;
        case Span::Kind::InputStart: u8(KAIRO_WIRE_SPAN_INPUT_START); break;
        case Span::Kind::InputEnd: u8(KAIRO_WIRE_SPAN_INPUT_END); break;
        }
        u32(span.index());
    }

    std::vector<std::uint8_t>& bytes() noexcept { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

// Writes one leaf as an opcode and its operands. The span comes before the payload, except for
// punctuation, where the character and spacing come first.
void encode_tree(Writer& writer, const TokenTree& tree) {
    switch (tree.kind()) {
    case TokenTree::Kind::Group: break;  // written by encode_stream
    case TokenTree::Kind::Ident:
        writer.u8(KAIRO_WIRE_OP_IDENT);
        writer.span(tree.span());
        writer.text(tree.text());
        break;
    case TokenTree::Kind::Punct:
        writer.u8(KAIRO_WIRE_OP_PUNCT);
        writer.u8(static_cast<std::uint8_t>(tree.as_char()));
        writer.u8(tree.spacing() == Spacing::Joint ? KAIRO_WIRE_SPACING_JOINT : KAIRO_WIRE_SPACING_ALONE);
        writer.span(tree.span());
        break;
    case TokenTree::Kind::Literal:
        switch (tree.literal_kind()) {
        case LiteralKind::Integer:
            writer.u8(KAIRO_WIRE_OP_INTEGER);
            writer.span(tree.span());
            writer.i64(std::strtoll(tree.value().c_str(), nullptr, 10));
            break;
        case LiteralKind::String:
            writer.u8(KAIRO_WIRE_OP_STRING);
            writer.span(tree.span());
            writer.text(tree.value());
            break;
        case LiteralKind::ByteString:
            writer.u8(KAIRO_WIRE_OP_BYTE_STRING);
            writer.span(tree.span());
            writer.text(tree.value());
            break;
        case LiteralKind::Source:
            // Input literals are never written back; the output builds its own.
            break;
        }
        break;
    }
}

// Pre-order with an explicit stack, so that deep output costs no native stack.
void encode_stream(Writer& writer, const TokenStream& stream) {
    // `next` is the tree to write when this frame is on top again. Streams are only pointed at, so
    // the caller's stream must stay alive and unchanged throughout.
    struct Frame {
        const TokenStream* stream;
        std::size_t next;
    };
    std::vector<Frame> stack{{&stream, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.stream->size()) {
            stack.pop_back();
            // The outermost stream has no group around it and gets no end mark: `a (b) c` gives
            // ident a, group begin, ident b, group end, ident c.
            if (!stack.empty()) writer.u8(KAIRO_WIRE_OP_GROUP_END);
            continue;
        }
        // The index advances before the push below, which may reallocate the stack and leave
        // `frame` dangling.
        const TokenTree& tree = (*frame.stream)[frame.next++];
        if (!tree.is_group()) {
            encode_tree(writer, tree);
            continue;
        }
        writer.u8(KAIRO_WIRE_OP_GROUP_BEGIN);
        writer.u8(static_cast<std::uint8_t>(tree.delimiter()));
        writer.span(tree.span());
        stack.push_back({&tree.stream(), 0});
    }
}

// Clearing first puts the status byte at the front, whatever was written before.
void encode_panic(Writer& writer, std::string_view message) {
    writer.bytes().clear();
    writer.u8(KAIRO_WIRE_STATUS_PANIC);
    writer.text(message);
}

// Each result opens with a status byte: panic and then the message, or tokens and then the encoded
// trees. The id is checked before it indexes the table.
Writer expand(std::uint8_t macro_id, const std::uint8_t* input, std::size_t input_len) {
    Writer writer;
    if (macro_id >= macros.size()) {
        encode_panic(writer, "internal error: unknown macro id");
        return writer;
    }
    const std::optional<TokenStream> stream = decode_input(input, input_len);
    if (!stream) {
        encode_panic(writer, "internal error: malformed token buffer");
        return writer;
    }
    Expansion expansion = macros[macro_id].expand(*stream);
    if (expansion.panic) {
        encode_panic(writer, *expansion.panic);
        return writer;
    }
    writer.u8(KAIRO_WIRE_STATUS_TOKENS);
    encode_stream(writer, expansion.tokens);
    return writer;
}

// Hands the bytes over in storage that kairo_release frees.
void publish(std::vector<std::uint8_t>& bytes, kairo_output* out) noexcept {
    // malloc(0) may return null, so at least one byte is requested; null then means only that
    // allocation failed, and the length becomes 0.
    out->data = static_cast<std::uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    out->len = out->data == nullptr ? 0 : bytes.size();
    if (out->data != nullptr && !bytes.empty()) std::memcpy(out->data, bytes.data(), bytes.size());
}

}  // namespace

}  // namespace kairo

// Overwrites `out` without freeing it, so an earlier result has to be released first. publish runs
// last and is noexcept, so the catch has no buffer to free.
extern "C" void kairo_expand(uint8_t macro_id, const uint8_t* input, size_t input_len, kairo_output* out) {
    out->data = nullptr;
    out->len = 0;
    try {
        kairo::Writer writer = kairo::expand(macro_id, input, input_len);
        kairo::publish(writer.bytes(), out);
    } catch (...) {
        // Only allocation can throw; an empty buffer tells the bridge to panic.
        out->data = nullptr;
        out->len = 0;
    }
}

// Pairs with the malloc in publish. Resetting the fields means that a second release frees null,
// which does nothing.
extern "C" void kairo_release(kairo_output* out) {
    std::free(out->data);
    out->data = nullptr;
    out->len = 0;
}
