#include "kairo-expand/invocation.h"

#include <algorithm>

#include "kairo/entry/lib.h"

namespace kairo::expand {

namespace {

bool is_punct(const std::vector<source_reader::SourceTree>& trees, std::size_t i, char ch) noexcept {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Punct && trees[i].ch == ch;
}

bool is_path_separator(const std::vector<source_reader::SourceTree>& trees, std::size_t i) noexcept {
    return is_punct(trees, i, ':') && trees[i].spacing == Spacing::Joint && is_punct(trees, i + 1, ':');
}

bool is_ident(const std::vector<source_reader::SourceTree>& trees, std::size_t i) noexcept {
    return trees[i].kind == TokenTree::Kind::Ident;
}

std::string_view unraw(std::string_view name) noexcept { return name.starts_with("r#") ? name.substr(2) : name; }

// Where the path that ends with the name at `name` starts: back over
// `ident ::` pairs and a leading `::`.
std::size_t path_start(const std::vector<source_reader::SourceTree>& trees, std::size_t name) noexcept {
    std::size_t start = name;
    while (start >= 3 && is_path_separator(trees, start - 2) && is_ident(trees, start - 3)) start -= 3;
    if (start >= 2 && is_path_separator(trees, start - 2)) start -= 2;
    return start;
}

bool is_kairo_macro(std::string_view name) noexcept {
    return std::any_of(macros.begin(), macros.end(), [name](const MacroEntry& entry) { return entry.name == name; });
}

bool is_group(const std::vector<source_reader::SourceTree>& trees, std::size_t i) noexcept {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Group;
}

// macro_rules := 'macro_rules' '!' ident group, at `i`
bool defines_macro(const std::vector<source_reader::SourceTree>& trees, std::size_t i) noexcept {
    return is_ident(trees, i) && unraw(trees[i].text) == "macro_rules" && is_punct(trees, i + 1, '!') &&
           i + 2 < trees.size() && is_ident(trees, i + 2) && is_group(trees, i + 3);
}

void collect_invocations(const std::vector<source_reader::SourceTree>& trees, bool in_macro_body,
                         std::vector<Invocation>& out) {
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const source_reader::SourceTree& tree = trees[i];
        const bool invokes = is_ident(trees, i) && is_punct(trees, i + 1, '!') && is_group(trees, i + 2) &&
                             is_kairo_macro(unraw(tree.text));
        if (invokes) {
            const source_reader::SourceTree& arguments = trees[i + 2];
            out.push_back({unraw(tree.text),
                           &arguments,
                           {trees[path_start(trees, i)].range.begin, arguments.range.end},
                           in_macro_body});
            i += 2;
        } else if (defines_macro(trees, i)) {
            collect_invocations(trees[i + 3].children, true, out);
            i += 3;
        } else if (tree.kind == TokenTree::Kind::Group) {
            collect_invocations(tree.children, in_macro_body, out);
        }
    }
}

}  // namespace

std::vector<Invocation> find_kairo_invocations(const std::vector<source_reader::SourceTree>& trees) {
    std::vector<Invocation> out;
    collect_invocations(trees, false, out);
    return out;
}

bool holds_fragment(const source_reader::SourceTree& arguments) {
    return std::any_of(arguments.children.begin(), arguments.children.end(), [](const source_reader::SourceTree& tree) {
        return (tree.kind == TokenTree::Kind::Punct && tree.ch == '$') ||
               (tree.kind == TokenTree::Kind::Group && holds_fragment(tree));
    });
}

std::optional<Invocation> find_invocation(const std::vector<source_reader::SourceTree>& trees) {
    // Doc comments before it document the invocation, as they would a statement.
    std::size_t start = 0;
    while (start < trees.size() && !trees[start].doc_comment.empty()) ++start;
    std::size_t i = is_path_separator(trees, start) ? start + 2 : start;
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
    if (i != trees.size()) return std::nullopt;
    return Invocation{unraw(name), &arguments, {trees[start].range.begin, arguments.range.end}};
}

}  // namespace kairo::expand
