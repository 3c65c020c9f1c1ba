// One macro invocation in a lexed source, and the tokens of a macro's path.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kairo/base/token.h"
#include "source-reader/source.h"

namespace kairo::notes {

struct Invocation {
    std::string_view name;  // the kairo macro it calls: the path's last segment without `r#`, or what that imports
    std::string path;       // the path as the compiler names it: its segments without `r#`, joined by `::`
    const source_reader::SourceTree* arguments;  // the delimited group after `!`
    source_reader::Range range;                  // from the path's first token through the closing delimiter
};

// The source's one invocation, `path!(..)`, `path![..]` or `path!{..}` with
// an optional `;` after it, where path := '::'? ident ('::' ident)*, after
// any doc comments; or nothing when the trees are anything else.
std::optional<Invocation> find_invocation(std::span<const source_reader::SourceTree> trees);

// The trees of one level. Each test below reads the tree at `i`, and is
// false past the end.
using Trees = std::span<const source_reader::SourceTree>;

bool is_punct(Trees trees, std::size_t i, char ch) noexcept;
// `::`: a joint `:` and another.
bool is_path_separator(Trees trees, std::size_t i) noexcept;
bool is_ident(Trees trees, std::size_t i) noexcept;
// An identifier that reads `text` without its `r#`.
bool is_ident(Trees trees, std::size_t i, std::string_view text) noexcept;
bool is_group(Trees trees, std::size_t i) noexcept;
bool is_group(Trees trees, std::size_t i, Delimiter delimiter) noexcept;
// An identifier without its `r#`.
std::string_view unraw(std::string_view name) noexcept;
// The path from `start` through the name at `name` as the compiler names
// the macro: each identifier without `r#`, each `::` as it is.
std::string path_text(Trees trees, std::size_t start, std::size_t name);

}  // namespace kairo::notes
