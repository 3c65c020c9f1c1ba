// The C entry of the core: decodes the input buffer into the token model,
// runs the macro, and encodes what it produced. No exception leaves here.
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kairo/base/token.h"
#include "kairo/entry/lib.h"
#include "kairo/entry/wire.h"
#ifdef KAIRO_HELP_NOTES
#include "kairo-notes/token_note.h"
#endif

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

    bool u32(std::uint32_t& out) noexcept {
        if (pos_ + 4 > len_) return false;
        out = static_cast<std::uint32_t>(data_[pos_]) | static_cast<std::uint32_t>(data_[pos_ + 1]) << 8 |
              static_cast<std::uint32_t>(data_[pos_ + 2]) << 16 | static_cast<std::uint32_t>(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }

    bool text(std::string_view& out) noexcept {
        std::uint32_t n = 0;
        if (!u32(n) || n > len_ - pos_) return false;
        out = std::string_view(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }

#ifdef KAIRO_HELP_NOTES
    bool bytes(std::size_t n, std::string_view& out) noexcept {
        if (n > len_ - pos_) return false;
        out = std::string_view(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }
#endif

    bool at_end() const noexcept { return pos_ == len_; }

private:
    const std::uint8_t* data_;
    std::size_t len_;
    std::size_t pos_ = 0;
};

bool decode_delimiter(std::uint8_t byte, Delimiter& out) noexcept {
    if (byte > KAIRO_WIRE_DELIMITER_NONE) return false;
    out = static_cast<Delimiter>(byte);
    return true;
}

// Into `trees`, which is empty; false for a malformed buffer.
bool decode_trees(Reader& reader, std::size_t len, TokenStream& trees) {
    std::uint32_t count = 0;
    if (!reader.u32(count) || count > len) return false;
    trees.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t kind = 0;
        if (!reader.u8(kind)) return false;
        const Span span = Span::input(i);
        std::string_view text;
        switch (kind) {
        case KAIRO_WIRE_GROUP: {
            std::uint8_t byte = 0;
            Delimiter delimiter{};
            if (!reader.u8(byte) || !decode_delimiter(byte, delimiter) || !reader.text(text)) return false;
            trees.push(TokenTree::input_group(delimiter, text, span));
            break;
        }
        case KAIRO_WIRE_IDENT:
            if (!reader.text(text)) return false;
            trees.push(TokenTree::input_ident(text, span));
            break;
        case KAIRO_WIRE_PUNCT: {
            std::uint8_t ch = 0;
            std::uint8_t spacing = 0;
            if (!reader.u8(ch) || !reader.u8(spacing)) return false;
            const Spacing joint = spacing == KAIRO_WIRE_SPACING_JOINT ? Spacing::Joint : Spacing::Alone;
            trees.push(TokenTree::input_punct(static_cast<char>(ch), joint, span));
            break;
        }
        case KAIRO_WIRE_LITERAL:
            if (!reader.text(text)) return false;
            trees.push(TokenTree::input_literal(text, span));
            break;
        default: return false;
        }
    }
    return true;
}

// The bytes of one tree are written from a raw position within the bytes
// that the writer reserved, each writer returning the position after what
// it wrote (docs/ARCHITECTURE.md, "Cost at -O0").

// On a little-endian host the value's own bytes are the wire's.
template <class Unsigned>
std::uint8_t* put_little_endian(std::uint8_t* at, Unsigned value) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &value, sizeof value);
    } else {
        for (std::size_t i = 0; i < sizeof value; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return at + sizeof value;
}

// The size is the caller's, which has asked for it to reserve the bytes.
std::uint8_t* put_text(std::uint8_t* at, const char* text, std::size_t size) noexcept {
    at = put_little_endian(at, static_cast<std::uint32_t>(size));
    if (size != 0) std::memcpy(at, text, size);
    return at + size;
}

}  // namespace

// The span kinds are numbered as the wire numbers them. A friend of Span,
// and so outside the unit's anonymous namespace.
std::uint8_t* put_span(std::uint8_t* at, Span span) noexcept {
    static_assert(static_cast<int>(Span::Kind::CallSite) == KAIRO_WIRE_SPAN_CALL_SITE &&
                  static_cast<int>(Span::Kind::MixedSite) == KAIRO_WIRE_SPAN_MIXED_SITE &&
                  static_cast<int>(Span::Kind::Input) == KAIRO_WIRE_SPAN_INPUT &&
                  static_cast<int>(Span::Kind::InputStart) == KAIRO_WIRE_SPAN_INPUT_START &&
                  static_cast<int>(Span::Kind::InputEnd) == KAIRO_WIRE_SPAN_INPUT_END);
    *at++ = static_cast<std::uint8_t>(span.kind_);
    return span.kind_ >= Span::Kind::Input ? put_little_endian(at, span.index_) : at;
}

namespace {

// The most bytes one tree takes besides its text: op, two bytes of punct
// or delimiter, a span reference and an integer or a text length.
constexpr std::size_t max_tree_bytes = 1 + 2 + 5 + 8;

// The answer, written into the room that the caller lent until it outgrows
// it and then into a block of the heap, which is handed to the caller as it
// is, with no final copy.
//
// Each operation reserves its bytes, writes them from a raw position and
// moves the end past them itself; the operations of every tree test their
// room inline rather than through reserve, for -O0.
class Writer {
public:
    Writer(std::uint8_t* room, std::size_t capacity) noexcept : data_(room), at_(room), limit_(room + capacity) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { std::free(heap_); }

    void status(std::uint8_t status) {
        std::uint8_t* at = reserve(1);
        *at = status;
        at_ = at + 1;
    }

    // An answer that is a panic and its message, in place of what was
    // written before.
    void panic(std::string_view message) {
        at_ = data_;
        const std::size_t size = message.size();
        std::uint8_t* at = reserve(1 + 4 + size);
        *at = KAIRO_WIRE_STATUS_PANIC;
        at_ = put_text(at + 1, message.data(), size);
    }

    // An operation whose span and text follow it: an identifier, or a
    // string the library built. Each kind of tree reserves its own bytes,
    // so that no tree is asked for its text twice.
    void text(std::uint8_t op, Span span, std::string_view text) {
        const std::size_t size = text.size();
        if (static_cast<std::size_t>(limit_ - at_) < max_tree_bytes + size) grow(max_tree_bytes + size);
        std::uint8_t* at = at_;
        *at = op;
        at_ = put_text(put_span(at + 1, span), text.data(), size);
    }

    void punct(const TokenTree::Header& punct) {
        if (static_cast<std::size_t>(limit_ - at_) < max_tree_bytes) grow(max_tree_bytes);
        std::uint8_t* at = at_;
        at[0] = KAIRO_WIRE_OP_PUNCT;
        at[1] = static_cast<std::uint8_t>(punct.ch);
        at[2] = punct.spacing == Spacing::Joint ? KAIRO_WIRE_SPACING_JOINT : KAIRO_WIRE_SPACING_ALONE;
        at_ = put_span(at + 3, punct.span);
    }

    void integer(const TokenTree& integer) {
        std::uint8_t* at = reserve(max_tree_bytes);
        *at = KAIRO_WIRE_OP_INTEGER;
        at = put_span(at + 1, integer.span());
        at_ = put_little_endian(at, static_cast<std::uint64_t>(integer.integer()));
    }

#ifdef KAIRO_HELP_NOTES
    // The status of a compile error with a help note, and the note.
    void help(const notes::TokenNote& note) {
        const std::size_t size = note.text.size();
        // Status, the text, two span references, the flag and two offsets.
        std::uint8_t* at = reserve(1 + 4 + size + 5 + 5 + 1 + 4 + 4);
        *at = KAIRO_WIRE_STATUS_HELP;
        at = put_span(put_span(put_text(at + 1, note.text.data(), size), note.start), note.end);
        *at++ = note.part ? 1 : 0;
        if (note.part) {
            at = put_little_endian(at, note.part->begin);
            at = put_little_endian(at, note.part->end);
        }
        at_ = at;
    }
#endif

    // The opening of a group, whose trees follow it.
    void group_begin(const TokenTree::Header& group) {
        if (static_cast<std::size_t>(limit_ - at_) < max_tree_bytes) grow(max_tree_bytes);
        std::uint8_t* at = at_;
        at[0] = KAIRO_WIRE_OP_GROUP_BEGIN;
        at[1] = static_cast<std::uint8_t>(group.delimiter);
        at_ = put_span(at + 2, group.span);
    }

    void group_end() {
        if (at_ == limit_) grow(1);
        *at_++ = KAIRO_WIRE_OP_GROUP_END;
    }

    // Hands the answer over; the writer is empty afterwards.
    void release_to(kairo_output* out) noexcept {
        out->data = data_;
        out->len = static_cast<std::size_t>(at_ - data_);
        out->heap = heap_;
        data_ = at_ = limit_ = heap_ = nullptr;
    }

private:
    // Room for `n` more bytes from the position returned, so that each tree
    // costs one capacity check.
    std::uint8_t* reserve(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - at_) < n) grow(n);
        return at_;
    }

    void grow(std::size_t n) {
        const auto len = static_cast<std::size_t>(at_ - data_);
        std::size_t capacity = 2 * static_cast<std::size_t>(limit_ - data_);
        if (capacity < len + n) capacity = len + n;
        if (capacity < first_heap_capacity) capacity = first_heap_capacity;
        auto* heap = static_cast<std::uint8_t*>(std::realloc(heap_, capacity));
        if (heap == nullptr) throw std::bad_alloc();
        if (heap_ == nullptr && len != 0) std::memcpy(heap, data_, len);
        data_ = heap_ = heap;
        at_ = heap + len;
        limit_ = heap + capacity;
    }

    // Enough that a short answer without a room grows no further, while a
    // long description grows the block a few times.
    static constexpr std::size_t first_heap_capacity = 1024;

    // The answer lies in [data_, at_), in the lent room or in heap_.
    std::uint8_t* data_;
    std::uint8_t* at_;
    std::uint8_t* limit_;
    std::uint8_t* heap_ = nullptr;
};

// A literal the library built; input literals are never written back, the
// output builds its own.
void encode_literal(Writer& writer, const TokenTree& literal) {
    switch (literal.literal_kind()) {
    case LiteralKind::Integer: return writer.integer(literal);
    case LiteralKind::String: return writer.text(KAIRO_WIRE_OP_STRING, literal.span(), literal.value());
    case LiteralKind::ByteString: return writer.text(KAIRO_WIRE_OP_BYTE_STRING, literal.span(), literal.value());
    case LiteralKind::Source: return;
    }
}

// Where the writing of the groups around the current one resumes,
// innermost last. The first levels live in a fixed array, so that common
// output needs no allocation for them; deeper ones in a block of the heap.
class OpenGroups {
public:
    struct Frame {
        const TokenTree* next;
        const TokenTree* end;
    };

    OpenGroups() = default;
    OpenGroups(const OpenGroups&) = delete;
    OpenGroups& operator=(const OpenGroups&) = delete;
    ~OpenGroups() { std::free(more_); }

    void push(Frame frame) {
        if (size_ < fixed_.size()) {
            fixed_[size_++] = frame;
            return;
        }
        const std::size_t deeper = size_ - fixed_.size();
        if (deeper == more_capacity_) grow_more();
        more_[deeper] = frame;
        ++size_;
    }
    Frame pop() noexcept {
        --size_;
        return size_ < fixed_.size() ? fixed_[size_] : more_[size_ - fixed_.size()];
    }
    bool empty() const noexcept { return size_ == 0; }

private:
    void grow_more() {
        const std::size_t capacity = more_capacity_ == 0 ? fixed_.size() : 2 * more_capacity_;
        auto* more = static_cast<Frame*>(std::realloc(more_, capacity * sizeof(Frame)));
        if (more == nullptr) throw std::bad_alloc();
        more_ = more;
        more_capacity_ = capacity;
    }

    std::array<Frame, 32> fixed_;
    Frame* more_ = nullptr;
    std::size_t more_capacity_ = 0;
    std::size_t size_ = 0;
};

// Pre-order with an explicit stack, so that deep output costs no native stack.
void encode_stream(Writer& writer, const TokenStream& stream) {
    OpenGroups open;
    const TokenTree* next = stream.begin();
    const TokenTree* end = stream.end();
    for (;;) {
        while (next != end) {
            // One switch over the kind, with no layer between it and the bytes.
            const TokenTree& tree = *next++;
            const TokenTree::Header& fields = tree.header();
            switch (fields.kind) {
            case TokenTree::Kind::Group: {
                writer.group_begin(fields);
                open.push({next, end});
                const TokenStream& trees = tree.stream();
                next = trees.begin();
                end = trees.end();
                break;
            }
            case TokenTree::Kind::Ident: writer.text(KAIRO_WIRE_OP_IDENT, fields.span, tree.text()); break;
            case TokenTree::Kind::Punct: writer.punct(fields); break;
            case TokenTree::Kind::Literal: encode_literal(writer, tree); break;
            }
        }
        if (open.empty()) return;
        const OpenGroups::Frame outer = open.pop();
        next = outer.next;
        end = outer.end;
        writer.group_end();
    }
}

// The answer of one invocation: the macro's output or its compile error, or
// a panic for an unknown macro, a malformed buffer or a broken invariant.
void write_answer(std::uint8_t macro_id, const std::uint8_t* input, std::size_t input_len, Writer& writer) {
    if (macro_id >= macros.size()) {
        writer.panic("internal error: unknown macro id");
        return;
    }
    TokenStream stream;
    Reader reader(input, input_len);
    bool well_formed = decode_trees(reader, input_len, stream);
#ifdef KAIRO_HELP_NOTES
    std::string_view touches_next;
    well_formed = well_formed && reader.bytes(stream.size(), touches_next);
#endif
    if (!well_formed || !reader.at_end()) {
        writer.panic("internal error: malformed token buffer");
        return;
    }
    const Expansion expansion = macros[macro_id].expand(stream);
    if (expansion) {
        writer.status(KAIRO_WIRE_STATUS_TOKENS);
        encode_stream(writer, *expansion);
        return;
    }
    const Error& error = expansion.error();
    if (error.is_internal()) {
        writer.panic(error.message());
        return;
    }
#ifdef KAIRO_HELP_NOTES
    // A build that shows help notes answers with the note before the error.
    if (const std::optional<notes::TokenNote> note = notes::token_note(macros[macro_id], stream, touches_next, error)) {
        writer.help(*note);
        encode_stream(writer, error.to_compile_error());
        return;
    }
#endif
    writer.status(KAIRO_WIRE_STATUS_TOKENS);
    encode_stream(writer, error.to_compile_error());
}

// The answer when the core threw something other than std::bad_alloc, which
// none of its code throws: a bug, reported as one. Should the message not
// fit, no answer is left, as when memory ran out.
void answer_thrown(std::string_view what, std::uint8_t* room, std::size_t room_len, kairo_output* out) noexcept {
    try {
        std::string message = "internal error: the core threw an exception";
        if (!what.empty()) message.append(": ").append(what);
        Writer writer(room, room_len);
        writer.panic(message);
        writer.release_to(out);
    } catch (...) {
        *out = kairo_output{nullptr, 0, nullptr};
    }
}

}  // namespace

}  // namespace kairo

extern "C" void kairo_run_macro(uint8_t macro_id, const uint8_t* input, size_t input_len, uint8_t* room,
                                size_t room_len, kairo_output* out) {
    *out = kairo_output{nullptr, 0, nullptr};
    try {
        // Declared first, so that every stream of the invocation is gone
        // before the region they borrowed.
        const kairo::StreamArena arena;
        kairo::Writer writer(room, room_len);
        kairo::write_answer(macro_id, input, input_len, writer);
        writer.release_to(out);
    } catch (const std::bad_alloc&) {
        // No answer: the bridge reports that the core ran out of memory.
        *out = kairo_output{nullptr, 0, nullptr};
    } catch (const std::exception& error) {
        kairo::answer_thrown(error.what(), room, room_len, out);
    } catch (...) {
        kairo::answer_thrown({}, room, room_len, out);
    }
}

extern "C" void kairo_release(kairo_output* out) {
    std::free(out->heap);
    *out = kairo_output{nullptr, 0, nullptr};
}
