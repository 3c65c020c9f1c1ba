/*
 * Finds macro invocations, a path followed by `!` and a group, in trees of source tokens. One
 * search walks all nested groups for names in the `macros` table; the other demands that the trees
 * be exactly one invocation and accepts any name. The results point at argument groups inside the
 * caller's trees, which must therefore outlive them and stay unchanged.
 */
#include "kairo-expand/invocation.h"

#include <algorithm>

#include "kairo/entry/lib.h"

namespace kairo::expand {

namespace {

// An index past the end is simply no match, which lets callers look ahead freely; `is_ident` below
// has no such check.
bool is_punct(const std::vector<source_reader::SourceTree>& trees, std::size_t i, char ch) noexcept {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Punct && trees[i].ch == ch;
}

bool is_path_separator(const std::vector<source_reader::SourceTree>& trees, std::size_t i) noexcept {
    return is_punct(trees, i, ':') && trees[i].spacing == Spacing::Joint && is_punct(trees, i + 1, ':');
}

bool is_ident(const std::vector<source_reader::SourceTree>& trees, std::size_t i) noexcept {
    return trees[i].kind == TokenTree::Kind::Ident;
}

// Lets a raw spelling such as `r#name` match the plain name in the table.
std::string_view unraw(std::string_view name) noexcept { return name.starts_with("r#") ? name.substr(2) : name; }

// Where the path that ends with the name at `name` starts: back over
// `ident ::` pairs and a leading `::`.
std::size_t path_start(const std::vector<source_reader::SourceTree>& trees, std::size_t name) noexcept {
    // For `::a::b` the name is tree 5: one pair takes the start to 2, the leading `::` to 0. The
    // size tests come first so that the unsigned subtractions cannot wrap.
    std::size_t start = name;
    while (start >= 3 && is_path_separator(trees, start - 2) && is_ident(trees, start - 3)) start -= 3;
    if (start >= 2 && is_path_separator(trees, start - 2)) start -= 2;
    return start;
}

bool is_kairo_macro(std::string_view name) noexcept {
    return std::any_of(macros.begin(), macros.end(), [name](const MacroEntry& entry) { return entry.name == name; });
}

void collect_invocations(const std::vector<source_reader::SourceTree>& trees, std::vector<Invocation>& out) {
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const source_reader::SourceTree& tree = trees[i];
        // Only the last name of the path is looked up, whatever stands before it.
        const bool invokes = tree.kind == TokenTree::Kind::Ident && is_punct(trees, i + 1, '!') &&
                             i + 2 < trees.size() && trees[i + 2].kind == TokenTree::Kind::Group &&
                             is_kairo_macro(unraw(tree.text));
        if (invokes) {
            const source_reader::SourceTree& arguments = trees[i + 2];
            out.push_back(
                {unraw(tree.text), &arguments, {trees[path_start(trees, i)].range.begin, arguments.range.end}});
            // Together with the loop's own step this passes the `!` and the group, so invocations
            // within a found one's arguments are not listed. The group of any other macro is still
            // searched.
            i += 2;
        } else if (tree.kind == TokenTree::Kind::Group) {
            collect_invocations(tree.children, out);
        }
    }
}

}  // namespace

std::vector<Invocation> find_kairo_invocations(const std::vector<source_reader::SourceTree>& trees) {
    std::vector<Invocation> out;
    collect_invocations(trees, out);
    return out;
}

// Looks for a `$` at any depth below the group; an empty group holds none.
bool holds_fragment(const source_reader::SourceTree& arguments) {
    return std::any_of(arguments.children.begin(), arguments.children.end(), [](const source_reader::SourceTree& tree) {
        return (tree.kind == TokenTree::Kind::Punct && tree.ch == '$') ||
               (tree.kind == TokenTree::Kind::Group && holds_fragment(tree));
    });
}

std::optional<Invocation> find_invocation(const std::vector<source_reader::SourceTree>& trees) {
    // `i` is always the next unread tree. For `a::b!(x);` it goes from 0 to 3 over `a::`, to 4
    // after `b`, then past `!`, the group and `;` to 7, the size.
    std::size_t i = is_path_separator(trees, 0) ? 2 : 0;
    std::string_view name;
    // path := '::'? ident ('::' ident)*
    for (;; i += 2) {
        if (i >= trees.size() || trees[i].kind != TokenTree::Kind::Ident) return std::nullopt;
        name = trees[i++].text;
        if (!is_path_separator(trees, i)) break;
    }
    if (!is_punct(trees, i++, '!')) return std::nullopt;
    if (i >= trees.size() || trees[i].kind != TokenTree::Kind::Group) return std::nullopt;
    const source_reader::SourceTree& arguments = trees[i++];
    if (is_punct(trees, i, ';')) ++i;
    // Anything left over means that the trees are more than one invocation.
    if (i != trees.size()) return std::nullopt;
    // The range ends with the group and leaves out a closing `;`.
    return Invocation{unraw(name), &arguments, {trees.front().range.begin, arguments.range.end}};
}

}  // namespace kairo::expand
