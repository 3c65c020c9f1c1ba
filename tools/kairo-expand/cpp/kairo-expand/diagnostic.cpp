#include "kairo-expand/diagnostic.h"

#include <algorithm>

#include "source-reader/chars.h"
#include "source-reader/unicode.h"

namespace kairo::expand {

SourceLines::SourceLines(std::string_view source) : source_(source) {
    starts_.push_back(0);
    for (std::size_t at = source.find('\n'); at != std::string_view::npos; at = source.find('\n', at + 1))
        starts_.push_back(at + 1);
}

std::size_t SourceLines::line_of(std::size_t offset) const noexcept {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
}

std::size_t SourceLines::end_of(std::size_t line) const noexcept {
    std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] - 1 : source_.size();
    if (end > starts_[line] && source_[end - 1] == '\r') --end;
    return end;
}

namespace {

// One line of the source: its 1-based number, where it starts, and its
// text without the line break.
struct Line {
    std::size_t number;
    std::size_t begin;
    std::string_view text;
};

Line line_numbered(const SourceLines& lines, std::size_t number) {
    const std::size_t begin = lines.start_of(number - 1);
    return {number, begin, lines.source().substr(begin, lines.end_of(number - 1) - begin)};
}

Line line_at(const SourceLines& lines, std::size_t offset) { return line_numbered(lines, lines.line_of(offset) + 1); }

using source_reader::is_continuation_byte;

// How many columns the first `bytes` bytes of a line take on screen, as
// the compiler counts them.
std::size_t display_width(const Line& line, std::size_t bytes) {
    const std::string_view text = line.text.substr(0, bytes);
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Char ch = source_reader::decode_char(text, at);
        width += source_reader::display_width(ch.value);
        at += ch.length;
    }
    return width;
}

// The line as the compiler prints it: tabs as spaces, control characters
// as their pictures.
std::string displayed(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Char ch = source_reader::decode_char(text, at);
        if (const std::optional<std::string_view> shown = source_reader::shown_in_diagnostic(ch.value)) {
            out += *shown;
        } else {
            out += text.substr(at, ch.length);
        }
        at += ch.length;
    }
    return out;
}

// Rust's `char::is_whitespace`: the characters of Unicode's White_Space.
bool is_whitespace(char32_t ch) noexcept {
    return (ch >= 0x09 && ch <= 0x0D) || ch == 0x20 || ch == 0x85 || ch == 0xA0 || ch == 0x1680 ||
           (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F ||
           ch == 0x3000;
}

// The text without the whitespace at either end, as Rust's `str::trim`.
std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Char ch = source_reader::decode_char(text, at);
        at += ch.length;
        if (is_whitespace(ch.value)) {
            if (end == 0) begin = at;
        } else {
            end = at;
        }
    }
    return end == 0 ? std::string_view() : text.substr(begin, end - begin);
}

// Whether the compiler counts a line inside a span over several lines as
// worth showing: not blank, not a plain comment, not one bare delimiter.
bool has_content(std::string_view text) {
    const std::string_view line = trimmed(text);
    const bool plain_comment = line.starts_with("//") && !line.starts_with("///") && !line.starts_with("//!");
    constexpr std::string_view bare[] = {"", "{", "}", "(", ")", "[", "]"};
    return !plain_comment && std::find(std::begin(bare), std::end(bare), line) == std::end(bare);
}

// The lines between the first and the last of a span that the compiler
// shows: of the four after the first, those up to the last with content;
// and the one before the last, when it has content and lies beyond them.
std::vector<std::size_t> inner_lines_shown(const SourceLines& lines, std::size_t first, std::size_t last) {
    const auto content_at = [&lines](std::size_t number) { return has_content(line_numbered(lines, number).text); };
    const std::size_t middle = std::min(first + 4, last);
    std::size_t until = first;
    for (std::size_t number = middle - 1; number > first; --number) {
        if (content_at(number)) {
            until = number;
            break;
        }
    }
    std::vector<std::size_t> shown;
    for (std::size_t number = first + 1; number <= until; ++number) shown.push_back(number);
    if (middle < last - 1 && content_at(last - 1)) shown.push_back(last - 1);
    return shown;
}

// The compiler lines the message's later lines up under its first.
constexpr std::string_view error_heading = "error: ";

class Renderer {
public:
    Renderer(const SourceLines& lines, std::size_t gutter) : lines_(lines), gutter_(gutter) {}

    std::string take() && { return std::move(out_); }

    // error: MESSAGE
    //  --> FILE:LINE:COLUMN
    //   |
    void heading(std::string_view message, std::string_view code, std::string_view file, LineColumn start) {
        if (code.empty()) {
            out_ += error_heading;
        } else {
            out_ += "error[";
            out_ += code;
            out_ += "]: ";
        }
        for (const char c : message) {
            out_ += c;
            if (c == '\n') out_.append(error_heading.size(), ' ');
        }
        out_ += '\n';
        out_.append(gutter_, ' ');
        out_ += "--> ";
        out_ += file;
        out_ += ':' + std::to_string(start.line) + ':' + std::to_string(start.column) + '\n';
        blank_gutter();
    }

    // `  = KIND: TEXT`, the first of them after a `  |` line.
    void note(std::string_view kind, std::string_view text) {
        if (!noted_) blank_gutter();
        noted_ = true;
        out_.append(gutter_, ' ');
        out_ += " = ";
        out_ += kind;
        out_ += ": ";
        out_ += text;
        out_ += '\n';
    }

    // `  |` and then the rest of a line without a line number.
    void blank_gutter(std::string_view rest = "") {
        out_.append(gutter_, ' ');
        out_ += " |";
        out_ += rest;
        out_ += '\n';
    }

    // ` 9 | ` and then the rest of the line: the number right-aligned.
    void numbered(const Line& line, std::string_view marker) {
        const std::string number = std::to_string(line.number);
        out_.append(gutter_ - std::min(gutter_, number.size()), ' ');
        out_ += number;
        out_ += " | ";
        out_ += marker;
        out_ += displayed(line.text);
        out_.erase(out_.find_last_not_of(' ') + 1);
        out_ += '\n';
    }

    void single_line(const Line& line, std::size_t begin, std::size_t end, std::string_view label) {
        const std::size_t from = display_width(line, begin - line.begin);
        const std::size_t to = display_width(line, end - line.begin);
        numbered(line, "");
        std::string underline(from + 1, ' ');
        underline.append(std::max<std::size_t>(1, to - from), '^');
        if (!label.empty()) (underline += ' ') += label;
        blank_gutter(underline);
    }

    // A range that starts at its line's first non-blank character opens
    // with `/` beside that line; otherwise a line of `_` leads to its start.
    // The lines left out between two shown are one `...` line, or the line
    // itself where only one is.
    void multi_line(const Line& first, const Line& last, std::size_t begin, std::size_t end) {
        const std::size_t lead = begin - first.begin;
        const bool at_line_start = first.text.substr(0, lead).find_first_not_of(" \t") == std::string_view::npos;
        numbered(first, at_line_start ? "/ " : "  ");
        if (!at_line_start) blank_gutter("  " + std::string(display_width(first, lead) + 1, '_') + "^");
        std::vector<std::size_t> shown = inner_lines_shown(lines_, first.number, last.number);
        shown.push_back(last.number);
        std::size_t previous = first.number;
        for (const std::size_t number : shown) {
            if (number - previous == 2) numbered(line_numbered(lines_, previous + 1), "| ");
            if (number - previous > 2) out_ += "..." + std::string(gutter_, ' ') + "|\n";
            numbered(line_numbered(lines_, number), "| ");
            previous = number;
        }
        blank_gutter(" |" + std::string(display_width(last, end - 1 - last.begin) + 1, '_') + "^");
    }

private:
    const SourceLines& lines_;
    std::size_t gutter_;
    std::string out_;
    bool noted_ = false;
};

}  // namespace

LineColumn locate(const SourceLines& lines, std::uint32_t offset) {
    const std::size_t at = std::min<std::size_t>(offset, lines.source().size());
    const Line line = line_at(lines, at);
    const std::string_view before = lines.source().substr(line.begin, at - line.begin);
    const auto characters = static_cast<std::size_t>(
        std::count_if(before.begin(), before.end(), [](char c) { return !is_continuation_byte(c); }));
    return {line.number, characters + 1};
}

LineColumn locate(std::string_view source, std::uint32_t offset) { return locate(SourceLines(source), offset); }

std::string render(const SourceLines& lines, std::string_view file, const Diagnostic& diagnostic) {
    const std::size_t size = lines.source().size();
    const std::size_t begin = std::min<std::size_t>(diagnostic.range.begin, size);
    const std::size_t end = std::clamp<std::size_t>(diagnostic.range.end, begin, size);
    const Line first = line_at(lines, begin);
    const Line last = end > begin ? line_at(lines, end - 1) : first;

    Renderer renderer(lines, std::to_string(last.number).size());
    renderer.heading(diagnostic.message, diagnostic.code, file, locate(lines, static_cast<std::uint32_t>(begin)));
    if (first.number == last.number) {
        renderer.single_line(first, begin, end, diagnostic.label);
    } else {
        renderer.multi_line(first, last, begin, end);
    }
    if (!diagnostic.help.empty()) renderer.note("help", diagnostic.help);
    if (!diagnostic.macro_origin.empty()) {
        renderer.note("note", "this error originates in the macro `" + std::string(diagnostic.macro_origin) +
                                  "` (in Nightly builds, run with -Z macro-backtrace for more info)");
    }
    return std::move(renderer).take();
}

std::string render(std::string_view source, std::string_view file, const Diagnostic& diagnostic) {
    return render(SourceLines(source), file, diagnostic);
}

Shown shown(const notes::Outcome& outcome) {
    if (outcome.kind == notes::Outcome::Kind::Panic) return {"proc macro panicked", "message: " + outcome.text};
    return {outcome.text, outcome.help};
}

}  // namespace kairo::expand
