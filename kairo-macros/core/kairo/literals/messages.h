// The texts of the literal macros' errors, each once: the names of the
// components that "invalid component: NAME was VALUE" and "missing
// component: NAME" show, the messages of the macros' own errors, and the
// reasons of their broken invariants. Code names a text by its constant.
#pragma once

#include "kairo/base/static_text.h"

namespace kairo::literals {

namespace name {
inline constexpr StaticText year = "year";
inline constexpr StaticText week = "week";
inline constexpr StaticText day = "day";
inline constexpr StaticText month_or_ordinal = "month or ordinal";
inline constexpr StaticText month = "month";
inline constexpr StaticText ordinal = "ordinal";
inline constexpr StaticText weekday = "weekday";
inline constexpr StaticText hour = "hour";
inline constexpr StaticText minute = "minute";
inline constexpr StaticText second = "second";
inline constexpr StaticText sign = "sign";
inline constexpr StaticText timestamp = "timestamp";
}  // namespace name

namespace message {
inline constexpr StaticText timestamp_too_large = "timestamp is too large";
inline constexpr StaticText timestamp_too_small = "timestamp is too small";
}  // namespace message

namespace internal {
inline constexpr StaticText period_out_of_range = "period out of range";
}  // namespace internal

}  // namespace kairo::literals
