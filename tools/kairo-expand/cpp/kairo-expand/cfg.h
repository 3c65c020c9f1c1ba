// The configuration a build compiles under, as `#[cfg(..)]` tests it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "source-reader/source.h"

namespace kairo::expand {

// The names and `key="value"` pairs that hold, as `rustc --print cfg`
// prints them and `--cfg` adds them.
class CfgSet {
public:
    // Adds `name` or `key="value"`; false, adding nothing, when the text is
    // neither.
    bool add(std::string_view option);
    // Adds every line of `rustc --print cfg`'s output; false when one is
    // neither form.
    bool add_lines(std::string_view printed);

    bool holds(std::string_view name) const;
    bool holds(std::string_view key, std::string_view value) const;

private:
    // A name alone has no value.
    std::vector<std::pair<std::string, std::optional<std::string>>> entries_;
};

// The parts of a list at its commas, a trailing comma ending it: `a, b,`
// is `a` and `b`. An empty part stays, for the caller to refuse.
std::vector<std::span<const source_reader::SourceTree>> comma_separated(
    std::span<const source_reader::SourceTree> trees);

// What a `cfg` predicate comes to, given as the trees between the
// parentheses of `cfg(..)`:
//   predicate := 'true' | 'false' | NAME | KEY '=' STRING
//              | ('any' | 'all') '(' (predicate (',' predicate)* ','?)? ')'
//              | 'not' '(' predicate ','? ')'
// None when the trees are not one predicate, which the compiler refuses.
std::optional<bool> evaluate_cfg(std::span<const source_reader::SourceTree> predicate, const CfgSet& cfg);

}  // namespace kairo::expand
