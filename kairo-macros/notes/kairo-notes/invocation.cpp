/*
 * Recognises a macro call in a flat list of token trees by walking one index forward.
 * find_invocation passes doc comments, path, `!`, argument group and optional `;`, and gives up at
 * the first tree that does not fit. The tests check bounds themselves, so the walk may probe past
 * the end. The result borrows its name and arguments from the trees, which must outlive it.
 */
#include "kairo-notes/invocation.h"

namespace kairo::notes {

bool is_punct(Trees trees, std::size_t i, char ch) noexcept {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Punct && trees[i].ch == ch;
}

bool is_path_separator(Trees trees, std::size_t i) noexcept {
    return is_punct(trees, i, ':') && trees[i].spacing == Spacing::Joint && is_punct(trees, i + 1, ':');
}

bool is_ident(Trees trees, std::size_t i) noexcept {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Ident;
}

std::string_view unraw(std::string_view name) noexcept { return name.starts_with("r#") ? name.substr(2) : name; }

bool is_ident(Trees trees, std::size_t i, std::string_view text) noexcept {
    return is_ident(trees, i) && unraw(trees[i].text) == text;
}

bool is_group(Trees trees, std::size_t i, Delimiter delimiter) noexcept {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Group && trees[i].delimiter == delimiter;
}

bool is_group(Trees trees, std::size_t i) noexcept {
    return i < trees.size() && trees[i].kind == TokenTree::Kind::Group;
}

std::string path_text(Trees trees, std::size_t start, std::size_t name) {
    std::string path;
    // A `::` is two punct trees that add one `:` each. Whatever is not an identifier becomes a
    // colon, so the range must hold a path already checked.
    for (std::size_t i = start; i <= name; ++i) path += is_ident(trees, i) ? unraw(trees[i].text) : ":";
    return path;
}

std::optional<Invocation> find_invocation(Trees trees) {
    // Doc comments before it document the invocation, as they would a statement.
    std::size_t start = 0;
    while (start < trees.size() && !trees[start].doc_comment.empty()) ++start;
    // `start` stays on a leading `::`, so the path text and the range keep it.
    std::size_t i = is_path_separator(trees, start) ? start + 2 : start;
    // path := '::'? ident ('::' ident)*
    for (;; i += 3) {
        // In `a::b!(..)` the identifiers stand at 0 and 3, hence the step of three; a path ending
        // in `::` fails here.
        if (!is_ident(trees, i)) return std::nullopt;
        if (!is_path_separator(trees, i + 1)) break;
    }
    const std::size_t name = i++;
    if (!is_punct(trees, i++, '!')) return std::nullopt;
    if (!is_group(trees, i)) return std::nullopt;
    const source_reader::SourceTree& arguments = trees[i++];
    if (is_punct(trees, i, ';')) ++i;
    if (i != trees.size()) return std::nullopt;
    return Invocation{unraw(trees[name].text),
                      path_text(trees, start, name),
                      &arguments,
                      {trees[start].range.begin, arguments.range.end}};
}

}  // namespace kairo::notes
