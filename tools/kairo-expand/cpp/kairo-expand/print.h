// Output streams back into Rust source text, on one line or as rustfmt
// lays them out.
#pragma once

#include <string>

#include "kairo/base/token.h"

namespace kairo::expand {

// Rust source text of an output stream. Invisible groups print as their
// content, as if it stood in their place; strings and byte strings print as
// escaped literals; input tokens print as written. Spacing:
//   const { unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 60,) } }
//   const { use ::kairo::format_description::{*, modifier::*}; &[..] as StaticFormatDescription }
//   { unsafe { ::core::num::NonZero::<u16>::new_unchecked(7) } }
//   BorrowedFormatItem::Component { 0: Component::Hour24(Hour24::default()) }
// Tokens are one space apart, except:
//   - nothing follows a joint punct, `::`, `&`, `!`, `#`, `.` or `<`;
//   - nothing precedes `,`, `;`, `.`, `?`, `>` or a single `:`;
//   - nothing precedes `::` after `>` or an identifier, and `!` after an
//     identifier;
//   - nothing precedes a parenthesis or bracket group after an identifier
//     or a group;
// where "identifier" excludes keywords (`use ::x`, `const { .. }`). Brace
// groups keep one space inside, `{ x }`, unless empty or right after `::`
// (a use tree, `::{*, x}`); parentheses and brackets hug their content.
std::string print(const TokenStream& stream);

// The same over lines, as rustfmt lays out an expression at the start of a
// line with its default settings: 100 columns, four-space indents, a group
// kept on one line only within rustfmt's width for its kind (call
// arguments, array elements, struct fields) unless it is a call's one
// block argument, a chain of method calls kept on one line only within the
// line and, with several calls, rustfmt's chain width, a block of
// statements always broken, trailing commas on broken lists only.
std::string print_pretty(const TokenStream& stream);

}  // namespace kairo::expand
