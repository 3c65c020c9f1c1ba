#include "kairo-expand/invocation.h"

namespace kairo::expand {

namespace {

bool is_punct(const std::vector<SourceTree>& trees, std::size_t i, char ch) noexcept {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Punct && trees[i].ch == ch;
}

bool is_path_separator(const std::vector<SourceTree>& trees, std::size_t i) noexcept {
    return is_punct(trees, i, ':') && trees[i].spacing == Spacing::Joint && is_punct(trees, i + 1, ':');
}

}  // namespace

std::optional<Invocation> find_invocation(const std::vector<SourceTree>& trees) {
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
    const SourceTree& arguments = trees[i++];
    if (is_punct(trees, i, ';')) ++i;
    if (i != trees.size()) return std::nullopt;
    if (name.starts_with("r#")) name.remove_prefix(2);
    return Invocation{name, &arguments, {trees.front().range.begin, arguments.range.end}};
}

}  // namespace kairo::expand
