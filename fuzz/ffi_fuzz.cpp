// Arbitrary bytes as a room size and Rust source: what the compiler's lexer
// accepts is encoded as the bridge encodes it and expanded by each of the
// seven macros through the C entry, with a room of the chosen size lent.
// The answer must lie where the entry says, decode as the bridge decodes,
// and be exactly what the entry point returns for the same tokens.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "check.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"
#include "wire_codec.h"

namespace {

using namespace kairo;

// The sizes of the room, chosen by the first byte: none, one byte, the
// answer's own size and one byte either side, the bridge's 1 KiB, and more
// than any answer here needs. The answer's size is that of the same call
// without a room.
enum class RoomSize : std::uint8_t { None, OneByte, OneShort, Exact, OneOver, Bridge, Large };
constexpr std::size_t room_kinds = 7;

std::size_t room_size(RoomSize room, std::size_t answer_size) {
    switch (room) {
    case RoomSize::None: return 0;
    case RoomSize::OneByte: return 1;
    case RoomSize::OneShort: return answer_size - 1;
    case RoomSize::Exact: return answer_size;
    case RoomSize::OneOver: return answer_size + 1;
    case RoomSize::Bridge: return 1024;
    case RoomSize::Large: return 1 << 16;
    }
    return 0;
}

// The size of the answer to `input`, taken from a call with no room.
std::size_t answer_size(std::uint8_t macro_id, const test::Bytes& input) {
    kairo_output out;
    kairo_run_macro(macro_id, input.data(), input.size(), nullptr, 0, &out);
    const std::size_t len = out.len;
    kairo_release(&out);
    if (len == 0) fuzz::violated("no answer");
    return len;
}

void check_macro(std::uint8_t macro_id, const TokenStream& tokens, const test::Bytes& input, RoomSize room) {
    const std::string expected = test::describe(macros[macro_id].expand(tokens));
    // A block of exactly the room's size, so that the sanitizer sees a
    // write past it; none at all for no room.
    const std::size_t size = room_size(room, answer_size(macro_id, input));
    const std::unique_ptr<std::uint8_t[]> lent(size == 0 ? nullptr : new std::uint8_t[size]);
    const test::DecodedAnswer answer = test::call_c_entry(macro_id, input.data(), input.size(), lent.get(), size);
    const std::string with_room =
        " (" + std::string(macros[macro_id].name) + ", a room of " + std::to_string(size) + " bytes)";
    if (!answer.malformed.empty()) fuzz::violated(answer.malformed, with_room);
    if (answer.described != expected)
        fuzz::violated("the C entry answers other than the entry point",
                       with_room + "\nC entry:\n" + answer.described + "\nentry point:\n" + expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return -1;
    const auto room = static_cast<RoomSize>(data[0] % room_kinds);
    const std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    if (lexed.error) return -1;  // the compiler would stop before any macro runs
    const source_reader::Input input(lexed.trees, source_reader::Range{0, static_cast<std::uint32_t>(source.size())});
    const test::Bytes encoded = test::encode(input.tokens());
    for (std::uint8_t id = 0; id < macros.size(); ++id) check_macro(id, input.tokens(), encoded, room);
    return 0;
}
