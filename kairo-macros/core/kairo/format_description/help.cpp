#include "kairo/format_description/help.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace kairo::format_description::help {

namespace {

using Names = std::vector<std::string_view>;

// How far a name may be from what was written to be offered in its place.
constexpr std::size_t close = 2;

// A byte as `ident_eq` compares it with a keyword: v1 and v2 take ASCII
// letters in any case.
char folded(FormatDescriptionVersion version, char c) noexcept {
    return !version.is_at_least_v3() && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The fewest insertions, deletions and substitutions of bytes that turn
// `written` into `keyword`, one row of the table at a time.
std::size_t distance(FormatDescriptionVersion version, std::string_view written, std::string_view keyword) {
    std::vector<std::size_t> row(keyword.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 0; i < written.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i + 1;
        for (std::size_t j = 0; j < keyword.size(); ++j) {
            const std::size_t substituted = diagonal + (folded(version, written[i]) != keyword[j] ? 1 : 0);
            diagonal = row[j + 1];
            row[j + 1] = std::min({substituted, row[j] + 1, diagonal + 1});
        }
    }
    return row.back();
}

// The first of `names` nearest to `written`, if one is close; else empty.
// A name whose length is too far off cannot be close, and is not measured.
// Fewer edits than the written bytes, too, so that something written stays:
// `a` is not a misspelt `day`.
std::string_view nearest(FormatDescriptionVersion version, std::string_view written, const Names& names) {
    std::string_view best;
    std::size_t best_distance = std::min(close + 1, written.size());
    for (const std::string_view name : names) {
        const std::size_t longer = std::max(written.size(), name.size());
        if (longer - std::min(written.size(), name.size()) > close) continue;
        const std::size_t d = distance(version, written, name);
        if (d < best_distance) {
            best = name;
            best_distance = d;
        }
    }
    return best;
}

std::string quoted(std::string_view text) { return "`" + std::string(text) + "`"; }

// "`a`", "`a` or `b`", "`a`, `b` or `c`"
std::string one_of(const Names& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += quoted(names[i]);
    }
    return out;
}

// "did you mean `name`?" for the first of `names` nearest to `written`,
// when one is close; else empty.
std::string did_you_mean(FormatDescriptionVersion version, std::string_view written, const Names& names) {
    const std::string_view name = nearest(version, written, names);
    if (name.empty()) return {};
    return "did you mean " + quoted(name) + "?";
}

// `note`, led by `did_you_mean` when it has something to say.
std::string with_nearest(FormatDescriptionVersion version, std::string_view written, const Names& names,
                         std::string note) {
    const std::string lead = did_you_mean(version, written, names);
    if (lead.empty()) return note;
    return lead + ' ' + note;
}

// v3 rejects the key on every variant, so that the component takes it in no
// form: `range` of `year`.
bool rejected_on_every_variant(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& component,
                               std::string_view key) {
    if (!version.is_at_least_v3()) return false;
    for (const vocabulary::Variant& variant : component.variants()) {
        const std::span<const vocabulary::Rejection> rejections = vocabulary::rejections(variant);
        if (std::none_of(rejections.begin(), rejections.end(),
                         [key](const vocabulary::Rejection& rejection) { return rejection.key == key; }))
            return false;
    }
    return true;
}

std::string keys_note(FormatDescriptionVersion version, std::string_view component, const Names& keys,
                      std::string_view written) {
    return with_nearest(version, written, keys, quoted(component) + " takes " + one_of(keys));
}

}  // namespace

std::string component_name(FormatDescriptionVersion version, std::string_view written) {
    Names names;
    for (const vocabulary::ComponentDefinition& component : vocabulary::components) names.push_back(component.name);
    names.push_back(vocabulary::nesting::optional);
    names.push_back(vocabulary::nesting::first);
    return did_you_mean(version, written, names);
}

std::string nesting_component_name(FormatDescriptionVersion version, std::string_view written) {
    return did_you_mean(version, written, {vocabulary::nesting::optional, vocabulary::nesting::first});
}

std::string modifier_key(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& component,
                         std::string_view written) {
    Names keys;
    for (const vocabulary::Key& key : component.keys())
        if (!rejected_on_every_variant(version, component, key.name)) keys.push_back(key.name);
    return keys_note(version, component.name, keys, written);
}

std::string optional_modifier_key(FormatDescriptionVersion version, std::string_view written) {
    return keys_note(version, vocabulary::nesting::optional, {vocabulary::nesting::optional_format.name}, written);
}

std::string modifier_value(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& component,
                           std::size_t key, std::string_view written) {
    const vocabulary::Key& written_key = component.keys()[key];
    if (rejected_on_every_variant(version, component, written_key.name)) return {};
    return modifier_value(version, written_key, written);
}

std::string modifier_value(FormatDescriptionVersion version, const vocabulary::Key& key, std::string_view written) {
    if (key.values->is_count())
        return quoted(key.name) + " is a number from 1 to " + std::to_string(std::numeric_limits<std::uint16_t>::max());
    Names keywords;
    for (const vocabulary::Keyword& keyword : key.values->keywords) keywords.push_back(keyword.written);
    return with_nearest(version, written, keywords, quoted(key.name) + " is " + one_of(keywords));
}

std::string allowed_in_v3() { return "version 3 allows this: write `version = 3,` first"; }

}  // namespace kairo::format_description::help
