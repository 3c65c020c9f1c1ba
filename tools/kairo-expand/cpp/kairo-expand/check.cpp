#include "kairo-expand/check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "kairo-expand/diagnostic.h"
#include "kairo-expand/file_name.h"
#include "kairo-expand/invocation.h"
#include "kairo-expand/outcome.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

namespace kairo::expand {

namespace {

namespace fs = std::filesystem;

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

std::optional<std::string> read_file(const std::string& name) {
    std::ifstream file(path_named(name), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return source_reader::normalized(std::move(text).str());
}

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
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
        if (value.empty()) {
            name(key);
            text_ += "null";
            return *this;
        }
        return string(key, value);
    }
    JsonObject& number(std::string_view key, std::size_t value) {
        name(key);
        text_ += std::to_string(value);
        return *this;
    }
    std::string line() const { return text_ + "}\n"; }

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

// What one failure or refusal is reported with.
struct Report {
    std::string_view level;
    std::string_view message;
    std::string_view help;
    std::string_view macro;  // empty for a file the lexer refused
    source_reader::Range range;
};

class Checker {
public:
    Checker(MessageFormat format, std::ostream& out, std::ostream& err) : format_(format), out_(out), err_(err) {}

    void file(const std::string& name) {
        const std::optional<std::string> text = read_file(name);
        if (!text) return refuse(name, "", {"cannot read the file", {}});
        const source_reader::SourceTrees lexed = source_reader::lex(*text);
        if (lexed.error) return refuse(name, *text, *lexed.error);
        for (const Invocation& invocation : find_kairo_invocations(lexed.trees)) {
            if (invocation.in_macro_body && holds_fragment(*invocation.arguments)) {
                ++counts_.skipped;
                continue;
            }
            ++counts_.checked;
            const Outcome outcome = run_macro(*find_macro(invocation.name), invocation, nullptr);
            if (outcome.kind == Outcome::Kind::Expanded) continue;
            ++counts_.failed;
            const Shown failure = shown(outcome);
            report(name, *text, {"error", failure.message, failure.help, invocation.name, outcome.range});
        }
    }

    CheckCounts finish() && {
        if (format_ == MessageFormat::Json) {
            out_ << JsonObject()
                        .string("reason", "summary")
                        .number("checked", counts_.checked)
                        .number("failed", counts_.failed)
                        .number("skipped", counts_.skipped)
                        .number("unlexed_files", counts_.unlexed_files)
                        .line();
        } else {
            std::string line = counted(counts_.checked, "invocation") + " checked, " + std::to_string(counts_.failed) +
                               " failed, " + std::to_string(counts_.skipped) + " skipped";
            if (counts_.unlexed_files > 0) line += "; " + counted(counts_.unlexed_files, "file") + " not lexed";
            err_ << line << '\n';
        }
        return counts_;
    }

private:
    // A file whose invocations cannot be found: a warning, not a failure,
    // since the compiler may well accept what this lexer refuses.
    void refuse(const std::string& name, std::string_view text, const source_reader::LexError& error) {
        ++counts_.unlexed_files;
        if (format_ == MessageFormat::Json) return report(name, text, {"warning", error.message, {}, {}, error.range});
        const LineColumn at = locate(text, error.range.begin);
        err_ << "warning: not checked: " << name << ':' << at.line << ':' << at.column << ": " << error.message << '\n';
    }

    void report(std::string_view name, std::string_view text, const Report& report) {
        if (format_ == MessageFormat::Human) {
            err_ << render(text, name, {report.message, report.range, report.help}) << '\n';
            return;
        }
        const LineColumn start = locate(text, report.range.begin);
        const LineColumn end = locate(text, report.range.end);
        out_ << JsonObject()
                    .string("reason", "diagnostic")
                    .string("level", report.level)
                    .string("file", name)
                    .number("line_start", start.line)
                    .number("column_start", start.column)
                    .number("line_end", end.line)
                    .number("column_end", end.column)
                    .string("message", report.message)
                    .optional_string("help", report.help)
                    .optional_string("macro", report.macro)
                    .line();
    }

    MessageFormat format_;
    std::ostream& out_;
    std::ostream& err_;
    CheckCounts counts_;
};

}  // namespace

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

CheckCounts check_files(const std::vector<std::string>& files, MessageFormat format, std::ostream& out,
                        std::ostream& err) {
    Checker checker(format, out, err);
    for (const std::string& file : files) checker.file(file);
    return std::move(checker).finish();
}

}  // namespace kairo::expand
