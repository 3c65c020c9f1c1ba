// Help notes for the literal macros' errors: how to mend the input, where
// the code that finds the fault knows. kairo-expand prints them; the compiler
// shows none from a proc macro. Each returns an empty note where no fix is
// known, which leaves the error without one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "kairo/token.h"

namespace kairo::help {

// The ranges of the values, for the input at hand.
std::string years();
std::string months();
// "February 2023 has 28 days"; none for a month out of range.
std::string days_in_month(std::int32_t year, std::uint16_t month);
std::string days_in_year(std::int32_t year);
std::string weeks_in_year(std::int32_t year);
std::string days_of_week();
// For a week date after the last supported day.
std::string last_week_date();
std::string hours();
std::string minutes();
std::string seconds();
std::string offsets(std::int8_t max_hours);
std::string timestamps(std::int64_t min_seconds, std::int64_t max_seconds);

// For a token that did not read as a number: `range` when it is a literal of
// digits alone, too large for its field.
std::string unread_number(const TokenTree* token, std::string range);

enum class ClockField : std::uint8_t { Hour, Minute, Second };

// `unread_number` for a field of a time, where a literal may also be a
// number with one of `periods` glued to it (`12am`): written apart when the
// number is right for the field and the period may follow it, which it may
// not before a `:`; else the field's range. Seconds with an exponent are
// written out when they are within the minute.
std::string unread_clock_number(ClockField field, const TokenTree* token, const TokenTree* next,
                                std::initializer_list<std::string_view> periods);

// For the number form of a timestamp that did not read, `negative` when a
// minus came before it: the range when it is too large, and one with an
// exponent written out when it lies within the range.
std::string unread_timestamp(const TokenTree& literal, bool negative, std::int64_t min_seconds,
                             std::int64_t max_seconds);

// For a date, read from `start` to `end`, that failed on its last token, when
// a time is to follow: a literal such as `15T13` in the place of the day,
// after the year and a hyphen and before anything but a hyphen, joins the
// date and the time.
std::string time_joined_to_date(Cursor start, const Cursor& end);

// For a byte string where only a string will do, which version 3 of the
// format description wants.
std::string byte_string_in_v3(std::string_view literal);

}  // namespace kairo::help
