#include "kairo/help.h"

#include <cstddef>
#include <optional>

#include "kairo/calendar.h"
#include "kairo/helpers/read.h"
#include "kairo/unit.h"

namespace kairo::help {

namespace {

constexpr int hours_per_day = Hour::per_t<int>(Day{});
constexpr int last_minute = Minute::per_t<int>(Hour{}) - 1;
constexpr int last_second = Second::per_t<int>(Minute{}) - 1;

constexpr std::string_view month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

std::string quoted(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string from_to(std::string_view what, long long first, long long last) {
    return std::string(what) + " run from " + std::to_string(first) + " to " + std::to_string(last);
}

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Skips the digits and underscores at `at`; whether there was a digit.
bool skip_digits(std::string_view text, std::size_t& at) noexcept {
    bool any_digit = false;
    for (; at < text.size() && (is_digit(text[at]) || text[at] == '_'); ++at) any_digit = any_digit || text[at] != '_';
    return any_digit;
}

// digits, underscores between them as number literals have them.
bool is_digits(std::string_view text) noexcept {
    std::size_t at = 0;
    return skip_digits(text, at) && at == text.size();
}

// digits ['.' [digits]]: a number with neither exponent nor suffix.
bool is_decimal(std::string_view text) noexcept {
    std::size_t at = 0;
    if (!skip_digits(text, at)) return false;
    if (at < text.size() && text[at] == '.') skip_digits(text, ++at);
    return at == text.size();
}

// decimal ('e' | 'E') ['+' | '-'] digits, a literal that the compiler reads
// as a float.
bool has_exponent(std::string_view text) noexcept {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos || !is_decimal(text.substr(0, e))) return false;
    std::size_t at = e + 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    return skip_digits(text, at) && at == text.size();
}

// A number with an exponent, written out: its digits before the point
// without leading zeros, and after it without trailing zeros.
struct WrittenOut {
    std::string whole;
    std::string fraction;

    std::string text() const { return (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction); }
    bool whole_at_most(std::uint64_t max) const noexcept { return whole.empty() || parse_decimal(whole, max); }
};

// How far an exponent may move the point for the number to be written out.
constexpr std::uint64_t farthest_shift = 100;
// How long a number written out may be to be shown in a note.
constexpr std::size_t longest_shown = 24;

// `text`, which has an exponent, written out; none when the exponent moves
// the point too far for that.
std::optional<WrittenOut> written_out(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    std::string digits;
    std::optional<std::size_t> point;
    for (const char c : text.substr(0, e)) {
        if (c == '.')
            point = digits.size();
        else if (c != '_')
            digits += c;
    }
    std::string_view exponent = text.substr(e + 1);
    const bool down = exponent.starts_with('-');
    if (down || exponent.starts_with('+')) exponent.remove_prefix(1);
    const std::optional<std::uint64_t> shift = parse_decimal(exponent, farthest_shift);
    if (!shift) return std::nullopt;
    // The point's place among the digits, padded with zeros to lie within them.
    auto at = static_cast<std::int64_t>(point.value_or(digits.size()));
    at += down ? -static_cast<std::int64_t>(*shift) : static_cast<std::int64_t>(*shift);
    if (at < 0) {
        digits.insert(0, static_cast<std::size_t>(-at), '0');
        at = 0;
    }
    const auto split = static_cast<std::size_t>(at);
    if (split > digits.size()) digits.append(split - digits.size(), '0');
    WrittenOut out{digits.substr(0, split), digits.substr(split)};
    out.whole.erase(0, out.whole.find_first_not_of('0'));
    out.fraction.erase(out.fraction.find_last_not_of('0') + 1);
    return out;
}

// For a number with an exponent that is right for its field once written out.
std::string without_exponent(const WrittenOut& number) {
    const std::string text = number.text();
    if (text.size() > longest_shown) return "write the number without an exponent";
    return "write the number without an exponent: " + quoted(text);
}

// Seconds with an exponent: written out when they are within the minute.
std::string seconds_with_exponent(std::string_view text) {
    const std::optional<WrittenOut> number = written_out(text);
    if (!number) return {};
    if (!number->whole_at_most(static_cast<std::uint64_t>(last_second))) return seconds();
    return without_exponent(*number);
}

std::string clock_range(ClockField field) {
    switch (field) {
    case ClockField::Hour: return hours();
    case ClockField::Minute: return minutes();
    case ClockField::Second: break;
    }
    return seconds();
}

// The value of a clock field written as `number`: digits, and for the
// seconds a fraction after them, which takes no part in the range.
std::optional<std::uint64_t> clock_value(ClockField field, std::string_view number) {
    if (!(field == ClockField::Second ? is_decimal(number) : is_digits(number))) return std::nullopt;
    return parse_decimal(number.substr(0, number.find('.')), UINT32_MAX);
}

// With a period, the hour is on the 12-hour clock.
bool fits_with_period(ClockField field, std::uint64_t value) noexcept {
    switch (field) {
    case ClockField::Hour: return value >= 1 && value <= static_cast<std::uint64_t>(hours_per_day / 2);
    case ClockField::Minute: return value <= static_cast<std::uint64_t>(last_minute);
    case ClockField::Second: break;
    }
    return value <= static_cast<std::uint64_t>(last_second);
}

// The period that ends `text`, after at least one other character.
std::optional<std::string_view> glued_period(std::string_view text, std::initializer_list<std::string_view> periods) {
    for (const std::string_view period : periods)
        if (text.size() > period.size() && text.ends_with(period)) return period;
    return std::nullopt;
}

// Whether the byte string `literal` escapes a byte above 0x7F, which no
// string holds. A raw one escapes nothing.
bool escapes_a_high_byte(std::string_view literal) noexcept {
    if (literal.starts_with("br")) return false;
    constexpr std::string_view high_digits = "89abcdefABCDEF";
    for (std::size_t at = 0; at + 2 < literal.size(); ++at) {
        if (literal[at] != '\\') continue;
        if (literal[at + 1] == 'x' && high_digits.find(literal[at + 2]) != std::string_view::npos) return true;
        ++at;  // past the escaped character, which may be a backslash
    }
    return false;
}

}  // namespace

std::string years() { return from_to("years", calendar::min_year, calendar::max_year); }

std::string months() { return from_to("months", 1, 12); }

std::string days_in_month(std::int32_t year, std::uint16_t month) {
    if (month == 0 || month > 12) return {};
    const auto days = calendar::days_in_year_month(year, static_cast<std::uint8_t>(month));
    return std::string(month_names[month - 1]) + ' ' + std::to_string(year) + " has " + std::to_string(days) + " days";
}

std::string days_in_year(std::int32_t year) {
    return std::to_string(year) + " has " + std::to_string(calendar::days_in_year(year)) + " days";
}

std::string weeks_in_year(std::int32_t year) {
    return std::to_string(year) + " has " + std::to_string(calendar::weeks_in_year(year)) + " ISO weeks";
}

std::string days_of_week() { return "the days of an ISO week run from 1, Monday, to 7, Sunday"; }

// The last day lies in the last week of its own year, as a Thursday or a
// later day does.
static_assert(calendar::weekday_of(calendar::max_year, calendar::days_in_year(calendar::max_year)) >= 3);

std::string last_week_date() {
    const std::string year = std::to_string(calendar::max_year);
    const int weekday = calendar::weekday_of(calendar::max_year, calendar::days_in_year(calendar::max_year)) + 1;
    return "the last supported day, " + year + "-12-31, is " + year + "-W" +
           std::to_string(calendar::weeks_in_year(calendar::max_year)) + '-' + std::to_string(weekday);
}

std::string hours() {
    return from_to("hours", 0, hours_per_day - 1) + "; with `am` or `pm`, from 1 to " +
           std::to_string(hours_per_day / 2);
}

std::string minutes() { return from_to("minutes", 0, last_minute); }

std::string seconds() { return from_to("seconds", 0, last_second); }

std::string offsets(std::int8_t max_hours) {
    // U+00B1 as UTF-8 bytes, whatever the compiler's narrow encoding.
    return "offsets run to \xC2\xB1" + std::to_string(max_hours) + ':' + std::to_string(last_minute) + ':' +
           std::to_string(last_second);
}

std::string timestamps(std::int64_t min_seconds, std::int64_t max_seconds) {
    return "timestamps run from " + std::to_string(min_seconds) + " (" + std::to_string(calendar::min_year) +
           "-01-01 0:00 UTC) to " + std::to_string(max_seconds) + " (" + std::to_string(calendar::max_year) +
           "-12-31 23:59:59 UTC)";
}

std::string unread_number(const TokenTree* token, std::string range) {
    if (token == nullptr || !token->is_literal()) return {};
    if (is_digits(token->text())) return range;
    return {};
}

std::string unread_clock_number(ClockField field, const TokenTree* token, const TokenTree* next,
                                std::initializer_list<std::string_view> periods) {
    if (token == nullptr || !token->is_literal()) return {};
    const std::optional<std::string_view> period = glued_period(token->text(), periods);
    if (!period && field == ClockField::Second && has_exponent(token->text()))
        return seconds_with_exponent(token->text());
    if (!period) return unread_number(token, clock_range(field));
    const std::string_view number = token->text().substr(0, token->text().size() - period->size());
    const std::optional<std::uint64_t> value = clock_value(field, number);
    if (!value) return {};
    if (!fits_with_period(field, *value)) return clock_range(field);
    if (next != nullptr && next->is_punct(':')) return {};
    return "write a space: " + quoted(std::string(number) + ' ' + std::string(*period));
}

std::string unread_timestamp(const TokenTree& literal, bool negative, std::int64_t min_seconds,
                             std::int64_t max_seconds) {
    const std::string_view text = literal.text();
    // A number without exponent or suffix fails only when it is too large.
    if (is_decimal(text)) return timestamps(min_seconds, max_seconds);
    if (!has_exponent(text)) return {};
    const std::optional<WrittenOut> number = written_out(text);
    if (!number) return {};
    // Within the last second before a bound, only a whole number is sure to
    // be inside: a fraction of more than nine digits may round up.
    const std::uint64_t bound =
        negative ? static_cast<std::uint64_t>(-min_seconds) : static_cast<std::uint64_t>(max_seconds);
    if (!number->whole_at_most(number->fraction.empty() ? bound : bound - 1))
        return timestamps(min_seconds, max_seconds);
    return without_exponent(*number);
}

std::string time_joined_to_date(Cursor start, const Cursor& end) {
    const TokenTree* before_last = nullptr;
    const TokenTree* last = nullptr;
    std::size_t read = 0;
    for (; start.peek() != end.peek(); ++read) {
        before_last = last;
        last = start.next();
    }
    const TokenTree* next = end.peek();
    if (read < 3 || !before_last->is_punct('-') || !last->is_literal() || (next != nullptr && next->is_punct('-')))
        return {};
    const std::string_view text = last->text();
    std::size_t at = 0;
    if (!skip_digits(text, at) || at + 1 >= text.size()) return {};
    if ((text[at] != 'T' && text[at] != 't') || !is_digit(text[at + 1])) return {};
    return "write a space between the date and the time";
}

std::string byte_string_in_v3(std::string_view literal) {
    if (escapes_a_high_byte(literal)) return "versions 1 and 2 take byte strings: write `version = 2,`";
    return "version 3 takes a string: drop the `b`";
}

}  // namespace kairo::help
