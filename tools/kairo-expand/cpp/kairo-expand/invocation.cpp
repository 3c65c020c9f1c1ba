#include "kairo-expand/invocation.h"

#include <algorithm>
#include <span>
#include <utility>

#include "kairo/entry/lib.h"

namespace kairo::expand {

namespace {

using notes::is_group;
using notes::is_ident;
using notes::is_path_separator;
using notes::is_punct;
using notes::path_text;
using notes::Trees;
using notes::unraw;

// Where the path that ends with the name at `name` starts: back over
// `ident ::` pairs and a leading `::`.
std::size_t path_start(Trees trees, std::size_t name) noexcept {
    std::size_t start = name;
    while (start >= 3 && is_path_separator(trees, start - 2) && is_ident(trees, start - 3)) start -= 3;
    if (start >= 2 && is_path_separator(trees, start - 2)) start -= 2;
    return start;
}

// The name as the kairo macros' table holds it, when it is one of them.
std::optional<std::string_view> kairo_macro_named(std::string_view name) noexcept {
    const MacroEntry* entry = find_macro(name);
    if (entry == nullptr) return std::nullopt;
    return entry->name;
}

// invocation := ident '!' group, at `i`
bool invokes(Trees trees, std::size_t i) noexcept {
    return is_ident(trees, i) && is_punct(trees, i + 1, '!') && is_group(trees, i + 2);
}

// macro_rules := 'macro_rules' '!' ident group, at `i`
bool defines_macro(Trees trees, std::size_t i) noexcept {
    return is_ident(trees, i, "macro_rules") && is_punct(trees, i + 1, '!') && is_ident(trees, i + 2) &&
           is_group(trees, i + 3);
}

// attribute := '#' '!'? '[' .. ']', at `i`: its length, 0 where none starts.
std::size_t attribute_length(Trees trees, std::size_t i) noexcept {
    if (!is_punct(trees, i, '#')) return 0;
    if (is_group(trees, i + 1, Delimiter::Bracket)) return 2;
    if (is_punct(trees, i + 1, '!') && is_group(trees, i + 2, Delimiter::Bracket)) return 3;
    return 0;
}

// A `=` on its own, which starts an initialiser, as opposed to one in `==`,
// `<=`, `=>` or `+=`.
bool is_lone_equals(Trees trees, std::size_t i) noexcept {
    const bool after_operator =
        i > 0 && trees[i - 1].kind == TokenTree::Kind::Punct && trees[i - 1].spacing == Spacing::Joint;
    return is_punct(trees, i, '=') && trees[i].spacing == Spacing::Alone && !after_operator;
}

template <std::size_t N>
bool is_one_of(Trees trees, std::size_t i, const std::string_view (&words)[N]) noexcept {
    return is_ident(trees, i) && std::find(std::begin(words), std::end(words), trees[i].text) != std::end(words);
}

// item := qualifier* ('fn' | 'impl' | 'trait' | 'struct' | 'enum' | 'union' | 'mod' | 'extern') ..
// qualifier := 'pub' ('(' .. ')')? | 'extern' STRING | 'unsafe' | 'async' | 'const' | 'default'
bool starts_item(Trees trees, std::size_t i) noexcept {
    constexpr std::string_view qualifiers[] = {"pub", "unsafe", "async", "const", "default"};
    constexpr std::string_view keywords[] = {"fn", "impl", "trait", "struct", "enum", "union", "mod", "extern"};
    for (;; ++i) {
        const bool with_group = is_ident(trees, i, "pub") && is_group(trees, i + 1, Delimiter::Parenthesis);
        const bool with_abi =
            is_ident(trees, i, "extern") && i + 1 < trees.size() && trees[i + 1].kind == TokenTree::Kind::Literal;
        if (with_group || with_abi) {
            ++i;
        } else if (!is_one_of(trees, i, qualifiers)) {
            return is_one_of(trees, i, keywords);
        }
    }
}

// How `<` and `>` at `i` change the depth of generic arguments: the `>` of
// `->` and `=>` closes none, and a `<` or `>` that opens `<=` or `>=`
// compares.
int angle_step(Trees trees, std::size_t i) noexcept {
    const bool joint_before = i > 0 && trees[i - 1].kind == TokenTree::Kind::Punct &&
                              trees[i - 1].spacing == Spacing::Joint && trees[i - 1].ch != '<' &&
                              trees[i - 1].ch != '>';
    const bool compares = trees[i].spacing == Spacing::Joint && is_punct(trees, i + 1, '=');
    if (is_punct(trees, i, '<') && !compares) return 1;
    if (is_punct(trees, i, '>') && !compares && !joint_before) return -1;
    return 0;
}

// Where the item, statement, field or arm that starts at `begin` ends: past
// the first `;` at its level, or `,` outside generic arguments unless it
// is an item (`fn f<A, B>() where A: X, B: Y {}`); or past a brace group,
// unless it lies in the initialiser of what is not an item (`let s = S {
// .. };`); or at the level's end.
std::size_t item_end(Trees trees, std::size_t begin) noexcept {
    const bool item = starts_item(trees, begin);
    bool initialiser = false;
    int angles = 0;
    for (std::size_t i = begin; i < trees.size(); ++i) {
        angles = std::max(0, angles + angle_step(trees, i));
        if (is_punct(trees, i, ';') || (is_punct(trees, i, ',') && angles == 0 && !item)) return i + 1;
        initialiser = initialiser || (!item && is_lone_equals(trees, i));
        if (is_group(trees, i, Delimiter::Brace) && !initialiser) return i + 1;
    }
    return trees.size();
}

// What the whole file says about names: the aliases that `use` gives the
// kairo macros, the file's own `macro_rules!` macros, and what it makes
// public.
struct FileNames {
    std::vector<std::pair<std::string_view, std::string_view>> aliases;  // alias, kairo macro
    std::vector<std::pair<std::string_view, std::uint32_t>> own_macros;  // name, where defined
    std::size_t re_exports = 0;
};

class NameReader {
public:
    explicit NameReader(FileNames& names) : names_(names) {}

    void level(Trees trees) {
        for (std::size_t i = 0; i < trees.size(); ++i) {
            if (defines_macro(trees, i)) {
                names_.own_macros.emplace_back(unraw(trees[i + 2].text), trees[i].range.begin);
                i += 3;  // what a definition holds is not the file's
            } else if (is_ident(trees, i, "use")) {
                const std::size_t end = std::min(item_end(trees, i), trees.size());
                use_tree(trees, i + 1, end, {}, is_public(trees, i));
                i = end - 1;
            } else if (is_group(trees, i)) {
                level(trees[i].children);
            }
        }
    }

private:
    // vis := 'pub' ('(' .. ')')?, just before `i`
    static bool is_public(Trees trees, std::size_t i) noexcept {
        if (i >= 1 && is_ident(trees, i - 1, "pub")) return true;
        return i >= 2 && is_group(trees, i - 1, Delimiter::Parenthesis) && is_ident(trees, i - 2, "pub");
    }

    // use_tree := '::'? (segment '::')* ('*' | '{' use_tree,* '}' | segment ('as' ident)?)
    void use_tree(Trees trees, std::size_t i, std::size_t end, std::vector<std::string_view> prefix, bool is_public) {
        if (is_path_separator(trees, i)) i += 2;
        while (i < end && is_ident(trees, i) && is_path_separator(trees, i + 1)) {
            prefix.push_back(unraw(trees[i].text));
            i += 3;
        }
        const bool in_macros = prefix.size() == 2 && prefix[0] == "kairo" && prefix[1] == "macros";
        if (is_group(trees, i, Delimiter::Brace)) {
            for (const Trees part : comma_separated(trees[i].children))
                use_tree(part, 0, part.size(), prefix, is_public);
        } else if (is_punct(trees, i, '*')) {
            if (in_macros && is_public) ++names_.re_exports;
        } else if (is_ident(trees, i) && in_macros) {
            const std::optional<std::string_view> name = kairo_macro_named(unraw(trees[i].text));
            if (!name) return;
            const bool renamed = is_ident(trees, i + 1, "as") && is_ident(trees, i + 2) && i + 2 < end;
            const std::string_view alias = renamed ? unraw(trees[i + 2].text) : *name;
            if (alias != "_") names_.aliases.emplace_back(alias, *name);
            if (is_public) ++names_.re_exports;
        }
    }

    FileNames& names_;
};

class Finder {
public:
    Finder(const FileNames& names, const CfgSet& cfg) : names_(names), cfg_(cfg) {}

    FileInvocations take() && {
        found_.re_exports = names_.re_exports;
        return std::move(found_);
    }

    // The trees of one level, which the compiler skips for `skipped`, if
    // it does.
    void level(Trees trees, std::optional<SkipReason> skipped) {
        for (std::size_t i = 0; i < trees.size();) {
            if (attribute_length(trees, i) > 0) {
                i = attributed(trees, i, skipped);
            } else {
                i = tree(trees, i, skipped);
            }
        }
    }

private:
    // The run of attributes at `begin` and what they apply to: an outer
    // one's item, an inner one's level. Returns where the trees after them
    // start.
    std::size_t attributed(Trees trees, std::size_t begin, std::optional<SkipReason> skipped) {
        const bool inner = attribute_length(trees, begin) == 3;
        std::vector<Trees> attributes;
        std::size_t after = begin;
        for (std::size_t length; (length = attribute_length(trees, after)) > 0 && (length == 3) == inner;) {
            attributes.emplace_back(trees[after + length - 1].children);
            after += length;
        }
        const bool left_out = std::any_of(attributes.begin(), attributes.end(),
                                          [this](Trees attribute) { return leaves_out(attribute); });
        if (left_out) {
            const std::size_t item = inner ? trees.size() : item_end(trees, after);
            for (const Trees attribute : attributes) level(attribute, skipped.value_or(SkipReason::Cfg));
            level(trees.subspan(after, item - after), skipped.value_or(SkipReason::Cfg));
            return item;
        }
        for (const Trees attribute : attributes) attribute_content(attribute, skipped);
        return after;
    }

    // Whether the attribute, the trees inside `#[..]` or one of a
    // `cfg_attr`'s, leaves its item out. `#[test]` leaves its function out
    // of a build without `test`, as the test harness does, before anything
    // in it is expanded.
    bool leaves_out(Trees attribute) const {
        if (attribute.size() == 1 && is_ident(attribute, 0, "test")) return !cfg_.holds("test");
        if (attribute.size() != 2 || !is_group(attribute, 1, Delimiter::Parenthesis)) return false;
        const Trees inside = attribute[1].children;
        if (is_ident(attribute, 0, "cfg")) return !holds(inside);
        if (!is_ident(attribute, 0, "cfg_attr")) return false;
        const std::vector<Trees> parts = comma_separated(inside);
        if (parts.empty() || !holds(parts[0])) return false;
        return std::any_of(parts.begin() + 1, parts.end(), [this](Trees part) { return leaves_out(part); });
    }

    // Whether a condition holds; one the compiler refuses counts as
    // holding, so that what it guards is still checked.
    bool holds(Trees predicate) const { return evaluate_cfg(predicate, cfg_).value_or(true); }

    // The invocations in an attribute that stays: those in a `cfg_attr`
    // whose condition is false are left out.
    void attribute_content(Trees attribute, std::optional<SkipReason> skipped) {
        const bool conditional = attribute.size() == 2 && is_ident(attribute, 0, "cfg_attr") &&
                                 is_group(attribute, 1, Delimiter::Parenthesis);
        if (!conditional) return level(attribute, skipped);
        const std::vector<Trees> parts = comma_separated(attribute[1].children);
        if (!parts.empty() && !holds(parts[0])) return level(attribute[1].children, skipped.value_or(SkipReason::Cfg));
        for (std::size_t part = 1; part < parts.size(); ++part) attribute_content(parts[part], skipped);
    }

    // The tree at `i` and those it takes with it; returns where the next
    // starts.
    std::size_t tree(Trees trees, std::size_t i, std::optional<SkipReason> skipped) {
        if (defines_macro(trees, i)) {
            const std::size_t before = found_.invocations.size();
            level(trees[i + 3].children, skipped.value_or(SkipReason::MacroRules));
            if (!skipped && found_.invocations.size() > before) ++found_.wrapper_macros;
            return i + 4;
        }
        if (!invokes(trees, i)) {
            if (is_group(trees, i)) level(trees[i].children, skipped);
            return i + 1;
        }
        if (is_ident(trees, i, "stringify")) {
            level(trees[i + 2].children, skipped.value_or(SkipReason::Stringify));
            return i + 3;
        }
        const std::size_t start = path_start(trees, i);
        const std::optional<std::string_view> name = kairo_macro(trees, start, i);
        if (!name) {
            level(trees[i + 2].children, skipped);
            return i + 3;
        }
        const source_reader::SourceTree& arguments = trees[i + 2];
        const source_reader::Range range{trees[start].range.begin, arguments.range.end};
        const bool own = start == i && is_own_macro(unraw(trees[i].text), range.begin);
        found_.invocations.push_back(
            {{*name, path_text(trees, start, i), &arguments, range}, own && !skipped ? SkipReason::OwnMacro : skipped});
        return i + 3;
    }

    // The kairo macro that the path from `start` to the name at `name`
    // calls: a name alone may be an alias.
    std::optional<std::string_view> kairo_macro(Trees trees, std::size_t start, std::size_t name) const {
        const std::string_view written = unraw(trees[name].text);
        if (start == name) {
            for (const auto& [alias, macro] : names_.aliases)
                if (alias == written) return macro;
        }
        return kairo_macro_named(written);
    }

    bool is_own_macro(std::string_view name, std::uint32_t at) const {
        return std::any_of(names_.own_macros.begin(), names_.own_macros.end(),
                           [&](const auto& own) { return own.first == name && own.second < at; });
    }

    const FileNames& names_;
    const CfgSet& cfg_;
    FileInvocations found_;
};

}  // namespace

FileInvocations find_kairo_invocations(Trees trees, const CfgSet& cfg) {
    FileNames names;
    NameReader(names).level(trees);
    Finder finder(names, cfg);
    finder.level(trees, std::nullopt);
    return std::move(finder).take();
}

}  // namespace kairo::expand
