#include "kairo-expand/lossy_utf8.h"

#include "kairo/helpers/utf8.h"

namespace kairo::expand {

namespace {

// The range the byte after `lead` takes in a well-formed sequence; the
// later ones are always 0x80 to 0xBF.
struct Follows {
    unsigned char low;
    unsigned char high;
};

// How many bytes of `bytes` begin a well-formed sequence that is cut short
// or broken: the maximal part that the replacement character stands for,
// at least 1.
std::size_t ill_formed_length(std::string_view bytes) noexcept {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    Follows second{0x80, 0xBF};
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (lead == 0xE0) second = {0xA0, 0xBF};
    if (lead == 0xED) second = {0x80, 0x9F};
    if (lead == 0xF0) second = {0x90, 0xBF};
    if (lead == 0xF4) second = {0x80, 0x8F};
    std::size_t taken = 1;
    for (; taken < length && taken < bytes.size(); ++taken) {
        const auto byte = static_cast<unsigned char>(bytes[taken]);
        const Follows range = taken == 1 ? second : Follows{0x80, 0xBF};
        if (byte < range.low || byte > range.high) break;
    }
    return taken;
}

}  // namespace

std::optional<std::size_t> first_invalid_byte(std::string_view bytes) noexcept {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::optional<utf8::Char> ch = utf8::decode(bytes.substr(at));
        if (!ch) return at;
        at += ch->length;
    }
    return std::nullopt;
}

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size();) {
        if (const std::optional<utf8::Char> ch = utf8::decode(bytes.substr(at))) {
            out += bytes.substr(at, ch->length);
            at += ch->length;
        } else {
            out += "\xEF\xBF\xBD";
            at += ill_formed_length(bytes.substr(at));
        }
    }
    return out;
}

}  // namespace kairo::expand
