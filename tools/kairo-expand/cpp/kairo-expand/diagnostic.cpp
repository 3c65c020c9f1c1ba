#include "kairo-expand/diagnostic.h"

#include <algorithm>

#include "source-reader/chars.h"
#include "source-reader/unicode.h"

namespace kairo::expand {

namespace {

// One line of the source: where it starts and ends (at its line feed or the
// end of the source) and its text without the line break.
struct Line {
    std::size_t number;
    std::size_t begin;
    std::size_t end;
    std::string_view text;
};

Line line_from(std::string_view source, std::size_t begin, std::size_t number) {
    const std::size_t end = std::min(source.find('\n', begin), source.size());
    std::string_view text = source.substr(begin, end - begin);
    if (text.ends_with('\r')) text.remove_suffix(1);
    return {number, begin, end, text};
}

// The line that holds `offset`; a line feed belongs to the line it ends.
Line line_at(std::string_view source, std::size_t offset) {
    const std::size_t previous_break = offset == 0 ? std::string_view::npos : source.rfind('\n', offset - 1);
    const std::size_t begin = previous_break == std::string_view::npos ? 0 : previous_break + 1;
    const auto number = static_cast<std::size_t>(std::count(source.begin(), source.begin() + begin, '\n')) + 1;
    return line_from(source, begin, number);
}

Line next_line(std::string_view source, const Line& line) { return line_from(source, line.end + 1, line.number + 1); }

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

// The compiler lines the message's later lines up under its first.
constexpr std::string_view error_heading = "error: ";

class Renderer {
public:
    Renderer(std::string_view source, std::size_t gutter) : source_(source), gutter_(gutter) {}

    std::string take() && { return std::move(out_); }

    // error: MESSAGE
    //  --> FILE:LINE:COLUMN
    //   |
    void heading(std::string_view message, std::string_view file, LineColumn start) {
        out_ += error_heading;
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

    //   |
    //   = help: TEXT
    void help(std::string_view text) {
        blank_gutter();
        out_.append(gutter_, ' ');
        out_ += " = help: ";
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

    // `12 | ` and then the rest of the line.
    void numbered(const Line& line, std::string_view marker) {
        const std::string number = std::to_string(line.number);
        out_ += number;
        out_.append(gutter_ - std::min(gutter_, number.size()), ' ');
        out_ += " | ";
        out_ += marker;
        out_ += displayed(line.text);
        out_.erase(out_.find_last_not_of(' ') + 1);
        out_ += '\n';
    }

    void single_line(const Line& line, std::size_t begin, std::size_t end) {
        const std::size_t from = display_width(line, begin - line.begin);
        const std::size_t to = display_width(line, end - line.begin);
        numbered(line, "");
        std::string underline(from + 1, ' ');
        underline.append(std::max<std::size_t>(1, to - from), '^');
        blank_gutter(underline);
    }

    // A range that starts at its line's first non-blank character opens
    // with `/` beside that line; otherwise a line of `_` leads to its start.
    void multi_line(const Line& first, const Line& last, std::size_t begin, std::size_t end) {
        const std::size_t lead = begin - first.begin;
        const bool at_line_start = first.text.substr(0, lead).find_first_not_of(" \t") == std::string_view::npos;
        numbered(first, at_line_start ? "/ " : "  ");
        if (!at_line_start) blank_gutter("  " + std::string(display_width(first, lead) + 1, '_') + "^");
        for (Line line = first; line.number < last.number;) {
            line = next_line(source_, line);
            numbered(line, "| ");
        }
        blank_gutter(" |" + std::string(display_width(last, end - 1 - last.begin) + 1, '_') + "^");
    }

private:
    std::string_view source_;
    std::size_t gutter_;
    std::string out_;
};

}  // namespace

LineColumn locate(std::string_view source, std::uint32_t offset) {
    const std::size_t at = std::min<std::size_t>(offset, source.size());
    const Line line = line_at(source, at);
    const std::string_view before = source.substr(line.begin, at - line.begin);
    const auto characters = static_cast<std::size_t>(
        std::count_if(before.begin(), before.end(), [](char c) { return !is_continuation_byte(c); }));
    return {line.number, characters + 1};
}

std::string render(std::string_view source, std::string_view file, const Diagnostic& diagnostic) {
    const std::size_t begin = std::min<std::size_t>(diagnostic.range.begin, source.size());
    const std::size_t end = std::clamp<std::size_t>(diagnostic.range.end, begin, source.size());
    const Line first = line_at(source, begin);
    const Line last = end > begin ? line_at(source, end - 1) : first;

    Renderer renderer(source, std::to_string(last.number).size());
    renderer.heading(diagnostic.message, file, locate(source, static_cast<std::uint32_t>(begin)));
    if (first.number == last.number) {
        renderer.single_line(first, begin, end);
    } else {
        renderer.multi_line(first, last, begin, end);
    }
    if (!diagnostic.help.empty()) renderer.help(diagnostic.help);
    return std::move(renderer).take();
}

}  // namespace kairo::expand
