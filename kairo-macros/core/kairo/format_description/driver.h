// The `format_description!` driver: the optional version selector, the one
// string literal, the description pipeline, and the frame of the output.
//
// Input: [`version` `=` (`1` | `2` | `3`) `,`] string-literal
#pragma once

#include <optional>

#include "kairo/base/expansion.h"
#include "kairo/base/result.h"
#include "kairo/base/token.h"
#include "kairo/base/version.h"

namespace kairo {

namespace format_description::public_ {
struct OwnedFormatItem;
}  // namespace format_description::public_

// The whole invocation: its expansion, or the error that ends it. The entry
// point registers it; declared without the item model, which the literal
// macros' unit does not include.
Expansion expand_format_description_invocation(const TokenStream& input);

// The selected version, or nothing (and nothing consumed) when the input
// does not start with `version`.
Result<std::optional<FormatDescriptionVersion>> parse_format_description_version(Cursor& tokens);

// v1, v2: `const { use ::kairo::format_description::{*, modifier::*}; &[ITEM, ] as StaticFormatDescription }`
// v3:     `const { use ::kairo::format_description::__private::*; use ::kairo::format_description::modifier::*;
//          ITEM.into_opaque() }`
TokenStream expand_format_description(format_description::public_::OwnedFormatItem&& item);

}  // namespace kairo
