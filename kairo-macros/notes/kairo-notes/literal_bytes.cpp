#include "kairo-notes/literal_bytes.h"

#include <cstdint>

#include "kairo/helpers/string.h"
#include "kairo/helpers/utf8.h"
#include "source-reader/chars.h"

namespace kairo::notes {

namespace {

// One piece of the literal's body: where it is written and how many bytes
// of the value it makes.
struct Piece {
    std::size_t length;
    std::uint32_t bytes;
};

// The piece at the start of `rest`, a well-formed cooked body that the
// lexer has checked.
Piece cooked_piece(std::string_view rest) {
    if (const std::size_t skipped = source_reader::line_continuation_length(rest)) return {skipped, 0};
    if (rest.starts_with("\r\n")) return {2, 1};
    if (rest[0] != '\\') {
        const std::uint32_t length = source_reader::decode_char(rest, 0).length;
        return {length, length};
    }
    if (rest.size() > 1 && rest[1] == 'x') return {4, 1};
    if (rest.size() > 1 && rest[1] == 'u') {
        const Result<string::Escape<char32_t>> escape = string::backslash_u(rest.substr(2));
        if (!escape) return {rest.size(), 0};
        std::string encoded;
        utf8::append(encoded, escape->value);
        return {rest.size() - escape->rest.size(), static_cast<std::uint32_t>(encoded.size())};
    }
    return {2, 1};
}

std::optional<source_reader::Range> cooked_source(std::string_view literal, std::size_t body_begin,
                                                  DescriptionBytes bytes) {
    std::optional<std::uint32_t> begin;
    std::uint32_t made = 0;
    for (std::size_t at = body_begin; at < literal.size() && literal[at] != '"';) {
        const Piece piece = cooked_piece(literal.substr(at));
        const std::uint32_t next = made + piece.bytes;
        if (!begin && bytes.first < next) begin = static_cast<std::uint32_t>(at);
        at += piece.length;
        if (bytes.last < next) return source_reader::Range{*begin, static_cast<std::uint32_t>(at)};
        made = next;
    }
    return std::nullopt;
}

// A raw body is the value itself; the end moves past the rest of the
// character the last byte belongs to.
std::optional<source_reader::Range> raw_source(std::string_view literal, std::size_t body_begin,
                                               DescriptionBytes bytes) {
    const std::size_t body_end = literal.rfind('"');
    if (body_end == std::string_view::npos || body_end < body_begin || bytes.last >= body_end - body_begin)
        return std::nullopt;
    std::size_t end = body_begin + bytes.last + 1;
    while (end < body_end && source_reader::is_continuation_byte(literal[end])) ++end;
    return source_reader::Range{static_cast<std::uint32_t>(body_begin + bytes.first), static_cast<std::uint32_t>(end)};
}

}  // namespace

std::optional<source_reader::Range> source_of_bytes(std::string_view literal, DescriptionBytes bytes) {
    if (bytes.first > bytes.last) return std::nullopt;
    std::size_t at = literal.starts_with('b') ? 1 : 0;
    if (literal.substr(at).starts_with('"')) return cooked_source(literal, at + 1, bytes);
    if (!literal.substr(at).starts_with('r')) return std::nullopt;
    const std::size_t quote = literal.find('"', at);
    if (quote == std::string_view::npos) return std::nullopt;
    return raw_source(literal, quote + 1, bytes);
}

}  // namespace kairo::notes
