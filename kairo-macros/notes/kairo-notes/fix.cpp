#include "kairo-notes/fix.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "kairo-notes/outcome.h"

namespace kairo::notes {

namespace {

// `fix` with its offsets moved to count from `origin`.
Fix moved_to(const Fix& fix, std::uint32_t origin) {
    Fix moved = fix;
    for (Edit& edit : moved) edit.range = {edit.range.begin - origin, edit.range.end - origin};
    return moved;
}

// Where `offset` of the text before the fix lies in the text after it: the
// edits that end at or before it move it by what they add.
std::uint32_t after_fix(const Fix& fix, std::uint32_t offset) {
    std::int64_t moved = offset;
    for (const Edit& edit : fix)
        if (edit.range.end <= offset)
            moved += static_cast<std::int64_t>(edit.replacement.size()) - (edit.range.end - edit.range.begin);
    return static_cast<std::uint32_t>(moved);
}

// The place after both the fix and the error it mends, in the text before
// the fix.
std::uint32_t mended_end(const Fix& fix, source_reader::Range error) {
    std::uint32_t end = error.end;
    for (const Edit& edit : fix) end = std::max(end, edit.range.end);
    return end;
}

}  // namespace

std::string with_fix(std::string_view text, const Fix& fix) {
    std::string out;
    std::uint32_t at = 0;
    for (const Edit& edit : fix) {
        out += text.substr(at, edit.range.begin - at);
        out += edit.replacement;
        at = edit.range.end;
    }
    out += text.substr(at);
    return out;
}

bool fix_holds(const Failure& failure, const Fix& fix) {
    const source_reader::Range whole = failure.invocation.range;
    // A fix mends the invocation, and nothing around it.
    if (std::any_of(fix.begin(), fix.end(),
                    [whole](const Edit& edit) { return edit.range.begin < whole.begin || edit.range.end > whole.end; }))
        return false;
    const std::string_view written = failure.source.substr(whole.begin, whole.end - whole.begin);
    const Fix local = moved_to(fix, whole.begin);
    const std::string fixed = with_fix(written, local);
    const source_reader::SourceTrees lexed = source_reader::lex(fixed);
    if (lexed.error) return false;
    const std::optional<Invocation> invocation = find_invocation(lexed.trees);
    if (!invocation) return false;
    // A fix may name another macro.
    const MacroEntry* entry =
        invocation->name == failure.invocation.name ? &failure.entry : find_macro(invocation->name);
    if (entry == nullptr) return false;
    const Outcome outcome = run_macro_unhelped(*entry, *invocation);
    if (outcome.kind == Outcome::Kind::Expanded) return true;
    if (outcome.kind == Outcome::Kind::Panic) return false;
    const source_reader::Range error = {failure.error.begin - whole.begin, failure.error.end - whole.begin};
    return outcome.range.begin >= after_fix(local, mended_end(local, error));
}

}  // namespace kairo::notes
