// `kairo-expand --check`: every kairo macro invocation in a source tree, run
// through the macros, each failure reported as the compiler would report it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kairo-expand/cfg.h"
#include "kairo-expand/invocation.h"
#include "kairo-notes/fix.h"
#include "source-reader/source.h"

namespace kairo::expand {

enum class MessageFormat : std::uint8_t {
    // Diagnostics in the compiler's layout and a summary, on the error
    // stream.
    Human,
    // One JSON object a line on the output stream: each diagnostic, then
    // the summary.
    Json,
};

struct CheckCounts {
    // Invocations run through the macros, the failed among them.
    std::size_t checked = 0;
    std::size_t failed = 0;
    // Invocations the compiler never runs, not run; by reason, in the order
    // of `SkipReason`.
    std::size_t skipped = 0;
    std::array<std::size_t, skip_reason_count> skipped_by = {};
    // What the files cannot show: see `FileInvocations`.
    std::size_t wrapper_macros = 0;
    std::size_t re_exports = 0;
    // Errors of the lexer, those it lexed on from among them; files it
    // refused outright, whose invocations are not counted; files that could
    // not be read, or are not UTF-8.
    std::size_t lexer_errors = 0;
    std::size_t unlexed_files = 0;
    std::size_t unread_files = 0;

    // Whether the compiler would build the files: nothing failed and every
    // file was read and lexed.
    bool passed() const noexcept { return failed == 0 && lexer_errors == 0 && unread_files == 0; }
};

// The `.rs` files at or below `paths`, in a stable order: a path that is a
// file is taken whatever its name; folders are walked, leaving out every
// folder named `target` or starting with `.`. None when a path does not
// exist, with its name in `missing`.
std::optional<std::vector<std::string>> rust_files(const std::vector<std::string>& paths, std::string& missing);

// Checks the files under `cfg`, each lexed in the edition of its package,
// writing diagnostics and the summary in `format`. With `fix_files`, each
// file with a note's fix is rewritten with its fixes.
CheckCounts check_files(const std::vector<std::string>& files, const CfgSet& cfg, MessageFormat format, bool fix_files,
                        std::ostream& out, std::ostream& err);

// The file's bytes with the fix made, its offsets into the normalized text
// that the lexer saw: every other byte is kept, a byte-order mark and the CR
// of each CR LF among them.
std::string with_fix_in_file(std::string_view file, const notes::Fix& fix);

// Checks one source as `check_files` checks each file once it is read and
// lexed, with `name` as its file's name, and writes the summary.
CheckCounts check_lexed(std::string_view name, std::string_view text, const source_reader::SourceTrees& lexed,
                        const CfgSet& cfg, MessageFormat format, std::ostream& out, std::ostream& err);

}  // namespace kairo::expand
