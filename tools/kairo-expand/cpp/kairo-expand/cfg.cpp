/*
 * Keeps a set of configuration options and works out whether a predicate, given as source trees,
 * holds against it. Options enter as text through `add` or `add_lines`. `evaluate_cfg` looks up a
 * bare name or a key with its value, and hands a parenthesized list to `evaluate_list`, which
 * splits it at its commas and calls `evaluate_cfg` on each part. An empty optional marks a
 * malformed predicate and is passed up unchanged, so it is not mistaken for false.
 */
#include "kairo-expand/cfg.h"

#include <algorithm>

#include "source-reader/chars.h"

namespace kairo::expand {

namespace {

using Trees = std::span<const source_reader::SourceTree>;

bool is_name(std::string_view text) {
    return !text.empty() && source_reader::is_ident_start(text[0]) &&
           std::all_of(text.begin(), text.end(), source_reader::is_ident_continue);
}

// The text of a plain string literal without its quotes; none for a raw,
// byte or escaped one, which a `cfg` value never needs.
std::optional<std::string_view> plain_string(std::string_view literal) {
    // The size check refuses a lone `"`, which both starts and ends with a quote.
    if (literal.size() < 2 || !literal.starts_with('"') || !literal.ends_with('"')) return std::nullopt;
    const std::string_view text = literal.substr(1, literal.size() - 2);
    if (text.find_first_of("\\\"") != std::string_view::npos) return std::nullopt;
    return text;
}

bool is_punct(Trees trees, std::size_t i, char ch) {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Punct && trees[i].ch == ch;
}

// any(..), all(..) or not(..)
std::optional<bool> evaluate_list(std::string_view name, Trees list, const CfgSet& cfg) {
    const std::vector<Trees> parts = comma_separated(list);
    std::vector<bool> values;
    // Each part is evaluated before the name is looked at, so a malformed one refuses the whole
    // list: `any(true, 1)` is none, not true.
    for (const Trees part : parts) {
        const std::optional<bool> value = evaluate_cfg(part, cfg);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    // With no parts, `any()` is false and `all()` is true.
    if (name == "any") return std::find(values.begin(), values.end(), true) != values.end();
    if (name == "all") return std::find(values.begin(), values.end(), false) == values.end();
    if (name == "not" && values.size() == 1) return !values[0];
    return std::nullopt;
}

}  // namespace

std::vector<Trees> comma_separated(Trees trees) {
    std::vector<Trees> parts;
    std::size_t begin = 0;
    // Goes one step past the last tree, so that the end closes a part as a comma does.
    for (std::size_t i = 0; i <= trees.size(); ++i) {
        if (i < trees.size() && !is_punct(trees, i, ',')) continue;
        // An empty part is dropped only at the end: `a,,b` gives three parts, `a,` just one.
        if (i > begin || i < trees.size()) parts.push_back(trees.subspan(begin, i - begin));
        begin = i + 1;
    }
    return parts;
}

bool CfgSet::add(std::string_view option) {
    const std::size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    if (!is_name(name)) return false;
    if (equals == std::string_view::npos) {
        entries_.emplace_back(name, std::nullopt);
        return true;
    }
    const std::optional<std::string_view> value = plain_string(option.substr(equals + 1));
    if (!value) return false;
    entries_.emplace_back(name, std::string(*value));
    return true;
}

bool CfgSet::add_lines(std::string_view printed) {
    bool all_added = true;
    while (!printed.empty()) {
        const std::size_t end = std::min(printed.find('\n'), printed.size());
        std::string_view line = printed.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // `add` stands first so that `&&` cannot skip it once an earlier line has failed.
        if (!line.empty()) all_added = add(line) && all_added;
        // A last line without a newline has `end` at the size, and one more would overrun the
        // view.
        printed.remove_prefix(std::min(end + 1, printed.size()));
    }
    return all_added;
}

bool CfgSet::holds(std::string_view name) const {
    // An entry with a value does not count: `feature="std"` leaves a bare `feature` false.
    return std::any_of(entries_.begin(), entries_.end(),
                       [name](const auto& entry) { return entry.first == name && !entry.second; });
}

bool CfgSet::holds(std::string_view key, std::string_view value) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [key, value](const auto& entry) { return entry.first == key && entry.second == value; });
}

std::optional<bool> evaluate_cfg(Trees predicate, const CfgSet& cfg) {
    if (predicate.empty() || predicate[0].kind != TokenTree::Kind::Ident) return std::nullopt;
    const std::string_view name = predicate[0].text;
    if (predicate.size() == 1) {
        if (name == "true") return true;
        if (name == "false") return false;
        return cfg.holds(name);
    }
    if (predicate.size() == 2 && predicate[1].kind == TokenTree::Kind::Group &&
        predicate[1].delimiter == Delimiter::Parenthesis)
        return evaluate_list(name, predicate[1].children, cfg);
    if (predicate.size() == 3 && is_punct(predicate, 1, '=') && predicate[2].kind == TokenTree::Kind::Literal) {
        const std::optional<std::string_view> value = plain_string(predicate[2].text);
        if (!value) return std::nullopt;
        return cfg.holds(name, *value);
    }
    return std::nullopt;
}

}  // namespace kairo::expand
