/*
 * Turns the tokens of a macro call into an expansion or an error. Six entry points are instances
 * of one template that differ just in value type and parser, while a format description goes whole
 * to its own driver. The table maps a position, used by kairo_run_macro, or a name, used by
 * find_macro, to one of these functions.
 */
#include "kairo/entry/lib.h"

#include <utility>

#include "kairo/base/error.h"
#include "kairo/base/result.h"
#include "kairo/base/to_tokens.h"
#include "kairo/format_description/driver.h"
#include "kairo/literals/date.h"
#include "kairo/literals/datetime.h"
#include "kairo/literals/offset.h"
#include "kairo/literals/time.h"
#include "kairo/literals/timestamp.h"
#include "kairo/literals/utc_datetime.h"

namespace kairo {

namespace {

// The frame of the literal macros: parse one literal, insist that nothing
// follows it, and wrap its tokens as `const { ... }`.
template <class Value, Result<Value> (*parse)(Cursor&)>
Expansion expand_literal(const TokenStream& input) {
    Cursor cursor(input);
    Result<Value> value = parse(cursor);
    if (!value) return std::move(value).error();
    // A null peek means the parser took all the input. Otherwise the first leftover tree goes into
    // the error, which later takes its spans from that tree.
    if (const TokenTree* leftover = cursor.peek()) return Error::unexpected_token(*leftover);
    TokenStream out;
    out.reserve(2);
    append_ident(out, "const");
    out.push(TokenTree::group(Delimiter::Brace, into_token_stream(std::move(value).value())));
    return out;
}

}  // namespace

namespace entry {

Expansion date(const TokenStream& input) { return expand_literal<date::Date, &date::parse>(input); }
Expansion datetime(const TokenStream& input) { return expand_literal<datetime::DateTime, &datetime::parse>(input); }
Expansion utc_datetime(const TokenStream& input) {
    return expand_literal<utc_datetime::UtcDateTime, &utc_datetime::parse>(input);
}
Expansion offset(const TokenStream& input) { return expand_literal<offset::Offset, &offset::parse>(input); }
Expansion time(const TokenStream& input) { return expand_literal<time::Time, &time::parse>(input); }
Expansion timestamp(const TokenStream& input) { return expand_literal<timestamp::Timestamp, &timestamp::parse>(input); }
Expansion format_description(const TokenStream& input) { return expand_format_description_invocation(input); }

}  // namespace entry

// The index is the macro id on the wire, so the order must match KAIRO_WIRE_MACRO_*: id 3 selects
// offset. Moving an entry would make an id run another macro.
const std::array<MacroEntry, 7> macros = {{
    {"date", &entry::date},
    {"datetime", &entry::datetime},
    {"utc_datetime", &entry::utc_datetime},
    {"offset", &entry::offset},
    {"time", &entry::time},
    {"timestamp", &entry::timestamp},
    {"format_description", &entry::format_description},
}};

const MacroEntry* find_macro(std::string_view name) noexcept {
    // Bound by reference, so the returned pointer refers to the table's own entry and not to a
    // copy that dies with the loop.
    for (const MacroEntry& entry : macros)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace kairo
