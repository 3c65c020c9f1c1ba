// The lexer: one forward pass over the source that splits it into tokens
// the way the compiler's lexer does in the edition given and nests them
// into trees at the delimiters. Comments are dropped; doc comments become
// the trees that the compiler hands a macro. What the compiler reports and
// lexes on from is recorded, and the token it makes is made; what it stops
// at (an unterminated literal or comment, an unbalanced delimiter) ends the
// pass with no trees.
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "kairo/helpers/utf8.h"
#include "source-reader/chars.h"
#include "source-reader/escapes.h"
#include "source-reader/lex_messages.h"
#include "source-reader/source.h"

namespace kairo::source_reader {

namespace {

namespace message = lex_message;

// Deeper nesting is refused: trees are freed, printed and compared by
// recursion, and no macro input needs more.
constexpr std::size_t max_depth = 256;

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The whitespace of Rust source beyond ASCII.
bool is_unicode_whitespace(char32_t ch) noexcept {
    return ch == 0x85 || ch == 0x200E || ch == 0x200F || ch == 0x2028 || ch == 0x2029;
}

bool is_ascii_whitespace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

Delimiter delimiter_of(char c) noexcept {
    switch (c) {
    case '(':
    case ')': return Delimiter::Parenthesis;
    case '[':
    case ']': return Delimiter::Bracket;
    default: return Delimiter::Brace;
    }
}

std::string_view unterminated_message(Quoted kind) noexcept {
    switch (kind) {
    case Quoted::Char: return message::unterminated_char;
    case Quoted::Byte: return message::unterminated_byte;
    case Quoted::String: return message::unterminated_string;
    case Quoted::ByteString: return message::unterminated_byte_string;
    case Quoted::CString: return message::unterminated_c_string;
    }
    return message::unterminated_string;
}

std::string_view unterminated_code(Quoted kind) noexcept {
    switch (kind) {
    case Quoted::Char: return message::unterminated_char_code;
    case Quoted::Byte: return message::unterminated_byte_code;
    case Quoted::String: return message::unterminated_string_code;
    case Quoted::ByteString: return message::unterminated_byte_string_code;
    case Quoted::CString: return message::unterminated_c_string_code;
    }
    return message::unterminated_string_code;
}

enum class DocStyle : std::uint8_t { None, Outer, Inner };

std::string_view float_base_message(int base) noexcept {
    if (base == 2) return message::binary_float;
    if (base == 8) return message::octal_float;
    return message::hex_float;
}

class Lexer {
public:
    Lexer(std::string_view source, Edition edition) : source_(source), edition_(edition) {
        SourceTree root{};
        root.kind = TokenTree::Kind::Group;
        root.delimiter = Delimiter::None;
        stack_.push_back(std::move(root));
    }

    // source := (trivia | token)*
    SourceTrees run() && {
        if (source_.size() > std::numeric_limits<std::uint32_t>::max())
            return {{}, LexError{std::string(message::too_large), {}}, {}, {}};
        if (!utf8::is_valid(source_)) return {{}, LexError{std::string(message::not_utf8), {}}, {}, {}};
        while (skip_trivia() && !at_end() && token()) continue;
        if (!error_ && stack_.size() > 1)
            fail(message::unclosed, stack_.back().range.begin, stack_.back().range.begin + 1);
        if (error_) return {{}, std::move(error_), std::move(recovered_), {}};
        return {std::move(stack_.front().children), std::nullopt, std::move(recovered_), std::move(owned_texts_)};
    }

private:
    bool at_end() const noexcept { return pos_ >= source_.size(); }
    // The byte `k` places ahead, or NUL past the end; where a NUL in the
    // source matters, at_end() tells the two apart.
    char peek(std::size_t k = 0) const noexcept { return pos_ + k < source_.size() ? source_[pos_ + k] : '\0'; }
    std::size_t char_length() const noexcept { return decode_char(source_, pos_).length; }
    void bump_char() noexcept { pos_ += char_length(); }
    // The first byte of the character after the current one, or NUL.
    char peek_second() const noexcept { return at_end() ? '\0' : peek(char_length()); }

    static Range range(std::size_t begin, std::size_t end) noexcept {
        return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
    }

    bool fail(std::string_view text, std::size_t begin, std::size_t end, std::string_view code = {}) {
        error_ = LexError{std::string(text), range(begin, end), code};
        return false;
    }

    // Records what the compiler reports and lexes on from.
    void recover(std::string_view text, std::size_t begin, std::size_t end) {
        recovered_.push_back({std::string(text), range(begin, end)});
    }

    bool from_2021() const noexcept { return edition_ >= Edition::e2021; }

    void push(SourceTree tree) { stack_.back().children.push_back(std::move(tree)); }

    void push_leaf(TokenTree::Kind kind, std::size_t begin) {
        SourceTree tree{};
        tree.kind = kind;
        tree.text = source_.substr(begin, pos_ - begin);
        tree.range = range(begin, pos_);
        push(std::move(tree));
    }

    // An identifier up to here, its text normalized as the compiler
    // normalizes identifiers.
    void push_ident(std::size_t begin) {
        push_leaf(TokenTree::Kind::Ident, begin);
        if (std::optional<std::string> normalized = normalized_identifier(stack_.back().children.back().text))
            stack_.back().children.back().text = own(std::move(*normalized));
    }

    // Text the trees borrow that the source does not hold, kept as long as
    // they are.
    std::string_view own(std::string text) {
        owned_texts_.push_back(std::make_unique<const std::string>(std::move(text)));
        return *owned_texts_.back();
    }

    void push_punct(char ch, Spacing spacing, std::size_t begin) {
        SourceTree tree{};
        tree.kind = TokenTree::Kind::Punct;
        tree.text = source_.substr(begin, 1);
        tree.ch = ch;
        tree.spacing = spacing;
        tree.range = range(begin, begin + 1);
        push(std::move(tree));
    }

    bool at_line_comment() const noexcept { return peek() == '/' && peek(1) == '/'; }
    bool at_block_comment() const noexcept { return peek() == '/' && peek(1) == '*'; }

    // At a comment: whether it is a doc comment, `//!` and `/*!` inner ones,
    // `///` and `/**` outer ones, but not `////`, `/**/` or `/***`.
    DocStyle doc_style() const noexcept {
        if (peek(2) == '!') return DocStyle::Inner;
        const char mark = at_line_comment() ? '/' : '*';
        const bool outer = peek(2) == mark && peek(3) != mark && !(mark == '*' && peek(3) == '/');
        return outer ? DocStyle::Outer : DocStyle::None;
    }

    // The compiler reports the first U+00A0 of a source and takes the rest
    // for whitespace.
    bool at_reported_no_break_space() const noexcept {
        return no_break_space_reported_ && decode_char(source_, pos_).value == 0xA0;
    }

    // trivia := whitespace | line_comment | block_comment, doc comments aside
    bool skip_trivia() {
        while (!at_end()) {
            if (is_ascii_whitespace(peek())) {
                ++pos_;
            } else if (is_unicode_whitespace(decode_char(source_, pos_).value) || at_reported_no_break_space()) {
                bump_char();
            } else if ((at_line_comment() || at_block_comment()) && doc_style() == DocStyle::None) {
                if (!skip_comment(message::unterminated_block_comment)) return false;
            } else {
                break;
            }
        }
        return true;
    }

    // comment := '//' [^\n]* | block_comment
    bool skip_comment(std::string_view unterminated) {
        if (!at_line_comment()) return skip_block_comment(unterminated);
        while (!at_end() && peek() != '\n') ++pos_;
        return true;
    }

    // block_comment := '/*' (block_comment | any)* '*/'
    bool skip_block_comment(std::string_view unterminated) {
        const std::size_t begin = pos_;
        pos_ += 2;
        for (std::size_t depth = 1; depth > 0;) {
            if (at_end()) return fail(unterminated, begin, begin + 2, message::unterminated_comment_code);
            if (peek() == '/' && peek(1) == '*') {
                pos_ += 2;
                ++depth;
            } else if (peek() == '*' && peek(1) == '/') {
                pos_ += 2;
                --depth;
            } else {
                ++pos_;
            }
        }
        return true;
    }

    // doc_comment := ('///' | '//!') [^\n]* | ('/**' | '/*!') (block_comment | any)* '*/'
    // It becomes `#`, `!` when inner, and `[doc = "TEXT"]`, every tree at
    // the comment's range; TEXT is what follows the opening three
    // characters, escaped.
    bool doc_comment() {
        const std::size_t begin = pos_;
        const bool line = at_line_comment();
        const DocStyle style = doc_style();
        if (!skip_comment(message::unterminated_block_doc_comment)) return false;
        const std::size_t content_begin = begin + 3;
        const std::string_view content = source_.substr(content_begin, (line ? pos_ : pos_ - 2) - content_begin);
        for (std::size_t cr = content.find('\r'); cr != std::string_view::npos; cr = content.find('\r', cr + 1))
            recover(line ? message::bare_cr_doc : message::bare_cr_block_doc, content_begin + cr,
                    content_begin + cr + 1);
        const std::string_view written = source_.substr(begin, pos_ - begin);
        const Range at = range(begin, pos_);
        push(doc_tree(TokenTree::Kind::Punct, "#", at, written));
        if (style == DocStyle::Inner) push(doc_tree(TokenTree::Kind::Punct, "!", at, written));
        SourceTree group = doc_tree(TokenTree::Kind::Group, written, at, written);
        group.delimiter = Delimiter::Bracket;
        group.children.push_back(doc_tree(TokenTree::Kind::Ident, "doc", at, written));
        group.children.push_back(doc_tree(TokenTree::Kind::Punct, "=", at, written));
        group.children.push_back(doc_tree(TokenTree::Kind::Literal, doc_literal(content), at, written));
        push(std::move(group));
        return true;
    }

    static SourceTree doc_tree(TokenTree::Kind kind, std::string_view text, Range at, std::string_view written) {
        SourceTree tree{};
        tree.kind = kind;
        tree.text = text;
        if (kind == TokenTree::Kind::Punct) tree.ch = text[0];
        tree.range = at;
        tree.doc_comment = written;
        return tree;
    }

    // The doc comment's text as a string literal, escaped as
    // `char::escape_debug` escapes each character (both quotes included).
    std::string_view doc_literal(std::string_view content) {
        std::string literal = "\"";
        for (std::size_t at = 0; at < content.size();) {
            const utf8::Char ch = decode_char(content, at);
            if (ch.value == '\'') {
                literal += "\\'";
            } else {
                append_escaped_char(literal, ch.value, '"');
            }
            at += ch.length;
        }
        literal += '"';
        return own(std::move(literal));
    }

    // token := doc_comment | ident | literal | lifetime | punct | open | close
    bool token() {
        if (at_line_comment() || at_block_comment()) return doc_comment();
        const char c = peek();
        if (ident_starts_here() || emoji_starts_here()) return ident_or_prefixed();
        if (is_digit(c)) return number();
        switch (c) {
        case '\'': return lifetime_or_char();
        case '"': return cooked_string(pos_, 0, Quoted::String);
        case '(':
        case '[':
        case '{': return open_group(c, 1);
        case ')':
        case ']':
        case '}': return close_group(c, 1);
        default: break;
        }
        if (c == '#' && edition_ >= Edition::e2024 && (peek(1) == '#' || peek(1) == '"')) return hashes();
        if (is_operator_char(c)) return punct();
        return unknown_start();
    }

    // A character that starts no token. A run of it is reported once, over
    // the run, and skipped; but one that looks like an ASCII token is
    // reported from itself to the end of the run and makes that token.
    bool unknown_start() {
        const utf8::Char ch = decode_char(source_, pos_);
        std::size_t run_end = pos_ + ch.length;
        while (run_end < source_.size() && decode_char(source_, run_end).value == ch.value) run_end += ch.length;
        recover(message::unknown_start(shown_char(ch.value)), pos_, run_end);
        no_break_space_reported_ |= ch.value == 0xA0;
        if (const std::optional<std::string_view> like = looked_like_token(ch.value)) return look_alike(*like);
        pos_ = run_end;
        return true;
    }

    // The token a look-alike makes, at its range: a delimiter, `_`, or one
    // or two puncts.
    bool look_alike(std::string_view token) {
        const std::size_t begin = pos_;
        const std::size_t end = pos_ + char_length();
        if (token == "_") {
            pos_ = end;
            SourceTree tree{};
            tree.kind = TokenTree::Kind::Ident;
            tree.text = token;
            tree.range = range(begin, end);
            push(std::move(tree));
            return true;
        }
        const char c = token[0];
        if (c == '(' || c == '[' || c == '{') return open_group(c, end - begin);
        if (c == ')' || c == ']' || c == '}') return close_group(c, end - begin);
        pos_ = end;
        for (std::size_t i = 0; i < token.size(); ++i) {
            const bool last = i + 1 == token.size();
            push_punct(token[i], last && !operator_follows() ? Spacing::Alone : Spacing::Joint, begin);
            stack_.back().children.back().text = token.substr(i, 1);
            stack_.back().children.back().range = range(begin, end);
        }
        return true;
    }

    // open := '(' | '[' | '{', `length` bytes of source (a look-alike's)
    bool open_group(char open, std::size_t length) {
        if (stack_.size() > max_depth) return fail(message::too_deep, pos_, pos_ + length);
        SourceTree group{};
        group.kind = TokenTree::Kind::Group;
        group.delimiter = delimiter_of(open);
        group.range.begin = static_cast<std::uint32_t>(pos_);
        stack_.push_back(std::move(group));
        pos_ += length;
        return true;
    }

    // close := ')' | ']' | '}', matching the innermost open delimiter
    bool close_group(char close, std::size_t length) {
        const std::string_view shown = source_.substr(pos_, length);
        if (stack_.size() == 1) return fail(message::unexpected_close(shown), pos_, pos_ + length);
        if (stack_.back().delimiter != delimiter_of(close))
            return fail(message::mismatched_close(shown), pos_, pos_ + length);
        pos_ += length;
        SourceTree group = std::move(stack_.back());
        stack_.pop_back();
        group.range.end = static_cast<std::uint32_t>(pos_);
        group.text = source_.substr(group.range.begin, pos_ - group.range.begin);
        push(std::move(group));
        return true;
    }

    // Whether a punct token starts here, which makes the punct before it
    // joint: an operator character, not a comment's, or a look-alike of one.
    bool operator_follows() const noexcept {
        if (peek() == '/' && (peek(1) == '/' || peek(1) == '*')) return false;
        if (is_operator_char(peek())) return true;
        if (at_end() || static_cast<unsigned char>(peek()) < 0x80) return false;
        const std::optional<std::string_view> like = looked_like_token(decode_char(source_, pos_).value);
        return like && is_operator_char((*like)[0]);
    }

    // punct := operator_char; joint when another punct follows
    bool punct() {
        const std::size_t begin = pos_;
        const char ch = peek();
        ++pos_;
        push_punct(ch, operator_follows() ? Spacing::Joint : Spacing::Alone, begin);
        return true;
    }

    // The character at `at` starts or continues an identifier.
    bool ident_starts_at(std::size_t at) const noexcept {
        return at < source_.size() && is_ident_start(decode_char(source_, at).value);
    }
    bool ident_starts_here() const noexcept { return ident_starts_at(pos_); }
    bool emoji_starts_here() const noexcept {
        return !at_end() && emoji_starts_identifier(decode_char(source_, pos_).value);
    }
    bool ident_continues_here() const noexcept {
        return !at_end() && is_ident_continue(decode_char(source_, pos_).value);
    }

    void eat_ident_rest() {
        while (ident_continues_here()) bump_char();
    }

    // The rest of a plain identifier, which may take emoji; whether it took any.
    bool eat_name_rest() {
        bool emoji = false;
        for (;;) {
            if (ident_continues_here()) {
                bump_char();
            } else if (!at_end() && emoji_continues_identifier(decode_char(source_, pos_).value)) {
                emoji = true;
                bump_char();
            } else {
                return emoji;
            }
        }
    }

    // suffix := ident
    void eat_suffix() {
        if (ident_starts_here()) eat_ident_rest();
    }

    // ident := ident_start ident_continue*, or a literal's prefix
    bool ident_or_prefixed() {
        const std::size_t begin = pos_;
        const char c1 = peek(1), c2 = peek(2);
        const bool raw_quote = c2 == '"' || c2 == '#';
        switch (peek()) {
        case 'r':
            if (c1 == '#' && ident_starts_at(pos_ + 2)) return raw_ident();
            if (c1 == '#' || c1 == '"') return raw_string(begin, 1, Quoted::String);
            break;
        case 'b':
            if (c1 == '\'') return quoted_char(begin, 1, Quoted::Byte);
            if (c1 == '"') return cooked_string(begin, 1, Quoted::ByteString);
            if (c1 == 'r' && raw_quote) return raw_string(begin, 2, Quoted::ByteString);
            break;
        case 'c':
            if (c1 == '"' && from_2021()) return cooked_string(begin, 1, Quoted::CString);
            if (c1 == 'r' && raw_quote && from_2021()) return raw_string(begin, 2, Quoted::CString);
            break;
        default: break;
        }
        // The compiler lexes emoji into a name, and reports the name once the
        // macros have run.
        const bool emoji_first = !ident_starts_here();
        if (emoji_first) bump_char();
        if (eat_name_rest() || emoji_first) {
            recover(message::emoji_in_ident(source_.substr(begin, pos_ - begin)), begin, pos_);
            recovered_.back().after_macros = true;
        }
        // Edition 2021 reserves every other prefix of a literal; the
        // compiler reports it and lexes the identifier and what follows.
        if (from_2021() && (peek() == '#' || peek() == '"' || peek() == '\''))
            recover(message::unknown_prefix(source_.substr(begin, pos_ - begin)), begin, pos_);
        push_ident(begin);
        return true;
    }

    // Names that no raw identifier or raw lifetime may have.
    static bool is_unrawable(std::string_view name) noexcept {
        for (std::string_view reserved : {"_", "crate", "self", "super", "Self"})
            if (name == reserved) return true;
        return false;
    }

    // raw_ident := 'r#' ident, not one of the path keywords or `_`
    bool raw_ident() {
        const std::size_t begin = pos_;
        pos_ += 2;
        eat_ident_rest();
        const std::string_view name = source_.substr(begin + 2, pos_ - begin - 2);
        if (is_unrawable(name)) recover(message::not_raw_ident(name), begin, pos_);
        push_ident(begin);
        return true;
    }

    // guarded_string := '#'+ string '#'*, the closing run no longer than
    // the opening one; multi_hash := '##', before anything but a string.
    // Both are reserved from edition 2024: the compiler reports them and
    // makes each one literal.
    bool hashes() {
        const std::size_t begin = pos_;
        std::size_t opening = 0;
        for (; peek() == '#'; ++pos_) ++opening;
        if (peek() != '"') {
            pos_ = begin + 2;
            recover(message::multi_hash, begin, pos_);
            push_leaf(TokenTree::Kind::Literal, begin);
            return true;
        }
        const std::size_t quote = pos_;
        if (!skip_cooked_body())
            return fail(message::unterminated_string, quote, pos_, message::unterminated_string_code);
        ++pos_;
        for (std::size_t closing = 0; closing < opening && peek() == '#'; ++closing) ++pos_;
        eat_suffix();
        recover(message::guarded_string, begin, pos_);
        push_leaf(TokenTree::Kind::Literal, begin);
        return true;
    }

    bool eat_decimal_digits() {
        bool any = false;
        for (; is_digit(peek()) || peek() == '_'; ++pos_) any |= peek() != '_';
        return any;
    }

    bool eat_hex_digits() {
        bool any = false;
        for (; is_hex_digit(peek()) || peek() == '_'; ++pos_) any |= peek() != '_';
        return any;
    }

    // exponent_digits := ('+' | '-')? digits
    bool eat_exponent_digits() {
        if (peek() == '+' || peek() == '-') ++pos_;
        return eat_decimal_digits();
    }

    // The base that a '0b', '0o' or '0x' prefix selects, or 10.
    int base_of_prefix() const noexcept {
        if (peek() != '0') return 10;
        switch (peek(1)) {
        case 'b': return 2;
        case 'o': return 8;
        case 'x': return 16;
        default: return 10;
        }
    }

    // number := ('0b' | '0o' | '0x') digits suffix?
    //         | digits ('.' (digits exponent?)?)? exponent? suffix?
    // A '.' belongs to the number only if neither '.' nor an identifier
    // follows it: `1..2` is a range and `1.foo` a field.
    bool number() {
        const std::size_t begin = pos_;
        const int base = base_of_prefix();
        if (base != 10) pos_ += 2;
        const std::size_t digits_begin = pos_;
        if (!(base == 16 ? eat_hex_digits() : eat_decimal_digits())) {
            recover(message::no_digits, begin, pos_);
            recovered_.back().code = message::no_digits_code;
            eat_suffix();
            push_leaf(TokenTree::Kind::Literal, begin);
            return true;
        }
        const std::size_t digits_end = pos_;
        bool is_float = false;
        bool has_exponent_digits = true;
        if (peek() == '.' && peek(1) != '.' && !ident_starts_at(pos_ + 1)) {
            is_float = true;
            ++pos_;
            if (is_digit(peek())) {
                eat_decimal_digits();
                if (peek() == 'e' || peek() == 'E') ++pos_, has_exponent_digits = eat_exponent_digits();
            }
        } else if (peek() == 'e' || peek() == 'E') {
            is_float = true;
            ++pos_;
            has_exponent_digits = eat_exponent_digits();
        }
        eat_suffix();
        if (!has_exponent_digits) recover(message::empty_exponent, begin, pos_);
        if (is_float && base != 10) recover(float_base_message(base), begin, pos_);
        for (std::size_t at = digits_begin; !is_float && base < 10 && at < digits_end; ++at)
            if (source_[at] != '_' && source_[at] - '0' >= base)
                recover(base == 2 ? message::binary_digit : message::octal_digit, at, at + 1);
        push_leaf(TokenTree::Kind::Literal, begin);
        return true;
    }

    // lifetime := '\'' (ident_start | digit) ident_continue*, no closing quote
    //           | '\'r#' ident, from edition 2021
    // A quote before a character that cannot start one opens a char.
    bool lifetime_or_char() {
        const std::size_t begin = pos_++;
        const char first = peek();
        if (peek_second() == '\'' || !(ident_starts_here() || is_digit(first)))
            return quoted_char(begin, 0, Quoted::Char);
        if (first == 'r' && peek(1) == '#' && from_2021()) return raw_lifetime(begin);
        bump_char();
        eat_ident_rest();
        // `'ab'` is a char literal, at fault, that takes no suffix.
        if (peek() == '\'') {
            ++pos_;
            check_body({begin, begin + 1, pos_ - 1, pos_}, Quoted::Char, false);
            push_leaf(TokenTree::Kind::Literal, begin);
            return true;
        }
        if (is_digit(first)) {
            recover(message::lifetime_number, begin, pos_);
            recovered_.back().after_macros = true;
        }
        push_lifetime(begin);
        return true;
    }

    // `'r#` before no identifier is the lifetime `'r`, its `r` an unknown
    // prefix, then `#`.
    bool raw_lifetime(std::size_t begin) {
        pos_ += 2;
        if (!ident_starts_here()) {
            --pos_;
            recover(message::unknown_prefix(source_.substr(begin, pos_ - begin)), begin, pos_);
            push_lifetime(begin);
            return true;
        }
        eat_ident_rest();
        const std::string_view name = source_.substr(begin + 3, pos_ - begin - 3);
        if (is_unrawable(name)) recover(message::not_raw_lifetime(name), begin, pos_);
        push_lifetime(begin);
        return true;
    }

    // A joint `'` and the name up to here; the compiler spans both halves
    // with the whole lifetime.
    void push_lifetime(std::size_t begin) {
        push_punct('\'', Spacing::Joint, begin);
        stack_.back().children.back().range.end = static_cast<std::uint32_t>(pos_);
        push_ident(begin + 1);
        stack_.back().children.back().range.begin = static_cast<std::uint32_t>(begin);
    }

    // char := prefix? '\'' unit '\'' suffix?
    // The end is found as the compiler finds it: after a single character
    // followed by a quote, or else at the next quote, but not past a line
    // break, a '/' or the end of the source.
    bool quoted_char(std::size_t begin, std::size_t prefix, Quoted kind) {
        pos_ = begin + prefix + 1;
        const std::size_t body_begin = pos_;
        if (!at_end() && peek() != '\\' && peek_second() == '\'') {
            bump_char();
        } else {
            while (!at_end() && peek() != '\'' && peek() != '/' && !(peek() == '\n' && peek(1) != '\'')) {
                if (peek() == '\\') ++pos_;
                if (!at_end()) bump_char();
            }
        }
        if (at_end() || peek() != '\'') return fail(unterminated_message(kind), begin, pos_, unterminated_code(kind));
        const std::size_t body_end = pos_++;
        return finish_literal(begin, body_begin, body_end, kind, false);
    }

    // string := prefix? '"' (escape | [^"\\])* '"' suffix?
    bool cooked_string(std::size_t begin, std::size_t prefix, Quoted kind) {
        const std::size_t body_begin = begin + prefix + 1;
        pos_ = body_begin - 1;
        if (!skip_cooked_body()) return fail(unterminated_message(kind), begin, pos_, unterminated_code(kind));
        const std::size_t body_end = pos_++;
        return finish_literal(begin, body_begin, body_end, kind, false);
    }

    // From an opening '"' to its closing one, which stays ahead; false at
    // the end of the source instead.
    bool skip_cooked_body() {
        ++pos_;
        while (!at_end() && peek() != '"') {
            if (peek() == '\\') ++pos_;
            if (!at_end()) bump_char();
        }
        return !at_end();
    }

    // raw_string := prefix '#'{n} '"' any* '"' '#'{n} suffix?, n <= 255
    bool raw_string(std::size_t begin, std::size_t prefix, Quoted kind) {
        pos_ = begin + prefix;
        std::size_t hashes = 0;
        for (; peek() == '#'; ++pos_) ++hashes;
        if (at_end()) return fail(message::unterminated_raw_string, begin, pos_, message::unterminated_raw_string_code);
        if (peek() != '"')
            return fail(message::raw_string_starter(shown_char(decode_char(source_, pos_).value)), pos_,
                        pos_ + char_length());
        if (hashes > 255) return fail(message::too_many_hashes(hashes), begin, pos_);
        const std::size_t body_begin = ++pos_;
        const std::string closing = '"' + std::string(hashes, '#');
        const std::size_t body_end = source_.find(closing, body_begin);
        if (body_end == std::string_view::npos)
            return fail(message::unterminated_raw_string, begin, source_.size(), message::unterminated_raw_string_code);
        pos_ = body_end + closing.size();
        return finish_literal(begin, body_begin, body_end, kind, true);
    }

    // Records the faults the compiler reports in a literal's body.
    void check_body(QuotedBounds bounds, Quoted kind, bool raw) {
        if (raw) {
            check_raw_body(source_, bounds, kind, recovered_);
        } else {
            check_cooked_body(source_, bounds, kind, recovered_);
        }
    }

    bool finish_literal(std::size_t begin, std::size_t body_begin, std::size_t body_end, Quoted kind, bool raw) {
        check_body({begin, body_begin, body_end, pos_}, kind, raw);
        eat_suffix();
        push_leaf(TokenTree::Kind::Literal, begin);
        return true;
    }

    std::string_view source_;
    Edition edition_;
    std::size_t pos_ = 0;
    // The groups still open, the whole source's trees at the bottom.
    std::vector<SourceTree> stack_;
    std::optional<LexError> error_;
    std::vector<LexError> recovered_;
    bool no_break_space_reported_ = false;
    std::vector<std::unique_ptr<const std::string>> owned_texts_;
};

}  // namespace

std::string normalized(std::string_view file) {
    if (file.starts_with(byte_order_mark)) file.remove_prefix(byte_order_mark.size());
    std::string text;
    text.reserve(file.size());
    for (std::size_t at = 0; at < file.size(); ++at)
        if (!(file[at] == '\r' && at + 1 < file.size() && file[at + 1] == '\n')) text += file[at];
    return text;
}

SourceTrees lex(std::string_view source, Edition edition) { return Lexer(source, edition).run(); }

}  // namespace kairo::source_reader
