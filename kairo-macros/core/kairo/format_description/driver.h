// The `format_description!` driver: the optional version selector, the one
// string literal, the description pipeline, and the frame of the output.
//
// Input: [`version` `=` (`1` | `2` | `3`) `,`] string-literal
#pragma once

#include <optional>

#include "kairo/base/result.h"
#include "kairo/base/token.h"
#include "kairo/format_description/public/item.h"
#include "kairo/format_description/version.h"

namespace kairo {

// The selected version, or nothing (and nothing consumed) when the input
// does not start with `version`.
Result<std::optional<FormatDescriptionVersion>> parse_format_description_version(Cursor& tokens);

// v1, v2: `const { use ::kairo::format_description::{*, modifier::*}; &[ITEM, ] as StaticFormatDescription }`
// v3:     `const { use ::kairo::format_description::__private::*; use ::kairo::format_description::modifier::*;
//          ITEM.into_opaque() }`
TokenStream expand_format_description(format_description::public_::OwnedFormatItem&& item);

}  // namespace kairo
