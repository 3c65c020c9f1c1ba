// Arbitrary bytes as a source file, checked as `kairo-expand --check` checks
// one, in both formats: what it writes is UTF-8 whatever the file holds,
// each JSON line is one object of the diagnostic's shape, and every range
// starts no later than it ends.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "check.h"
#include "kairo-expand/cfg.h"
#include "kairo-expand/check.h"
#include "kairo/helpers/utf8.h"

namespace {

using namespace kairo;

// A reader of the JSON that --check writes: objects of strings, whole
// numbers, null, objects and arrays. It records the positions of a
// diagnostic.
class JsonLine {
public:
    // Keeps only a view, so the line must outlive the reader.
    explicit JsonLine(std::string_view text) : text_(text) {}

    // Call this once and before `number_named`, as it moves `at_` and fills `numbers_`. Text after
    // the closing brace fails: `{}x` stops at 2 of 3.
    bool valid() {
        if (!object()) return false;
        return at_ == text_.size();
    }
    // The first number read under the key wins, at whatever depth it stood; a key whose value was
    // `null` or a string leaves nothing to find.
    std::optional<std::size_t> number_named(std::string_view key) const {
        for (const auto& [name, value] : numbers_)
            if (name == key) return value;
        return std::nullopt;
    }

private:
    // Moves on only when `c` matches, so callers can use it to try for an optional comma or
    // closing bracket.
    bool take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // string := '"' (plain | '\' ('"' | '\' | 'n' | 'u' hex{4}))* '"'
    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        // Escapes are passed over without being added, so `a\nb` gives `ab`; callers use the text
        // only as a key.
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            // Without the cast, a UTF-8 byte such as 0xC3 could be a negative `char` and be taken
            // for a control character.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            const char escaped = text_[at_++];
            if (escaped == 'u') {
                if (at_ + 4 > text_.size()) return std::nullopt;
                at_ += 4;
            } else if (escaped != '"' && escaped != '\\' && escaped != 'n') {
                return std::nullopt;
            }
        }
        if (!take('"')) return std::nullopt;
        return out;
    }
    bool value(const std::string& key) {
        if (at_ < text_.size() && text_[at_] == '"') return string().has_value();
        if (at_ < text_.size() && text_[at_] == '{') return object();
        if (at_ < text_.size() && text_[at_] == '[') return array(key);
        // `at_` never passes the end, so `substr` cannot throw; at the end it gives an empty view.
        if (text_.substr(at_).starts_with("null")) {
            at_ += 4;
            return true;
        }
        const std::size_t begin = at_;
        std::size_t number = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            number = number * 10 + static_cast<std::size_t>(text_[at_++] - '0');
        // With no digit read, the text is no accepted kind of value, so `-1` and `true` fail here.
        if (at_ == begin) return false;
        numbers_.emplace_back(key, number);
        return true;
    }
    // array := '[' (value (',' value)*)? ']', its numbers named by its key
    bool array(const std::string& key) {
        if (!take('[')) return false;
        if (take(']')) return true;
        // A comma commits the loop to another value, so `[1,]` fails.
        do {
            if (!value(key)) return false;
        } while (take(','));
        return take(']');
    }
    // object := '{' (string ':' value (',' string ':' value)*)? '}'
    bool object() {
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            const std::optional<std::string> key = string();
            if (!key || !take(':') || !value(*key)) return false;
        } while (take(','));
        return take('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<std::pair<std::string, std::size_t>> numbers_;
};

// Each line must hold an object by itself, so an empty line fails, while empty output has no lines
// and passes.
void check_json(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        JsonLine json(line);
        if (!json.valid()) fuzz::violated("a JSON line that is not one object", line);
        const auto start_line = json.number_named("line_start");
        const auto end_line = json.number_named("line_end");
        if (!start_line || !end_line) continue;
        const std::size_t start_column = *json.number_named("column_start");
        const std::size_t end_column = *json.number_named("column_end");
        // Positions count from 1. Columns are compared only within one line: 3:9 to 4:2 passes,
        // 3:9 to 3:2 does not.
        if (*start_line == 0 || start_column == 0 || *start_line > *end_line ||
            (*start_line == *end_line && start_column > end_column))
            fuzz::violated("a range that ends before it starts", line);
    }
}

// The file each input is written to, one for the process, removed when it
// exits.
class ScratchFile {
public:
    ScratchFile()
        : path_(std::filesystem::temp_directory_path() /
                ("kairo_fuzz_render_" + std::to_string(std::random_device{}()) + ".rs")) {}
    // A copy would remove the same file in its destructor while the other still used it.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() {
        // Given an error code, `remove` stores a failure there instead of throwing, which would
        // end the process in a destructor.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& scratch_file() {
    // Built on the first call and destroyed at normal exit; after an abort no destructor runs and
    // the file stays.
    static const ScratchFile file;
    return file.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The inner block closes the file, so its bytes are flushed before `check_files` runs.
        // Truncation drops what a longer earlier input left.
        std::ofstream file(scratch_file(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::vector<std::string> files{scratch_file().string()};
    expand::CfgSet cfg;
    cfg.add("unix");
    for (const expand::MessageFormat format : {expand::MessageFormat::Human, expand::MessageFormat::Json}) {
        std::ostringstream out;
        std::ostringstream err;
        expand::check_files(files, cfg, format, false, out, err);
        if (!utf8::is_valid(out.str()) || !utf8::is_valid(err.str()))
            fuzz::violated("output that is not UTF-8", err.str());
        if (format == expand::MessageFormat::Json) check_json(out.str());
    }
    return 0;
}
