#include "kairo-expand/lossy_utf8.h"

#include <cstdint>

#include "kairo/helpers/utf8.h"

namespace kairo::expand {

namespace {

// How many bytes of `bytes` begin a well-formed sequence that is cut short
// or broken: the maximal part that the replacement character stands for,
// at least 1.
std::size_t ill_formed_length(std::string_view bytes) noexcept {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    const std::size_t length = utf8::sequence_length(lead);
    std::size_t taken = 1;
    for (; taken < length && taken < bytes.size(); ++taken) {
        const auto byte = static_cast<std::uint8_t>(bytes[taken]);
        const bool fits = taken == 1 ? utf8::second_byte_fits(lead, byte) : utf8::is_continuation(byte);
        if (!fits) break;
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
