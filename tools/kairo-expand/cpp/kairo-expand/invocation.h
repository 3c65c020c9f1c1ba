// Finding the macro invocation in a lexed source.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "source-reader/source.h"

namespace kairo::expand {

struct Invocation {
    std::string_view name;                       // the path's last segment, without `r#`
    const source_reader::SourceTree* arguments;  // the delimited group after `!`
    source_reader::Range range;                  // from the path's first token through the closing delimiter
    // Whether it stands in a `macro_rules!` body, where a `$` is the
    // macro's fragment and rustc runs nothing until the macro is used.
    bool in_macro_body = false;
};

// The source's one invocation, `path!(..)`, `path![..]` or `path!{..}` with
// an optional `;` after it, where path := '::'? ident ('::' ident)*, after
// any doc comments; or nothing when the trees are anything else.
std::optional<Invocation> find_invocation(const std::vector<source_reader::SourceTree>& trees);

// Every invocation of one of the kairo macros anywhere in the trees, in
// source order: `name!(..)`, `name![..]` or `name!{..}`, with or without a
// path before the name. Their arguments are not searched further; the body
// of `macro_rules! name { .. }` is, with its invocations marked.
std::vector<Invocation> find_kairo_invocations(const std::vector<source_reader::SourceTree>& trees);

// Whether the arguments hold a `$`, as a `macro_rules!` body's fragments do:
// what the macro will receive is not known until the fragment is filled.
bool holds_fragment(const source_reader::SourceTree& arguments);

}  // namespace kairo::expand
