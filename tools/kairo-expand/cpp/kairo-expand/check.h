// `kairo-expand --check`: every kairo macro invocation in a source tree, run
// through the macros, each failure reported as the compiler would report it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kairo::expand {

enum class MessageFormat : std::uint8_t {
    // Diagnostics in the compiler's layout and a summary line, on the
    // error stream.
    Human,
    // One JSON object a line on the output stream: each diagnostic, then
    // the summary.
    Json,
};

struct CheckCounts {
    // Invocations run through the macros, the failed among them.
    std::size_t checked = 0;
    std::size_t failed = 0;
    // Invocations in a `macro_rules!` body that hold a `$` fragment, not
    // run.
    std::size_t skipped = 0;
    // Files the lexer refused, whose invocations are not counted.
    std::size_t unlexed_files = 0;
};

// The `.rs` files at or below `paths`, in a stable order: a path that is a
// file is taken whatever its name; folders are walked, leaving out every
// folder named `target` or starting with `.`. None when a path does not
// exist, with its name in `missing`.
std::optional<std::vector<std::string>> rust_files(const std::vector<std::string>& paths, std::string& missing);

// Checks the files, writing diagnostics and the summary in `format`.
CheckCounts check_files(const std::vector<std::string>& files, MessageFormat format, std::ostream& out,
                        std::ostream& err);

}  // namespace kairo::expand
