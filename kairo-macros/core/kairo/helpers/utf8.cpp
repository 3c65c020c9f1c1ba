/*
 * Converts between code points and UTF-8 bytes and keeps no state. Decoding takes the length from
 * the lead byte, tests the second byte against that lead, then gathers six bits from each
 * continuation byte. Validation repeats this over a buffer, stepping by the length each success
 * reports. Encoding goes the other way and does not test its argument.
 */
#include "kairo/helpers/utf8.h"

#include <cstddef>
#include <cstdint>

namespace kairo::utf8 {

// U+20AC takes the third branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC. A surrogate
// would be written as three bytes that `decode` refuses.
void append(std::string& out, char32_t ch) {
    const auto unit = [&](std::uint32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (ch < 0x80) {
        unit(ch);
    } else if (ch < 0x800) {
        unit(0xC0 | (ch >> 6));
        unit(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        unit(0xE0 | (ch >> 12));
        unit(0x80 | ((ch >> 6) & 0x3F));
        unit(0x80 | (ch & 0x3F));
    } else {
        unit(0xF0 | (ch >> 18));
        unit(0x80 | ((ch >> 12) & 0x3F));
        unit(0x80 | ((ch >> 6) & 0x3F));
        unit(0x80 | (ch & 0x3F));
    }
}

// 0xC0 and 0xC1 could start only overlong forms of ASCII, and 0xF5 upwards only values beyond
// U+10FFFF, so both get 0 like a stray continuation byte.
std::size_t sequence_length(std::uint8_t lead) noexcept {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool second_byte_fits(std::uint8_t lead, std::uint8_t second) noexcept {
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
    }
}

std::optional<Char> decode(std::string_view text) noexcept {
    if (text.empty()) return std::nullopt;
    const auto unit = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = unit(0);
    const std::size_t length = sequence_length(lead);
    // This must come before any read past the lead byte, since `unit` does no bounds check.
    if (length == 0 || length > text.size()) return std::nullopt;
    if (length == 1) return Char{lead, 1};
    if (!second_byte_fits(lead, unit(1))) return std::nullopt;
    // The lead byte of a longer sequence keeps 7 - length bits of the value,
    // each continuation byte 6.
    char32_t value = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (!is_continuation(unit(k))) return std::nullopt;
        value = value << 6 | (unit(k) & 0x3Fu);
    }
    return Char{value, length};
}

bool is_ascii(std::string_view bytes) noexcept {
    for (const char c : bytes)
        if (static_cast<std::uint8_t>(c) >= 0x80) return false;
    return true;
}

bool is_valid(std::string_view bytes) noexcept {
    // ASCII, nearly all of what is checked, is passed over without decoding.
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at != end) {
        if (static_cast<std::uint8_t>(*at) < 0x80) {
            ++at;
            continue;
        }
        const std::optional<Char> ch = decode(std::string_view(at, static_cast<std::size_t>(end - at)));
        if (!ch) return false;
        // The length is at least 1, so the loop always advances and never passes `end`.
        at += ch->length;
    }
    return true;
}

}  // namespace kairo::utf8
