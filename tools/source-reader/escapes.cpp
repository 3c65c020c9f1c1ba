/*
 * Checks a literal's body from left to right and stops at the first fault, which comes back with
 * byte offsets relative to the body; nullopt means the body is well formed. Cooked bodies go
 * through CookedBody, whose `single` or `all` calls `unit` for one character or escape at a time,
 * and `unit` hands over to `character` or the escape methods. They share a cursor passed by
 * reference, which moves past a unit only once that unit has passed. Raw bodies have no escapes,
 * so one loop over their characters suffices. Values decoded on the way serve the range and NUL
 * checks and are not returned.
 */
#include "source-reader/escapes.h"

#include "kairo/helpers/string.h"
#include "kairo/helpers/utf8.h"
#include "source-reader/chars.h"
#include "source-reader/lex_messages.h"

namespace kairo::source_reader {

namespace {

namespace message = lex_message;

constexpr bool is_single(Quoted kind) noexcept { return kind == Quoted::Char || kind == Quoted::Byte; }
constexpr bool is_bytes(Quoted kind) noexcept { return kind == Quoted::Byte || kind == Quoted::ByteString; }

class CookedBody {
public:
    CookedBody(std::string_view body, Quoted kind) noexcept : body_(body), kind_(kind) {}

    // char := unit, exactly one
    std::optional<BodyError> single() {
        // `unit` reads the byte at the cursor without a bounds check, so an empty body has to
        // leave here.
        if (body_.empty()) return fault(kind_ == Quoted::Char ? message::empty_char : message::empty_byte, 0, 0);
        std::size_t at = 0;
        if (auto error = unit(at)) return error;
        // One unit has been read, so anything left is too much: for `ab` the cursor stands at 1 of
        // 2 and the fault covers 0 to 2. A fault in the first unit wins over this one.
        if (at < body_.size())
            return fault(kind_ == Quoted::Char ? message::char_too_long : message::byte_too_long, 0, body_.size());
        return std::nullopt;
    }

    // string := (line_continuation | unit)*
    std::optional<BodyError> all() {
        std::size_t at = 0;
        while (at < body_.size()) {
            // Tried before `unit`, which would take the backslash and line break for an unknown
            // escape. The loop tests the bound again afterwards, as a continuation may end the
            // body.
            if (skip_line_continuation(at)) continue;
            if (auto error = unit(at)) return error;
        }
        return std::nullopt;
    }

private:
    static BodyError fault(std::string_view message, std::size_t begin, std::size_t end) {
        return {std::string(message), begin, end};
    }

    std::string shown_at(std::size_t at) const { return shown_char(decode_char(body_, at).value); }
    std::size_t length_at(std::size_t at) const { return decode_char(body_, at).length; }

    bool skip_line_continuation(std::size_t& at) const noexcept {
        const std::size_t n = line_continuation_length(body_.substr(at));
        at += n;
        return n != 0;
    }

    // unit := escape | character
    std::optional<BodyError> unit(std::size_t& at) { return body_[at] == '\\' ? escape(at) : character(at); }

    // character := any character but '\', with a kind's exclusions
    std::optional<BodyError> character(std::size_t& at) {
        const utf8::Char ch = decode_char(body_, at);
        const std::size_t end = at + ch.length;
        // A body that is itself a quote does get here: the lexer reads `'''` as a char literal
        // holding `'`.
        if (is_single(kind_) && (ch.value == '\n' || ch.value == '\r' || ch.value == '\t' || ch.value == '\''))
            return fault(kind_ == Quoted::Char ? message::char_must_be_escaped(shown_char(ch.value))
                                               : message::byte_must_be_escaped(shown_char(ch.value)),
                         at, end);
        // In a string a CR passes only as the first half of CR LF. Just the CR is consumed; the LF
        // is the next unit.
        if (ch.value == '\r') {
            if (!body_.substr(end).starts_with('\n')) return fault(message::bare_cr, at, end);
        } else if (is_bytes(kind_) && ch.value >= 0x80) {
            return fault(kind_ == Quoted::Byte ? message::non_ascii_byte : message::non_ascii_byte_string, at, end);
        } else if (kind_ == Quoted::CString && ch.value == 0) {
            return fault(message::nul_in_c_string, at, end);
        }
        at = end;
        return std::nullopt;
    }

    // escape := '\' ( ["nrt\\'0] | 'x' hex hex | 'u{' hex [hex_]* '}' )
    std::optional<BodyError> escape(std::size_t& at) {
        // Guards the read of the byte after the backslash.
        if (at + 1 == body_.size()) return fault(message::lone_slash, at, at + 1);
        const char e = body_[at + 1];
        // Has to precede the simple escapes, which include `\0` and would let it through for a C
        // string.
        if (e == '0' && kind_ == Quoted::CString) return fault(message::nul_in_c_string, at, at + 2);
        if (string::simple_escape(static_cast<std::uint8_t>(e))) {
            at += 2;
            return std::nullopt;
        }
        if (e == 'x') return hex_escape(at);
        if (e == 'u') return unicode_escape(at);
        // The range takes in the whole character after the backslash, so `\é` is marked over three
        // bytes.
        return fault(message::unknown_escape(shown_at(at + 1)), at, at + 1 + length_at(at + 1));
    }

    // hex_escape := '\x' hex hex, at most 0x7F where the literal is text
    std::optional<BodyError> hex_escape(std::size_t& at) {
        // Running out of text and meeting a wrong character differ in range: `\x4` at the end is
        // marked from its backslash, while in `\x4g` only the `g` is marked.
        for (std::size_t k = at + 2; k < at + 4; ++k) {
            if (k >= body_.size()) return fault(message::short_hex_escape, at, body_.size());
            if (!is_hex_digit(body_[k])) return fault(message::bad_hex_digit(shown_at(k)), k, k + length_at(k));
        }
        // Well formed now: the value is read as the macros' decoder reads it.
        const std::uint8_t value = string::backslash_x(body_.substr(at + 2))->value;
        const std::size_t end = at + 4;
        // Byte strings and C strings take the full range: `b"\xFF"` passes where `"\xFF"` is
        // refused.
        if (value > 0x7F && (kind_ == Quoted::Char || kind_ == Quoted::String))
            return fault(message::hex_out_of_range, at, end);
        if (value == 0 && kind_ == Quoted::CString) return fault(message::nul_in_c_string, at, end);
        at = end;
        return std::nullopt;
    }

    // unicode_escape := '\u{' hex [hex_]* '}', 1 to 6 digits, a scalar value
    std::optional<BodyError> unicode_escape(std::size_t& at) {
        std::size_t k = at + 2;
        if (k >= body_.size() || body_[k] != '{') return fault(message::unicode_no_brace, at, k);
        ++k;
        if (k >= body_.size()) return fault(message::unicode_unclosed, at, k);
        if (body_[k] == '_') return fault(message::unicode_leading_underscore, k, k + 1);
        if (body_[k] == '}') return fault(message::unicode_empty, at, k + 1);
        std::size_t digits = 0;
        for (;; ++k) {
            if (k >= body_.size()) return fault(message::unicode_unclosed, at, k);
            if (body_[k] == '_') continue;
            if (body_[k] == '}') break;
            if (!is_hex_digit(body_[k])) return fault(message::unicode_bad_digit(shown_at(k)), k, k + length_at(k));
            ++digits;
        }
        const std::size_t end = k + 1;
        if (digits > 6) return fault(message::unicode_overlong, at, end);
        // Comes after the syntax checks, so a malformed escape in a byte literal is reported as
        // malformed first.
        if (is_bytes(kind_)) return fault(message::unicode_in_bytes, at, end);
        // Well formed now: the macros' decoder reads the value, and refuses
        // one that is no character.
        const Result<string::Escape<char32_t>> decoded = string::backslash_u(body_.substr(at + 2));
        // Six digits or fewer can still miss: D800 is a surrogate and 110000 lies past the last
        // code point, 10FFFF.
        if (!decoded) return fault(message::unicode_invalid, at, end);
        if (decoded->value == 0 && kind_ == Quoted::CString) return fault(message::nul_in_c_string, at, end);
        at = end;
        return std::nullopt;
    }

    std::string_view body_;
    Quoted kind_;
};

}  // namespace

std::optional<BodyError> check_cooked_body(std::string_view body, Quoted kind) {
    CookedBody checker(body, kind);
    return is_single(kind) ? checker.single() : checker.all();
}

std::optional<BodyError> check_raw_body(std::string_view body, Quoted kind) {
    // Steps by whole characters, so a fault's range covers a multi-byte character in full.
    for (std::size_t at = 0; at < body.size(); at += decode_char(body, at).length) {
        const std::size_t end = at + decode_char(body, at).length;
        if (body[at] == '\r' && !body.substr(end).starts_with('\n'))
            return BodyError{std::string(lex_message::bare_cr_raw), at, end};
        if (kind == Quoted::ByteString && static_cast<unsigned char>(body[at]) >= 0x80)
            return BodyError{std::string(lex_message::non_ascii_raw_byte_string), at, end};
        if (kind == Quoted::CString && body[at] == '\0')
            return BodyError{std::string(lex_message::nul_in_c_string), at, end};
    }
    return std::nullopt;
}

}  // namespace kairo::source_reader
