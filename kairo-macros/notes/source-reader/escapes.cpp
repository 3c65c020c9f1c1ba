#include "source-reader/escapes.h"

#include <optional>
#include <string>

#include "kairo/helpers/string.h"
#include "kairo/helpers/utf8.h"
#include "source-reader/chars.h"
#include "source-reader/lex_messages.h"

namespace kairo::source_reader {

namespace {

namespace message = lex_message;

constexpr bool is_single(Quoted kind) noexcept { return kind == Quoted::Char || kind == Quoted::Byte; }
constexpr bool is_bytes(Quoted kind) noexcept { return kind == Quoted::Byte || kind == Quoted::ByteString; }

// A fault in a body, with its byte range inside the body.
struct BodyFault {
    std::string message;
    std::size_t begin;
    std::size_t end;
};

using Fault = std::optional<BodyFault>;

// Reads a body one unit at a time. A unit that is at fault is consumed as
// far as the compiler reads it before it gives up (`\x4\x80` is a short
// escape that ends at the second backslash, then `x80`), so that the next
// unit starts where the compiler's next one does.
class CookedBody {
public:
    CookedBody(std::string_view body, Quoted kind) noexcept : body_(body), kind_(kind) {}

    bool at_end() const noexcept { return at_ >= body_.size(); }

    // line_continuation, where one starts; only strings have them.
    bool skip_line_continuation() noexcept {
        const std::size_t n = line_continuation_length(body_.substr(at_));
        at_ += n;
        return n != 0;
    }

    // unit := escape | character
    Fault unit() { return body_[at_] == '\\' ? escape() : character(); }

private:
    static BodyFault fault(std::string_view message, std::size_t begin, std::size_t end) {
        return {std::string(message), begin, end};
    }

    std::string shown_at(std::size_t at) const { return shown_char(decode_char(body_, at).value); }
    std::size_t length_at(std::size_t at) const { return decode_char(body_, at).length; }

    // A fault at the single character at `at`, read through it.
    BodyFault fault_at_char(std::string_view message, std::size_t at) {
        at_ = at + length_at(at);
        return fault(message, at, at_);
    }

    // character := any character but '\', with a kind's exclusions
    Fault character() {
        const std::size_t at = at_;
        const utf8::Char ch = decode_char(body_, at);
        if (is_single(kind_) && (ch.value == '\n' || ch.value == '\r' || ch.value == '\t' || ch.value == '\''))
            return fault_at_char(kind_ == Quoted::Char ? message::char_must_be_escaped(shown_char(ch.value))
                                                       : message::byte_must_be_escaped(shown_char(ch.value)),
                                 at);
        if (ch.value == '\r' && !body_.substr(at + 1).starts_with('\n')) return fault_at_char(message::bare_cr, at);
        if (is_bytes(kind_) && ch.value >= 0x80)
            return fault_at_char(kind_ == Quoted::Byte ? message::non_ascii_byte : message::non_ascii_byte_string, at);
        if (kind_ == Quoted::CString && ch.value == 0) return fault_at_char(message::nul_in_c_string, at);
        at_ += ch.length;
        return std::nullopt;
    }

    // escape := '\' ( ["nrt\\'0] | 'x' hex hex | 'u{' hex [hex_]* '}' )
    Fault escape() {
        const std::size_t at = at_;
        if (at + 1 == body_.size()) {
            at_ = body_.size();
            return fault(message::lone_slash, at, at_);
        }
        const char e = body_[at + 1];
        if (e == 'x') return hex_escape();
        if (e == 'u') return unicode_escape();
        if (!string::simple_escape(static_cast<std::uint8_t>(e))) {
            const std::string shown = shown_at(at + 1);
            return fault_at_char(is_bytes(kind_) ? message::unknown_byte_escape(shown) : message::unknown_escape(shown),
                                 at + 1);
        }
        at_ += 2;
        if (e == '0' && kind_ == Quoted::CString) return fault(message::nul_in_c_string, at, at_);
        return std::nullopt;
    }

    // hex_escape := '\x' hex hex, at most 0x7F where the literal is text
    Fault hex_escape() {
        const std::size_t at = at_;
        for (std::size_t k = at + 2; k < at + 4; ++k) {
            if (k >= body_.size()) {
                at_ = body_.size();
                return fault(message::short_hex_escape, at, at_);
            }
            if (!is_hex_digit(body_[k])) return fault_at_char(message::bad_hex_digit(shown_at(k)), k);
        }
        // Well formed now: the value is read as the macros' decoder reads it.
        const std::uint8_t value = string::backslash_x(body_.substr(at + 2))->value;
        at_ = at + 4;
        if (value > 0x7F && (kind_ == Quoted::Char || kind_ == Quoted::String))
            return fault(message::hex_out_of_range, at, at_);
        if (value == 0 && kind_ == Quoted::CString) return fault(message::nul_in_c_string, at, at_);
        return std::nullopt;
    }

    // unicode_escape := '\u{' hex [hex_]* '}', 1 to 6 digits, a scalar value
    // The character after `\u` is read even when it is no `{`.
    Fault unicode_escape() {
        const std::size_t at = at_;
        std::size_t k = at + 2;
        if (k >= body_.size() || body_[k] != '{') {
            at_ = k >= body_.size() ? k : k + length_at(k);
            return fault(message::unicode_no_brace, at, at_);
        }
        ++k;
        if (k < body_.size() && body_[k] == '_') return fault_at_char(message::unicode_leading_underscore, k);
        if (k < body_.size() && body_[k] == '}') {
            at_ = k + 1;
            return fault(message::unicode_empty, at, at_);
        }
        std::size_t digits = 0;
        for (;; ++k) {
            if (k >= body_.size()) {
                at_ = k;
                return fault(message::unicode_unclosed, at, at_);
            }
            if (body_[k] == '}') break;
            if (body_[k] == '_') continue;
            if (!is_hex_digit(body_[k])) return fault_at_char(message::unicode_bad_digit(shown_at(k)), k);
            ++digits;
        }
        at_ = k + 1;
        if (digits > 6) return fault(message::unicode_overlong, at, at_);
        if (is_bytes(kind_)) return fault(message::unicode_in_bytes, at, at_);
        // Well formed now: the macros' decoder reads the value, and refuses
        // one that is no character.
        const Result<string::Escape<char32_t>> decoded = string::backslash_u(body_.substr(at + 2));
        if (!decoded) return fault(message::unicode_invalid, at, at_);
        if (decoded->value == 0 && kind_ == Quoted::CString) return fault(message::nul_in_c_string, at, at_);
        return std::nullopt;
    }

    std::string_view body_;
    Quoted kind_;
    std::size_t at_ = 0;
};

void append(std::vector<LexError>& faults, std::string message, std::size_t begin, std::size_t end) {
    faults.push_back({std::move(message), {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)}});
}

void append_at_body(std::vector<LexError>& faults, BodyFault fault, QuotedBounds bounds) {
    append(faults, std::move(fault.message), bounds.body_begin + fault.begin, bounds.body_begin + fault.end);
}

}  // namespace

// char := unit, exactly one; string := (line_continuation | unit)*
void check_cooked_body(std::string_view source, QuotedBounds bounds, Quoted kind, std::vector<LexError>& faults) {
    CookedBody body(source.substr(bounds.body_begin, bounds.body_end - bounds.body_begin), kind);
    if (is_single(kind)) {
        if (body.at_end())
            return append(faults, std::string(message::empty_char), bounds.body_begin, bounds.body_begin);
        if (Fault fault = body.unit()) return append_at_body(faults, std::move(*fault), bounds);
        if (!body.at_end()) append(faults, std::string(message::char_too_long), bounds.begin, bounds.end);
        return;
    }
    while (!body.at_end()) {
        if (body.skip_line_continuation()) continue;
        if (Fault fault = body.unit()) append_at_body(faults, std::move(*fault), bounds);
    }
}

void check_raw_body(std::string_view source, QuotedBounds bounds, Quoted kind, std::vector<LexError>& faults) {
    for (std::size_t at = bounds.body_begin; at < bounds.body_end; at += decode_char(source, at).length) {
        const std::size_t end = at + decode_char(source, at).length;
        if (source[at] == '\r' && !source.substr(end).starts_with('\n'))
            append(faults, std::string(message::bare_cr_raw), at, end);
        if (kind == Quoted::ByteString && static_cast<unsigned char>(source[at]) >= 0x80)
            append(faults, std::string(message::non_ascii_raw_byte_string), at, end);
        if (kind == Quoted::CString && source[at] == '\0')
            append(faults, std::string(message::nul_in_c_string), at, end);
    }
}

}  // namespace kairo::source_reader
