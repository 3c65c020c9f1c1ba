// The texts of the literal macros' errors, each once: the names of the
// components that "invalid component: NAME was VALUE" and "missing
// component: NAME" show, constants that code names, then the table of the
// macros' own messages and the reasons of their broken invariants.
#pragma once

#include "kairo/base/message_table.h"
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

#define KAIRO_LITERAL_MESSAGES(X)                                    \
    X(timestamp_too_large, "timestamp is too large")                 \
    X(timestamp_too_small, "timestamp is too small")                 \
    /* Internal: a period other than am and pm reached the clock. */ \
    X(period_out_of_range, "period out of range")

KAIRO_MESSAGE_TABLE(KAIRO_LITERAL_MESSAGES)

}  // namespace kairo::literals
