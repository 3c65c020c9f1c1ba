#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kairo-expand/print.h"
#include "kairo/helpers/utf8.h"
#include "source-reader/chars.h"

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
        if (byte == '\n' || byte == '\r' || byte == '\t' || byte == '\\' || byte == '"' || byte == 0) {
            source_reader::append_escaped_char(out, byte, '"');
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
        const utf8::Char ch =
            valid ? source_reader::decode_char(text, at) : utf8::Char{byte < 0x80 ? byte : 0xFFFDu, 1};
        source_reader::append_escaped_char(out, ch.value, '"');
        at += ch.length;
    }
    out += '"';
}

// rustfmt's defaults: the line width, the indent, and how wide the
// arguments of a call, the elements of an array, the fields of a struct
// literal may be before they are laid out one a line.
namespace layout {
constexpr std::size_t max_width = 100;
constexpr std::size_t indent = 4;
constexpr std::size_t fn_call_width = 60;
constexpr std::size_t array_width = 60;
constexpr std::size_t struct_lit_width = 18;
constexpr std::size_t chain_width = 60;
}  // namespace layout

// The trees split at the top-level `separator` punct; an empty last part
// (a trailing separator) is dropped.
std::vector<Trees> split(const Trees& trees, char separator) {
    std::vector<Trees> parts(1);
    for (const TokenTree* tree : trees) {
        if (tree->is_punct(separator)) {
            parts.emplace_back();
        } else {
            parts.back().push_back(tree);
        }
    }
    if (parts.back().empty()) parts.pop_back();
    return parts;
}

enum class Style : std::uint8_t {
    // One line, as the compiler would print it.
    Compact,
    // One line, without the trailing commas rustfmt leaves out there.
    Flat,
    // Over as many lines as rustfmt would use.
    Pretty,
};

class Printer {
public:
    explicit Printer(Style style = Style::Compact, std::size_t indent = 0) : style_(style), indent_(indent) {}

    std::string take() && { return std::move(out_); }

    // sequence := tree*, spaced by the rules of `print`; laid out as a
    // chain of method calls where it is one that does not fit on its line
    void sequence(const Trees& trees) {
        const std::vector<std::size_t> calls = method_calls(trees);
        if (style_ != Style::Pretty || calls.empty() || fits_on_line(trees, calls.size())) {
            spaced(trees, 0, trees.size());
        } else {
            chain(trees, calls);
        }
    }

private:
    // Trees [from, to), spaced by the rules of `print`.
    void spaced(const Trees& trees, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (i > from && !glues_to_next(trees, i - 1) && !glues_to_previous(trees, i)) out_ += ' ';
            tree(*trees[i], i > 0 && closes_path_separator(trees, i - 1), i > 0 && is_name(*trees[i - 1]));
        }
    }

    // Where the sequence's method calls start: each `.` of `.name(..)`.
    static std::vector<std::size_t> method_calls(const Trees& trees) {
        std::vector<std::size_t> calls;
        for (std::size_t i = 1; i + 1 < trees.size(); ++i)
            if (trees[i]->is_punct('.') && trees[i + 1]->is_ident()) calls.push_back(i);
        return calls;
    }

    // rustfmt keeps a chain on one line when it fits there and, with more
    // than one call, within its chain width.
    bool fits_on_line(const Trees& trees, std::size_t calls) const {
        Printer trial = *this;
        const std::size_t begin = trial.out_.size();
        trial.spaced(trees, 0, trees.size());
        const std::string_view added = std::string_view(trial.out_).substr(begin);
        return added.find('\n') == std::string_view::npos && trial.column() + reserve_ <= layout::max_width &&
               (calls == 1 || added.size() <= layout::chain_width);
    }

    // A chain one call a line: below its root at the root's indent when the
    // root took several lines (it ends in a closing delimiter of its own),
    // one indent further in when it took one.
    void chain(const Trees& trees, const std::vector<std::size_t>& calls) {
        const std::size_t begin = out_.size();
        spaced(trees, 0, calls.front());
        const std::size_t outer = indent_;
        if (out_.find('\n', begin) == std::string::npos) indent_ += layout::indent;
        for (std::size_t c = 0; c < calls.size(); ++c) {
            new_line(indent_);
            spaced(trees, calls[c], c + 1 < calls.size() ? calls[c + 1] : trees.size());
        }
        indent_ = outer;
    }

    static std::string flat(const Trees& trees) {
        Printer printer(Style::Flat);
        printer.sequence(trees);
        return std::move(printer).take();
    }

    std::size_t column() const noexcept {
        const std::size_t line_start = out_.rfind('\n');
        return line_start == std::string::npos ? out_.size() : out_.size() - line_start - 1;
    }

    void new_line(std::size_t indent) {
        out_ += '\n';
        out_.append(indent, ' ');
    }

    void tree(const TokenTree& tree, bool after_path_separator, bool after_name) {
        switch (tree.kind()) {
        case TokenTree::Kind::Ident: out_ += tree.text(); break;
        case TokenTree::Kind::Punct: out_ += tree.as_char(); break;
        case TokenTree::Kind::Literal: literal(tree); break;
        case TokenTree::Kind::Group: group(tree, after_path_separator, after_name); break;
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
    void group(const TokenTree& tree, bool after_path_separator, bool after_name) {
        if (!tree.has_stream()) {  // an input group, which has only its text form
            out_ += tree.text();
            return;
        }
        Trees content;
        flatten(tree.stream(), content);
        const bool padded = tree.delimiter() == Delimiter::Brace && !after_path_separator && !content.empty();
        const std::string_view delimiters = source_reader::delimiter_chars(tree.delimiter());
        const bool list = tree.delimiter() != Delimiter::Brace || after_name;
        if (style_ == Style::Pretty && !after_path_separator && !fits(tree, content, list, padded)) {
            broken(delimiters, content, list, tree.delimiter() == Delimiter::Brace);
            return;
        }
        out_ += delimiters.substr(0, 1);
        if (padded) out_ += ' ';
        if (style_ != Style::Compact && list && !content.empty() && content.back()->is_punct(',')) content.pop_back();
        sequence(content);
        if (padded) out_ += ' ';
        out_ += delimiters.substr(1);
    }

    // A block with statements always takes several lines; any other group
    // stays on one when it is within its width and the line's. Call
    // arguments that are one block have no width of their own: rustfmt lets
    // the block run on to the end of the line.
    bool fits(const TokenTree& tree, const Trees& content, bool list, bool padded) const {
        if (!list && std::any_of(content.begin(), content.end(), [](const TokenTree* t) { return t->is_punct(';'); }))
            return false;
        const std::size_t inner = flat(content).size();
        const std::vector<Trees> arguments = split(content, ',');
        const bool one_block = tree.delimiter() == Delimiter::Parenthesis && arguments.size() == 1 &&
                               is_block_expression(arguments.front());
        const std::size_t limit = one_block                                    ? layout::max_width
                                  : tree.delimiter() == Delimiter::Parenthesis ? layout::fn_call_width
                                  : tree.delimiter() == Delimiter::Bracket     ? layout::array_width
                                  : list                                       ? layout::struct_lit_width
                                                                               : layout::max_width;
        return inner <= limit && column() + inner + (padded ? 4 : 2) + reserve_ <= layout::max_width;
    }

    // `{ .. }` or `unsafe { .. }`.
    static bool is_block_expression(const Trees& trees) {
        const bool is_unsafe = trees.size() == 2 && trees.front()->is_ident() && trees.front()->text() == "unsafe";
        return is_unsafe ? is_block(Trees{trees.back()}) : is_block(trees);
    }

    // A list one element a line, each with a comma; a block one statement
    // a line. A list of one struct literal or block hugs it: `&[Item {` ..
    // `}]`, `f({` .. `})`.
    void broken(std::string_view delimiters, const Trees& content, bool list, bool brace) {
        const std::vector<Trees> parts = split(content, list ? ',' : ';');
        const bool ends_in_semicolon = !content.empty() && content.back()->is_punct(';');
        out_ += delimiters.substr(0, 1);
        if (list && parts.size() == 1 && !brace && ends_with_struct_literal(parts.front())) {
            sequence(parts.front());
            out_ += delimiters.substr(1);
            return;
        }
        if (list && parts.size() == 1 && !brace && is_block(parts.front())) {
            Trees block;
            flatten(parts.front().front()->stream(), block);
            broken("{}", block, false, true);
            out_ += delimiters.substr(1);
            return;
        }
        const std::size_t outer = indent_;
        const std::size_t outer_reserve = reserve_;
        indent_ += layout::indent;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            new_line(indent_);
            const bool separated = list || i + 1 < parts.size() || ends_in_semicolon;
            reserve_ = separated ? 1 : 0;
            sequence(parts[i]);
            if (separated) out_ += list ? ',' : ';';
        }
        indent_ = outer;
        reserve_ = outer_reserve;
        new_line(indent_);
        out_ += delimiters.substr(1);
    }

    static bool is_block(const Trees& trees) {
        return trees.size() == 1 && trees.front()->has_stream() && trees.front()->delimiter() == Delimiter::Brace;
    }

    static bool ends_with_struct_literal(const Trees& trees) {
        const std::size_t n = trees.size();
        return n >= 2 && trees[n - 1]->is_group() && trees[n - 1]->delimiter() == Delimiter::Brace &&
               is_name(*trees[n - 2]);
    }

    Style style_;
    std::size_t indent_;
    // The columns that the line must keep free after what is printed now:
    // the comma or semicolon that ends a list element or statement.
    std::size_t reserve_ = 0;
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

std::string print_pretty(const TokenStream& stream) {
    Trees trees;
    flatten(stream, trees);
    Printer printer(Style::Pretty);
    printer.sequence(trees);
    return std::move(printer).take();
}

}  // namespace kairo::expand
