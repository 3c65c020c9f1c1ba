#include "kairo-expand/check.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <system_error>

#include "kairo-expand/diagnostic.h"
#include "kairo-expand/file_name.h"
#include "kairo-expand/invocation.h"
#include "kairo-expand/lossy_utf8.h"
#include "kairo-expand/manifest.h"
#include "kairo-notes/outcome.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

namespace kairo::expand {

namespace {

namespace fs = std::filesystem;
using notes::Edit;
using notes::Fix;
using notes::Outcome;

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Where `offset` of the normalized text lies in the file: past the
// byte-order mark, and a CR LF counted as its LF.
std::uint32_t file_offset(std::string_view file, std::uint32_t offset) {
    std::size_t at = file.starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
    for (std::uint32_t seen = 0; seen < offset && at < file.size(); ++seen)
        at += file.substr(at).starts_with("\r\n") ? 2 : 1;
    return static_cast<std::uint32_t>(at);
}

bool is_left_out(const fs::path& folder) {
    const std::string name = name_of(folder.filename());
    return name == "target" || name.starts_with('.');
}

void collect_folder(const fs::path& root, std::vector<fs::path>& out) {
    std::error_code unreadable;
    for (auto it = fs::recursive_directory_iterator(root, unreadable); it != fs::recursive_directory_iterator();
         it.increment(unreadable)) {
        if (unreadable) break;
        if (it->is_directory(unreadable)) {
            if (is_left_out(it->path())) it.disable_recursion_pending();
        } else if (it->path().extension() == ".rs" && it->is_regular_file(unreadable)) {
            out.push_back(it->path().lexically_normal());
        }
    }
}

// The order of the paths written with `/`, which is the same on every
// platform: with `\` a folder's files would sort elsewhere among the
// names that start alike (`v\x.rs` after `v2.rs`, `v/x.rs` before it).
bool in_portable_order(const fs::path& left, const fs::path& right) {
    return left.generic_u8string() < right.generic_u8string();
}

// Writes the file whole or not at all: into a file beside it, which then
// takes its place.
bool rewrite_file(const std::string& name, std::string_view bytes) {
    const fs::path path = path_named(name);
    fs::path temporary = path;
    temporary += ".kairo-fix";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failed;
    fs::rename(temporary, path, failed);
    if (failed) fs::remove(temporary, failed);
    return !failed;
}

// A file's bytes, or why they cannot be read, in the words of Rust's
// `io::Error`.
struct FileBytes {
    std::optional<std::string> bytes;
    std::string failure;
};

std::string os_error(int number) {
    if (number == 0) return "the file cannot be read";
    return std::generic_category().message(number) + " (os error " + std::to_string(number) + ")";
}

// Read through C's streams: a C++ stream may take a failed read for the end
// of the file (libc++ does), which would pass a file that was never read.
FileBytes read_file(const std::string& name) {
    const fs::path path = path_named(name);
    errno = 0;
#ifdef _WIN32
    std::FILE* file = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
    if (file == nullptr) return {std::nullopt, os_error(errno)};
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    const int number = errno;
    std::fclose(file);
    if (failed) return {std::nullopt, os_error(number)};
    return {std::move(bytes), {}};
}

// Whitespace as the compiler's lexer skips it: Pattern_White_Space.
std::size_t whitespace_length(std::string_view text) {
    constexpr std::string_view wide[] = {"\xC2\x85", "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xA8", "\xE2\x80\xA9"};
    if (!text.empty() && std::string_view(" \t\n\v\f\r").find(text[0]) != std::string_view::npos) return 1;
    for (const std::string_view space : wide)
        if (text.starts_with(space)) return space.size();
    return 0;
}

// The length of a comment that is not a doc comment at the start of
// `text`, 0 where none starts: `//` but not `///` or `//!` (`////` is
// plain), and `/* */`, nested, but not `/** */` or `/*! */` (`/**/` and
// `/***` are plain).
std::size_t plain_comment_length(std::string_view text) {
    if (text.starts_with("//")) {
        const bool doc = (text.starts_with("///") && !text.starts_with("////")) || text.starts_with("//!");
        return doc ? 0 : std::min(text.find('\n'), text.size());
    }
    if (!text.starts_with("/*")) return 0;
    const bool doc =
        (text.starts_with("/**") && !text.starts_with("/***") && !text.starts_with("/**/")) || text.starts_with("/*!");
    if (doc) return 0;
    std::size_t depth = 0;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text.substr(at, 2) == "/*") {
            ++depth;
            ++at;
        } else if (text.substr(at, 2) == "*/") {
            ++at;
            if (--depth == 0) return at + 1;
        }
    }
    return text.size();
}

// The length of the first line when it is a shebang, which the compiler
// does not read: `#!` not followed, past whitespace and plain comments, by
// the `[` of an inner attribute. 0 where there is none.
std::size_t shebang_length(std::string_view text) {
    if (!text.starts_with("#!")) return 0;
    std::size_t at = 2;
    for (std::size_t skipped; at < text.size(); at += skipped) {
        skipped = std::max(whitespace_length(text.substr(at)), plain_comment_length(text.substr(at)));
        if (skipped == 0) break;
    }
    if (at < text.size() && text[at] == '[') return 0;
    return std::min(text.find('\n'), text.size());
}

// A JSON string of the text, which is UTF-8 once each ill-formed part is
// U+FFFD: a file's name may be any bytes.
void append_json_string(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : lossy_utf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Builds one JSON object, its members in the order they are added.
class JsonObject {
public:
    JsonObject& string(std::string_view key, std::string_view value) {
        name(key);
        append_json_string(text_, value);
        return *this;
    }
    JsonObject& optional_string(std::string_view key, std::string_view value) {
        if (value.empty()) return null(key);
        return string(key, value);
    }
    JsonObject& number(std::string_view key, std::size_t value) {
        name(key);
        text_ += std::to_string(value);
        return *this;
    }
    // `json`, written as it is.
    JsonObject& value(std::string_view key, std::string_view json) {
        name(key);
        text_ += json;
        return *this;
    }
    JsonObject& object(std::string_view key, const JsonObject& value) {
        name(key);
        text_ += value.text();
        return *this;
    }
    JsonObject& null(std::string_view key) {
        name(key);
        text_ += "null";
        return *this;
    }
    std::string text() const { return text_ + "}"; }
    std::string line() const { return text() + "\n"; }

private:
    void name(std::string_view key) {
        text_ += text_.size() == 1 ? "" : ",";
        append_json_string(text_, key);
        text_ += ':';
    }

    std::string text_ = "{";
};

std::string counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

// The fix as a JSON list of replacements, each in a diagnostic's own
// convention.
std::string json_fixes(const SourceLines& lines, const Fix& fix) {
    std::string out = "[";
    for (const Edit& edit : fix) {
        const LineColumn start = locate(lines, edit.range.begin);
        const LineColumn end = locate(lines, edit.range.end);
        out += out.size() == 1 ? "" : ",";
        out += JsonObject()
                   .number("line_start", start.line)
                   .number("column_start", start.column)
                   .number("line_end", end.line)
                   .number("column_end", end.column)
                   .string("replacement", edit.replacement)
                   .text();
    }
    return out + "]";
}

// Each reason an invocation is skipped for: its JSON key, and the words
// the summary line gives it, in the order of `SkipReason`.
struct SkipReasonNames {
    std::string_view key;
    std::string_view words;
};
constexpr SkipReasonNames skip_reason_names[skip_reason_count] = {
    {"cfg", "left out by cfg"},       {"macro_rules", "in macro_rules!"},
    {"stringify", "in stringify!"},   {"own_macro", "calling the file's own macro"},
    {"shebang", "in a shebang line"},
};

// What one failure is reported with.
struct Report {
    std::string_view message;
    std::string_view help;
    std::string_view macro;                     // empty for what the lexer or the reading found
    std::optional<source_reader::Range> range;  // none for a file that cannot be read
    std::string_view macro_origin = {};
    std::string_view label = {};
    Fix fix = {};
    std::string_view code = {};  // the compiler's error code, where it gives one
};

// couldn't read `NAME`: WHY
std::string couldnt_read(std::string_view name, std::string_view why) {
    return "couldn't read `" + lossy_utf8(name) + "`: " + std::string(why);
}

class Checker {
public:
    Checker(const CfgSet& cfg, MessageFormat format, bool fix_files, std::ostream& out, std::ostream& err)
        : cfg_(cfg), format_(format), fix_files_(fix_files), out_(out), err_(err) {}

    void file(const std::string& name) {
        const FileBytes read = read_file(name);
        if (!read.bytes) return unread(name, read.failure);
        if (const std::optional<std::size_t> invalid = first_invalid_byte(*read.bytes))
            return not_utf8(name, *read.bytes, *invalid);
        std::string text = source_reader::normalized(*read.bytes);
        skip_shebang(text);
        const Fix fixes = lexed(name, text, source_reader::lex(text, edition(name)));
        if (fix_files_ && !fixes.empty() && !rewrite_file(name, with_fix_in_file(*read.bytes, fixes)))
            err_ << "kairo-expand: cannot write " << name << '\n';
    }

    // The file's text as lexed, in the compiler's order: what its lexer
    // reports before the macros run, then every invocation's failure, then
    // what the lexer found that it reports after them. Returns the fixes of
    // the failures' notes.
    Fix lexed(std::string_view name, std::string_view text, const source_reader::SourceTrees& lexed) {
        const SourceLines lines(text);
        lexer_errors(name, lines, lexed.recovered, false);
        if (lexed.error) {
            ++counts_.unlexed_files;
            lexer_error(name, lines, *lexed.error);
            lexer_errors(name, lines, lexed.recovered, true);
            return {};
        }
        Fix fixes;
        const FileInvocations found = find_kairo_invocations(lexed.trees, cfg_);
        counts_.wrapper_macros += found.wrapper_macros;
        counts_.re_exports += found.re_exports;
        for (const FoundInvocation& invocation : found.invocations) {
            if (invocation.skipped) {
                skip(*invocation.skipped);
                continue;
            }
            ++counts_.checked;
            const Outcome outcome = notes::run_macro(*find_macro(invocation.name), invocation, text, nullptr);
            if (outcome.kind == Outcome::Kind::Expanded) continue;
            ++counts_.failed;
            const Shown failure = shown(outcome);
            report(
                name, lines,
                {failure.message, failure.help, invocation.name, outcome.range, outcome.macro_origin, {}, outcome.fix});
            fixes.insert(fixes.end(), outcome.fix.begin(), outcome.fix.end());
        }
        lexer_errors(name, lines, lexed.recovered, true);
        return fixes;
    }

    CheckCounts finish() && {
        if (format_ == MessageFormat::Json) {
            JsonObject reasons;
            for (std::size_t i = 0; i < skip_reason_count; ++i)
                reasons.number(skip_reason_names[i].key, counts_.skipped_by[i]);
            out_ << JsonObject()
                        .string("reason", "summary")
                        .number("checked", counts_.checked)
                        .number("failed", counts_.failed)
                        .number("skipped", counts_.skipped)
                        .number("unlexed_files", counts_.unlexed_files)
                        .number("unread_files", counts_.unread_files)
                        .number("lexer_errors", counts_.lexer_errors)
                        .object("skipped_reasons", reasons)
                        .object("not_known", JsonObject()
                                                 .number("wrapper_macros", counts_.wrapper_macros)
                                                 .number("re_exports", counts_.re_exports))
                        .line();
        } else {
            err_ << summary_line() << '\n';
            if (const std::string unknown = not_known_line(); !unknown.empty()) err_ << unknown << '\n';
        }
        return counts_;
    }

private:
    // N invocations checked, N failed, N skipped (N REASON, ...); N files not lexed; N files not read
    std::string summary_line() const {
        std::string line = counted(counts_.checked, "invocation") + " checked, " + std::to_string(counts_.failed) +
                           " failed, " + std::to_string(counts_.skipped) + " skipped";
        std::string reasons;
        for (std::size_t i = 0; i < skip_reason_count; ++i) {
            if (counts_.skipped_by[i] == 0) continue;
            reasons += (reasons.empty() ? " (" : ", ") + std::to_string(counts_.skipped_by[i]) + ' ' +
                       std::string(skip_reason_names[i].words);
        }
        if (!reasons.empty()) line += reasons + ')';
        if (counts_.unlexed_files > 0) line += "; " + counted(counts_.unlexed_files, "file") + " not lexed";
        if (counts_.unread_files > 0) line += "; " + counted(counts_.unread_files, "file") + " not read";
        return line;
    }

    // not known from these files: the call sites of N wrapper macros, the uses of N re-exports
    std::string not_known_line() const {
        std::string parts;
        if (counts_.wrapper_macros > 0)
            parts += "the call sites of " + counted(counts_.wrapper_macros, "wrapper macro");
        if (counts_.re_exports > 0)
            parts += (parts.empty() ? "the uses of " : ", the uses of ") + counted(counts_.re_exports, "re-export");
        return parts.empty() ? parts : "not known from these files: " + parts;
    }

    void skip(SkipReason reason, std::size_t count = 1) {
        counts_.skipped += count;
        counts_.skipped_by[static_cast<std::size_t>(reason)] += count;
    }

    // Blanks a shebang line out of the text, counting the invocations it
    // holds as skipped; the offsets of the rest stay.
    void skip_shebang(std::string& text) {
        const std::size_t length = shebang_length(text);
        if (length == 0) return;
        const source_reader::SourceTrees line = source_reader::lex(std::string_view(text).substr(2, length - 2));
        if (!line.error) skip(SkipReason::Shebang, find_kairo_invocations(line.trees, cfg_).invocations.size());
        text.replace(0, length, length, ' ');
    }

    source_reader::Edition edition(const std::string& name) {
        const std::string folder = name_of(path_named(name).parent_path());
        const auto known = editions_.find(folder);
        if (known != editions_.end()) return known->second;
        return editions_.emplace(folder, edition_of(name)).first->second;
    }

    void lexer_error(std::string_view name, const SourceLines& lines, const source_reader::LexError& error) {
        ++counts_.lexer_errors;
        report(name, lines, {error.message, {}, {}, error.range, {}, {}, {}, error.code});
    }

    // The lexer's recovered errors that the compiler reports before the
    // macros run, or those it reports after them.
    void lexer_errors(std::string_view name, const SourceLines& lines,
                      const std::vector<source_reader::LexError>& errors, bool after_macros) {
        for (const source_reader::LexError& error : errors)
            if (error.after_macros == after_macros) lexer_error(name, lines, error);
    }

    // A file that cannot be read: the compiler stops at it.
    void unread(std::string_view name, std::string_view failure) {
        ++counts_.unread_files;
        report(name, SourceLines(""), {couldnt_read(name, failure), {}, {}, std::nullopt});
    }

    // The compiler refuses a file that is not UTF-8 at its first ill-formed
    // byte, showing the line as Rust shows such text.
    void not_utf8(std::string_view name, std::string_view bytes, std::size_t invalid) {
        ++counts_.unread_files;
        const std::string shown = source_reader::normalized(lossy_utf8(bytes));
        const std::size_t valid = source_reader::normalized(bytes.substr(0, invalid)).size();
        const std::string label =
            "byte `" + std::to_string(static_cast<unsigned char>(bytes[invalid])) + "` is not valid utf-8";
        const auto at = static_cast<std::uint32_t>(valid);
        report(name, SourceLines(shown),
               {couldnt_read(name, "stream did not contain valid UTF-8"),
                {},
                {},
                source_reader::Range{at, at},
                {},
                label});
    }

    void report(std::string_view name, const SourceLines& lines, const Report& report) {
        const std::string file = lossy_utf8(name);
        if (format_ == MessageFormat::Human) {
            if (!report.range) {
                err_ << "error: " << report.message << "\n\n";
                return;
            }
            err_ << render(lines, file,
                           {report.message, *report.range, report.help, report.macro_origin, report.label, report.code})
                 << '\n';
            return;
        }
        JsonObject diagnostic;
        diagnostic.string("reason", "diagnostic").string("level", "error").string("file", file);
        constexpr std::string_view position_keys[] = {"line_start", "column_start", "line_end", "column_end"};
        if (report.range) {
            const LineColumn start = locate(lines, report.range->begin);
            const LineColumn end = locate(lines, report.range->end);
            const std::size_t positions[] = {start.line, start.column, end.line, end.column};
            for (std::size_t i = 0; i < 4; ++i) diagnostic.number(position_keys[i], positions[i]);
        } else {
            for (const std::string_view key : position_keys) diagnostic.null(key);
        }
        out_ << diagnostic.string("message", report.message)
                    .optional_string("help", report.help)
                    .optional_string("macro", report.macro)
                    .value("fixes", json_fixes(lines, report.fix))
                    .line();
    }

    const CfgSet& cfg_;
    MessageFormat format_;
    bool fix_files_;
    std::ostream& out_;
    std::ostream& err_;
    CheckCounts counts_;
    std::map<std::string, source_reader::Edition> editions_;  // by folder
};

}  // namespace

std::string with_fix_in_file(std::string_view file, const Fix& fix) {
    Fix in_file = fix;
    for (Edit& edit : in_file) edit.range = {file_offset(file, edit.range.begin), file_offset(file, edit.range.end)};
    return notes::with_fix(file, in_file);
}

std::optional<std::vector<std::string>> rust_files(const std::vector<std::string>& paths, std::string& missing) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code unknown;
        const fs::file_status status = fs::status(path_named(path), unknown);
        if (fs::is_directory(status)) {
            std::vector<fs::path> found;
            collect_folder(path_named(path), found);
            std::sort(found.begin(), found.end(), in_portable_order);
            // Each in the platform's own form, as cargo hands rustc its
            // paths: with `\` on Windows.
            for (const fs::path& file : found) files.push_back(name_of(file));
        } else if (fs::exists(status)) {
            files.push_back(path);
        } else {
            missing = path;
            return std::nullopt;
        }
    }
    return files;
}

CheckCounts check_lexed(std::string_view name, std::string_view text, const source_reader::SourceTrees& lexed,
                        const CfgSet& cfg, MessageFormat format, std::ostream& out, std::ostream& err) {
    Checker checker(cfg, format, false, out, err);
    checker.lexed(name, text, lexed);
    return std::move(checker).finish();
}

CheckCounts check_files(const std::vector<std::string>& files, const CfgSet& cfg, MessageFormat format, bool fix_files,
                        std::ostream& out, std::ostream& err) {
    Checker checker(cfg, format, fix_files, out, err);
    for (const std::string& file : files) checker.file(file);
    return std::move(checker).finish();
}

}  // namespace kairo::expand
