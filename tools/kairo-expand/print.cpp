#include <vector>

#include "kairo-expand/chars.h"
#include "kairo-expand/source.h"
#include "kairo/helpers/utf8.h"

namespace kairo::expand {

namespace {

using Trees = std::vector<const TokenTree*>;

// Keywords after which a path or a parenthesis starts something new rather
// than continuing a name: `use ::kairo`, `const (..)`.
bool is_keyword(std::string_view text) noexcept {
    static constexpr std::string_view keywords[] = {
        "as",  "async",  "await",  "break",  "const", "continue", "dyn",    "else", "enum",  "extern", "fn",
        "for", "if",     "impl",   "in",     "let",   "loop",     "match",  "mod",  "move",  "mut",    "pub",
        "ref", "return", "static", "struct", "trait", "type",     "unsafe", "use",  "where", "while",
    };
    for (std::string_view keyword : keywords)
        if (text == keyword) return true;
    return false;
}

// The trees as printed: invisible groups opened, at any depth.
void flatten(const TokenStream& stream, Trees& out) {
    for (const TokenTree& tree : stream) {
        if (tree.has_stream() && tree.delimiter() == Delimiter::None) {
            flatten(tree.stream(), out);
        } else {
            out.push_back(&tree);
        }
    }
}

bool is_name(const TokenTree& tree) noexcept { return tree.is_ident() && !is_keyword(tree.text()); }

bool is_call_group(const TokenTree& tree) noexcept {
    return tree.is_group() && (tree.delimiter() == Delimiter::Parenthesis || tree.delimiter() == Delimiter::Bracket);
}

bool is_one_of(const TokenTree& tree, std::string_view chars) noexcept {
    return tree.is_punct() && chars.find(tree.as_char()) != std::string_view::npos;
}

// The first `:` of a `::`.
bool opens_path_separator(const Trees& trees, std::size_t i) noexcept {
    return trees[i]->is_punct(':') && trees[i]->spacing() == Spacing::Joint && i + 1 < trees.size() &&
           trees[i + 1]->is_punct(':');
}

// The second `:` of a `::`.
bool closes_path_separator(const Trees& trees, std::size_t i) noexcept {
    return i > 0 && trees[i]->is_punct(':') && trees[i - 1]->is_punct(':') && trees[i - 1]->spacing() == Spacing::Joint;
}

// Whether nothing may stand between tree i and the next one.
bool glues_to_next(const Trees& trees, std::size_t i) noexcept {
    const TokenTree& tree = *trees[i];
    if (!tree.is_punct()) return false;
    return tree.spacing() == Spacing::Joint || closes_path_separator(trees, i) || is_one_of(tree, "&!#.<");
}

// Whether nothing may stand between tree i and the one before it.
bool glues_to_previous(const Trees& trees, std::size_t i) noexcept {
    const TokenTree& tree = *trees[i];
    const TokenTree& previous = *trees[i - 1];
    if (is_one_of(tree, ",;.?>")) return true;
    if (tree.is_punct(':')) return !opens_path_separator(trees, i) || is_name(previous) || previous.is_punct('>');
    if (tree.is_punct('!')) return is_name(previous);
    if (is_call_group(tree)) return is_name(previous) || previous.is_group();
    return false;
}

void append_byte_string(std::string& out, std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "b\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r' || byte == '\t' || byte == '\\' || byte == '"') {
            append_escaped_char(out, byte, '"');
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    out += '"';
}

// Text that is not UTF-8 cannot be a string literal's value; its stray
// bytes print as U+FFFD rather than as something the compiler refuses.
void append_string(std::string& out, std::string_view text) {
    const bool valid = utf8::is_valid(text);
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const utf8::Char ch = valid ? decode_char(text, at) : utf8::Char{byte < 0x80 ? byte : 0xFFFDu, 1};
        append_escaped_char(out, ch.value, '"');
        at += ch.length;
    }
    out += '"';
}

class Printer {
public:
    std::string take() && { return std::move(out_); }

    // sequence := tree*, spaced by the rules of `print`
    void sequence(const Trees& trees) {
        for (std::size_t i = 0; i < trees.size(); ++i) {
            if (i > 0 && !glues_to_next(trees, i - 1) && !glues_to_previous(trees, i)) out_ += ' ';
            tree(*trees[i], i > 0 && closes_path_separator(trees, i - 1));
        }
    }

private:
    void tree(const TokenTree& tree, bool after_path_separator) {
        switch (tree.kind()) {
        case TokenTree::Kind::Ident: out_ += tree.text(); break;
        case TokenTree::Kind::Punct: out_ += tree.as_char(); break;
        case TokenTree::Kind::Literal: literal(tree); break;
        case TokenTree::Kind::Group: group(tree, after_path_separator); break;
        }
    }

    void literal(const TokenTree& tree) {
        switch (tree.literal_kind()) {
        case LiteralKind::Source: out_ += tree.text(); break;
        case LiteralKind::Integer: out_ += std::to_string(tree.integer()); break;
        case LiteralKind::String: append_string(out_, tree.value()); break;
        case LiteralKind::ByteString: append_byte_string(out_, tree.value()); break;
        }
    }

    // A brace group right after `::` is a use tree, which hugs its content.
    void group(const TokenTree& tree, bool after_path_separator) {
        if (!tree.has_stream()) {  // an input group, which has only its text form
            out_ += tree.text();
            return;
        }
        Trees content;
        flatten(tree.stream(), content);
        const bool padded = tree.delimiter() == Delimiter::Brace && !after_path_separator && !content.empty();
        const std::string_view delimiters = delimiter_chars(tree.delimiter());
        out_ += delimiters.substr(0, 1);
        if (padded) out_ += ' ';
        sequence(content);
        if (padded) out_ += ' ';
        out_ += delimiters.substr(1);
    }

    std::string out_;
};

}  // namespace

std::string print(const TokenStream& stream) {
    Trees trees;
    flatten(stream, trees);
    Printer printer;
    printer.sequence(trees);
    return std::move(printer).take();
}

}  // namespace kairo::expand
