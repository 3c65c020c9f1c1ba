// The compiler's text form of a group, as it prints a token stream that it
// lexed itself: the source's spacing kept, with the few spaces it drops,
// laid out by its pretty printer. That printer is Oppen's: text, breaks
// (a space, or a line break where the line would not fit), and boxes
// around groups of them, which break either all of their breaks
// (consistent) or only those that must (inconsistent).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "source-reader/chars.h"
#include "source-reader/source.h"

namespace kairo::source_reader {

namespace {

// The pretty printer's line width and least room, in bytes, and the
// indent of a brace group's content.
constexpr long margin = 78;
constexpr long least_room = 60;
constexpr long indent_unit = 4;
// A hard break's width: more than any line holds, so every box around it
// breaks.
constexpr long infinite = 0xFFFF;

struct Piece {
    enum class Kind : std::uint8_t { Text, Break, Begin, End };
    Kind kind;
    std::string_view text = {};  // Text
    long blank = 0;              // Break: the spaces it prints when it does not break the line
    long offset = 0;             // Break: the indent it adds when it does; Begin: the box's indent
    bool consistent = false;     // Begin
    long size = 0;               // what follows, up to where the printer may next break
};

bool is_punct(const std::vector<SourceTree>& trees, std::size_t i, char ch) noexcept {
    return trees[i].kind == TokenTree::Kind::Punct && trees[i].ch == ch && trees[i].doc_comment.empty();
}

// A punct token in the compiler's sense: a lifetime's quote is not one, nor
// is a doc comment.
bool is_operator(const SourceTree& tree) noexcept {
    return tree.kind == TokenTree::Kind::Punct && tree.ch != '\'' && tree.doc_comment.empty();
}

// A `.` that is a token of its own, not part of `..`, `...` or `..=`.
bool is_dot(const std::vector<SourceTree>& trees, std::size_t i) noexcept {
    if (!is_punct(trees, i, '.')) return false;
    const bool after_dot = i > 0 && is_punct(trees, i - 1, '.') && trees[i - 1].spacing == Spacing::Joint;
    const bool before_dot = trees[i].spacing == Spacing::Joint && i + 1 < trees.size() && is_punct(trees, i + 1, '.');
    return !after_dot && !before_dot;
}

// Identifiers that the compiler reserves; `fn`, `pub` and `Self` are left
// out, as the compiler leaves them out when it decides the space before a
// parenthesis.
bool is_reserved(std::string_view text) noexcept {
    static constexpr std::string_view reserved[] = {
        "_",     "abstract", "as",     "async",   "await",  "become",  "box",   "break", "const", "continue",
        "crate", "do",       "dyn",    "else",    "enum",   "extern",  "false", "final", "for",   "if",
        "impl",  "in",       "let",    "loop",    "macro",  "match",   "mod",   "move",  "mut",   "override",
        "priv",  "ref",      "return", "self",    "static", "struct",  "super", "trait", "true",  "try",
        "type",  "typeof",   "unsafe", "unsized", "use",    "virtual", "where", "while", "yield",
    };
    for (std::string_view word : reserved)
        if (text == word) return true;
    return false;
}

// Every keyword: the reserved identifiers and the three left out of them.
bool is_keyword(std::string_view text) noexcept {
    return is_reserved(text) || text == "fn" || text == "pub" || text == "Self";
}

// An identifier that is not the name of a lifetime.
bool is_ident(const std::vector<SourceTree>& trees, std::size_t i) noexcept {
    return trees[i].kind == TokenTree::Kind::Ident && !(i > 0 && is_punct(trees, i - 1, '\''));
}

bool is_group(const SourceTree& tree, Delimiter delimiter) noexcept {
    return tree.kind == TokenTree::Kind::Group && tree.delimiter == delimiter;
}

// The `#` that stands for a doc comment, inside a group, where the
// compiler still holds the comment itself.
bool opens_doc_comment(const SourceTree& tree) noexcept {
    return !tree.doc_comment.empty() && tree.kind == TokenTree::Kind::Punct && tree.ch == '#';
}

bool is_line_doc_comment(const SourceTree& tree) noexcept {
    return !tree.doc_comment.empty() && tree.doc_comment.starts_with("//");
}

// Whether the compiler puts a space between trees i - 1 and i: where
// whitespace or a comment parts them (the trees of one doc comment are
// apart), but not after a line doc comment, nor in `x. y`, `$ x`, `a ,`,
// `a ;`, `a .`, `f (x)`, `a !` (a keyword aside) and `# [a]`.
bool spaced(const std::vector<SourceTree>& trees, std::size_t i) noexcept {
    const SourceTree& previous = trees[i - 1];
    const SourceTree& next = trees[i];
    const bool one_doc_comment = !next.doc_comment.empty() && previous.doc_comment.data() == next.doc_comment.data();
    if (!one_doc_comment && previous.range.end >= next.range.begin) return false;
    if (is_line_doc_comment(previous) && !one_doc_comment) return false;
    if (is_dot(trees, i - 1) && !is_operator(next)) return false;
    if (is_punct(trees, i - 1, '$') && is_ident(trees, i)) return false;
    if ((is_punct(trees, i, ',') || is_punct(trees, i, ';') || is_dot(trees, i)) && !is_operator(previous))
        return false;
    if (is_ident(trees, i - 1) && !is_reserved(previous.text) && is_group(next, Delimiter::Parenthesis)) return false;
    if (is_ident(trees, i - 1) && !is_keyword(previous.text) && is_punct(trees, i, '!')) return false;
    if (is_punct(trees, i - 1, '#') && is_group(next, Delimiter::Bracket)) return false;
    return true;
}

// The pieces the compiler's printer makes of a group, in its order.
class Pieces {
public:
    std::vector<Piece> take() && { return std::move(pieces_); }

    // group := open box(tree*) close
    // brace_group := box!(4)( '{' break? box(tree*) break(-4)? '}' )
    // A brace group breaks inside when it is not empty and, unless it is
    // the group printed, when space follows its `{` in the source; the
    // group printed has lost its spacing on the way through the macro.
    void group(const SourceTree& group, bool printed = true) {
        const std::string_view delimiters = delimiter_chars(group.delimiter);
        const bool brace = group.delimiter == Delimiter::Brace;
        const bool empty = group.children.empty();
        const bool spaced_inside =
            brace && !empty && (printed || group.children.front().range.begin > group.range.begin + 1);
        if (brace) begin(indent_unit, true);
        text(delimiters.substr(0, 1));
        if (spaced_inside) space(0);
        begin(0, false);
        sequence(group.children);
        end();
        if (spaced_inside) space(-indent_unit);
        text(delimiters.substr(1));
        if (brace) end();
    }

private:
    // A doc comment prints as written and ends the line.
    void sequence(const std::vector<SourceTree>& trees) {
        for (std::size_t i = 0; i < trees.size(); ++i) {
            if (i > 0 && spaced(trees, i)) space(0);
            const SourceTree& tree = trees[i];
            if (opens_doc_comment(tree)) {
                text(tree.doc_comment);
                pieces_.push_back({Piece::Kind::Break, {}, infinite, 0});
                while (i + 1 < trees.size() && trees[i + 1].doc_comment.data() == tree.doc_comment.data()) ++i;
            } else if (tree.kind == TokenTree::Kind::Group) {
                group(tree, false);
            } else {
                text(tree.text);
            }
        }
    }

    void text(std::string_view text) { pieces_.push_back({Piece::Kind::Text, text}); }
    void space(long offset) { pieces_.push_back({Piece::Kind::Break, {}, 1, offset}); }
    void begin(long indent, bool consistent) { pieces_.push_back({Piece::Kind::Begin, {}, 0, indent, consistent}); }
    void end() { pieces_.push_back({Piece::Kind::End}); }

    std::vector<Piece> pieces_;
};

// Gives each break and box its size: the width from it to the next break
// outside any box that it opens, or to the end.
void measure(std::vector<Piece>& pieces) {
    // Breaks and boxes not yet measured, with the box depth each waits at.
    struct Waiting {
        std::size_t index;
        std::size_t depth;
        long start;
    };
    std::vector<Waiting> waiting;
    std::size_t depth = 0;
    long total = 0;
    const auto settle = [&](std::size_t at_depth) {
        while (!waiting.empty() && waiting.back().depth >= at_depth) {
            pieces[waiting.back().index].size = total - waiting.back().start;
            waiting.pop_back();
        }
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        switch (piece.kind) {
        case Piece::Kind::Text: total += static_cast<long>(piece.text.size()); break;
        case Piece::Kind::Break:
            settle(depth);
            waiting.push_back({i, depth, total});
            total += piece.blank;
            break;
        case Piece::Kind::Begin:
            waiting.push_back({i, depth, total});
            ++depth;
            break;
        case Piece::Kind::End: --depth; break;
        }
    }
    settle(0);
}

std::string print(const std::vector<Piece>& pieces) {
    struct Frame {
        bool broken;
        bool consistent;
        long outer_indent;
    };
    std::vector<Frame> frames;
    std::string out;
    long room = margin;
    long indent = 0;
    long pending = 0;
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
        case Piece::Kind::Text:
            out.append(static_cast<std::size_t>(pending), ' ');
            pending = 0;
            out += piece.text;
            room -= static_cast<long>(piece.text.size());
            break;
        case Piece::Kind::Begin: {
            const bool broken = piece.size > room;
            frames.push_back({broken, piece.consistent, indent});
            if (broken) indent += piece.offset;
            break;
        }
        case Piece::Kind::End:
            indent = frames.back().outer_indent;
            frames.pop_back();
            break;
        case Piece::Kind::Break: {
            // Outside every box a break is inconsistent; inside one that fits, none breaks.
            bool fits = piece.size <= room;
            if (!frames.empty()) fits = !frames.back().broken || (!frames.back().consistent && fits);
            if (fits) {
                pending += piece.blank;
                room -= piece.blank;
            } else {
                out += '\n';
                pending = indent + piece.offset;
                room = std::max(margin - pending, least_room);
            }
            break;
        }
        }
    }
    return out;
}

}  // namespace

std::string group_text(const SourceTree& group) {
    Pieces pieces;
    pieces.group(group);
    std::vector<Piece> laid = std::move(pieces).take();
    measure(laid);
    return print(laid);
}

}  // namespace kairo::source_reader
