/*
 * Finds the Rust edition of a source file by climbing from its folder to the nearest `Cargo.toml`
 * with a package table and, if that package inherits its edition, climbing again to the nearest
 * one with a workspace table. Each manifest is scanned line by line, not parsed as TOML, and the
 * current table's name decides what a key means. An edition that is missing or not recognised ends
 * as 2015.
 */
#include "kairo-expand/manifest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kairo-expand/file_name.h"

namespace kairo::expand {

namespace {

namespace fs = std::filesystem;
using source_reader::Edition;

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") + 1 - begin);
}

// The line without a `#` comment; a `#` inside a string is rare enough in
// the lines read here to be taken as one.
std::string_view without_comment(std::string_view line) { return trimmed(line.substr(0, line.find('#'))); }

// The quotes are part of the comparison, so a bare `2021` gives none, as does an inline table.
std::optional<Edition> edition_named(std::string_view value) {
    if (value == "\"2015\"" || value == "'2015'") return Edition::e2015;
    if (value == "\"2018\"" || value == "'2018'") return Edition::e2018;
    if (value == "\"2021\"" || value == "'2021'") return Edition::e2021;
    if (value == "\"2024\"" || value == "'2024'") return Edition::e2024;
    return std::nullopt;
}

// `key = value`, spaces around `=` and the dotted key's `.` removed.
struct KeyValue {
    std::string key;
    // A view into the manifest's text, which must outlive it; the key is a copy because blanks are
    // taken out of it.
    std::string_view value;
};

// Splits at the first `=`, so `edition = { workspace = true }` gives the key `edition` and the
// whole braced table as its value.
std::optional<KeyValue> key_value(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string key;
    for (const char c : line.substr(0, equals))
        if (c != ' ' && c != '\t') key += c;
    return KeyValue{key, trimmed(line.substr(equals + 1))};
}

bool inherits_from_workspace(std::string_view value) {
    std::string compact;
    for (const char c : value)
        if (c != ' ' && c != '\t') compact += c;
    return compact == "{workspace=true}";
}

std::optional<std::string> read_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

// The manifests in `folder` and above it, nearest first, until `wanted`
// holds of one.
template <typename Wanted>
std::optional<ManifestEditions> nearest_manifest(fs::path folder, Wanted wanted) {
    for (;;) {
        if (const std::optional<std::string> text = read_text(folder / "Cargo.toml")) {
            const ManifestEditions editions = manifest_editions(*text);
            if (wanted(editions)) return editions;
        }
        // The root is searched before this stops the climb: `/` has no relative part.
        if (!folder.has_relative_path() || folder == folder.parent_path()) return std::nullopt;
        folder = folder.parent_path();
    }
}

}  // namespace

ManifestEditions manifest_editions(std::string_view manifest) {
    ManifestEditions editions;
    std::string_view table;
    while (!manifest.empty()) {
        const std::size_t end = std::min(manifest.find('\n'), manifest.size());
        const std::string_view line = without_comment(manifest.substr(0, end));
        // The last line may lack a newline; the limit keeps `remove_prefix` from going past the
        // end, which is undefined.
        manifest.remove_prefix(std::min(end + 1, manifest.size()));
        if (line.starts_with('[')) {
            // For `[package]`, `]` is at 8, so 7 characters from 1 are taken. For `[[bin]]` the
            // name becomes `[bin`, which matches no table looked for here.
            table = trimmed(line.substr(1, line.find(']') - 1));
            editions.has_package = editions.has_package || table == "package";
            editions.has_workspace = editions.has_workspace || table.starts_with("workspace");
            continue;
        }
        const std::optional<KeyValue> entry = key_value(line);
        if (!entry) continue;
        if (table == "package" && entry->key == "edition") {
            editions.package = edition_named(entry->value);
            editions.inherits = inherits_from_workspace(entry->value);
        } else if (table == "package" && entry->key == "edition.workspace") {
            editions.inherits = entry->value == "true";
        } else if (table == "workspace.package" && entry->key == "edition") {
            editions.workspace = edition_named(entry->value);
        }
    }
    return editions;
}

Edition edition_of(const std::string& file) {
    std::error_code unknown;
    // Made absolute so that the climb can go above the working directory when the file's path is
    // relative.
    const fs::path folder = fs::absolute(path_named(file), unknown).parent_path();
    const std::optional<ManifestEditions> package =
        nearest_manifest(folder, [](const ManifestEditions& editions) { return editions.has_package; });
    if (!package) return Edition::e2015;
    if (!package->inherits) return package->package.value_or(Edition::e2015);
    // Starts from the file's folder again, so a manifest that holds both the package and the
    // workspace can answer for itself.
    const std::optional<ManifestEditions> workspace =
        nearest_manifest(folder, [](const ManifestEditions& editions) { return editions.has_workspace; });
    return workspace ? workspace->workspace.value_or(Edition::e2015) : Edition::e2015;
}

}  // namespace kairo::expand
