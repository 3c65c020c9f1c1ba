// The component tables of kairo-macros/docs/format-descriptions.md held
// against the vocabulary: every component, modifier, value, default and
// variant that the macro knows is in the reference as the macro knows it,
// and the reference names nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "format_reference.h"
#include "kairo/format_description/vocabulary.h"

namespace kairo::format_description {
namespace {

using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;

// A modifier as a table row shows it: its values in order, and the one in
// bold.
struct DocumentedKey {
    Names values;
    std::string default_value;
};

struct DocumentedComponent {
    std::map<std::string, DocumentedKey> keys;
    Names variants;
};

using Documented = std::map<std::string, DocumentedComponent>;

constexpr std::string_view component_table = "| component | modifier | values | expands to |";

Lines reference() { return {std::begin(format_reference_lines), std::end(format_reference_lines)}; }

bool is_table_line(const std::string& line) { return line.starts_with('|'); }

// The cells of `| a | b |`, trimmed.
Names cells(std::string_view line) {
    Names out;
    std::size_t start = 1;
    for (std::size_t bar = line.find('|', start); bar != std::string_view::npos; bar = line.find('|', start)) {
        std::string_view cell = line.substr(start, bar - start);
        while (cell.starts_with(' ')) cell.remove_prefix(1);
        while (cell.ends_with(' ')) cell.remove_suffix(1);
        out.emplace_back(cell);
        start = bar + 1;
    }
    return out;
}

// A word in backticks, and where it stands in its text.
struct Quoted {
    std::string word;
    std::size_t begin;  // of the opening backtick
    std::size_t end;    // past the closing one
};

std::vector<Quoted> backticked(std::string_view text) {
    std::vector<Quoted> out;
    for (std::size_t open = text.find('`'); open != std::string_view::npos; open = text.find('`', open)) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string_view::npos) break;
        out.push_back({std::string(text.substr(open + 1, close - open - 1)), open, close + 1});
        open = close + 1;
    }
    return out;
}

std::string first_quoted(std::string_view text) {
    const std::vector<Quoted> words = backticked(text);
    return words.empty() ? std::string() : words.front().word;
}

bool is_number(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A values cell: the words in backticks before the first `: ` (what follows
// it explains), `a` to `b` standing for every number between, and the word
// in bold the default. A count reads `required: ...` and has none.
DocumentedKey values_of(std::string_view cell) {
    cell = cell.substr(0, cell.find(": "));
    const std::vector<Quoted> words = backticked(cell);
    DocumentedKey key;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Quoted& word = words[i];
        if (word.begin >= 2 && cell.substr(word.begin - 2, 2) == "**") key.default_value = word.word;
        key.values.push_back(word.word);
        const bool range_follows = i + 1 < words.size() &&
                                   cell.substr(word.end, words[i + 1].begin - word.end) == " to " &&
                                   is_number(word.word) && is_number(words[i + 1].word);
        if (range_follows)
            for (int n = std::stoi(word.word) + 1; n < std::stoi(words[i + 1].word); ++n)
                key.values.push_back(std::to_string(n));
    }
    return key;
}

// The variants of the table after the one that holds line `at`, its first
// column and header aside: where a component's last cell says "see below".
Names variants_below(const Lines& lines, std::size_t at) {
    Names out;
    std::size_t i = at;
    while (i < lines.size() && is_table_line(lines[i])) ++i;
    while (i < lines.size() && !is_table_line(lines[i])) ++i;
    for (i += 2; i < lines.size() && is_table_line(lines[i]); ++i) {
        const Names row = cells(lines[i]);
        for (std::size_t column = 1; column < row.size(); ++column) out.push_back(first_quoted(row[column]));
    }
    return out;
}

Documented documented(const Lines& lines) {
    Documented out;
    std::string component;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != component_table) continue;
        for (i += 2; i < lines.size() && is_table_line(lines[i]); ++i) {
            const Names row = cells(lines[i]);
            if (row.size() != 4) continue;
            if (const std::string name = first_quoted(row[0]); !name.empty()) component = name;
            DocumentedComponent& entry = out[component];
            entry.keys[first_quoted(row[1])] = values_of(row[2]);
            const Names variants = row[3].find("see below") != std::string::npos ? variants_below(lines, i) : Names();
            for (const Quoted& variant : backticked(row[3])) entry.variants.push_back(variant.word);
            entry.variants.insert(entry.variants.end(), variants.begin(), variants.end());
        }
    }
    return out;
}

Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const Names& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return "[" + out + "]";
}

void compare(std::vector<std::string>& out, const std::string& what, const Names& reference, const Names& known) {
    if (reference != known)
        out.push_back(what + ": the reference has " + joined(reference) + ", the macro " + joined(known));
}

void compare_key(std::vector<std::string>& out, const std::string& where, const vocabulary::Key& key,
                 const DocumentedKey& documented) {
    Names values;
    for (const vocabulary::Keyword& keyword : key.values->keywords) values.emplace_back(keyword.written);
    compare(out, where + " values", documented.values, values);
    compare(out, where + " default", {documented.default_value}, {std::string(key.values->default_keyword)});
}

void compare_component(std::vector<std::string>& out, const vocabulary::ComponentDefinition& component,
                       const DocumentedComponent& documented) {
    const std::string name(component.name);
    Names keys;
    Names reference_keys;
    for (const auto& [key, values] : documented.keys) reference_keys.push_back(key);
    for (const vocabulary::Key& key : component.keys()) {
        keys.emplace_back(key.name);
        const auto found = documented.keys.find(std::string(key.name));
        if (found != documented.keys.end()) compare_key(out, name + " " + std::string(key.name), key, found->second);
    }
    compare(out, name + " modifiers", reference_keys, sorted(keys));
    Names variants;
    for (const vocabulary::Variant& variant : component.variants()) variants.emplace_back(variant.name.view());
    compare(out, name + " variants", sorted(documented.variants), sorted(variants));
}

// Each way in which the reference's tables differ from the vocabulary.
std::vector<std::string> differences(const Lines& lines) {
    Documented reference = documented(lines);
    std::vector<std::string> out;
    for (const vocabulary::ComponentDefinition& component : vocabulary::components) {
        const auto found = reference.find(std::string(component.name));
        if (found == reference.end()) {
            out.push_back(std::string(component.name) + " is missing from the reference");
            continue;
        }
        compare_component(out, component, found->second);
        reference.erase(found);
    }
    for (const auto& [name, unknown] : reference) out.push_back(name + " is in the reference, not in the vocabulary");
    return out;
}

TEST(FormatReference, ComponentTablesAreTheVocabulary) {
    const Lines lines = reference();
    ASSERT_TRUE(std::find(lines.begin(), lines.end(), component_table) != lines.end());
    for (const std::string& difference : differences(lines)) ADD_FAILURE() << difference;
}

// The reference with the first line that contains `from` edited to hold
// `to` there, or without that line when `to` is null.
Lines planted(Lines lines, std::string_view from, const char* to) {
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        const std::size_t at = line->find(from);
        if (at == std::string::npos) continue;
        if (to == nullptr)
            lines.erase(line);
        else
            line->replace(at, from.size(), to);
        return lines;
    }
    ADD_FAILURE() << "the reference no longer holds " << from;
    return lines;
}

TEST(FormatReference, APlantedDifferenceIsFound) {
    const struct {
        const char* from;
        const char* to;  // null: the line is gone
    } plants[] = {
        {"| | `case_sensitive` | `false`, **`true`** (long and short only) | |", nullptr},   // a modifier
        {"| `end`: the end of the input", nullptr},                                          // a component
        {"`space`, **`zero`**, `none` | `Day` |", "**`space`**, `zero`, `none` | `Day` |"},  // a default
        {"`lower` (am), **`upper`** (AM)", "`lower` (am), **`upper`** (AM), `title`"},       // a value
        {"`1` to `9`", "`1` to `8`"},                                                        // a range of values
        {"`MonthShort` |", "`MonthShrt` |"},                                                 // a variant
        {"`IsoYearLastTwo`", "`IsoYearLastTwoDigits`"},                                      // a variant below
        {"| `minute` | `padding`", "| `minutes` | `padding`"},                               // a name
    };
    const Lines lines = reference();
    for (const auto& plant : plants) {
        SCOPED_TRACE(plant.from);
        EXPECT_FALSE(differences(planted(lines, plant.from, plant.to)).empty());
    }
}

}  // namespace
}  // namespace kairo::format_description
