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

// digits ['.' digits] ('e' | 'E') ['+' | '-'] digits, a literal that the
// compiler reads as a float.
bool has_exponent(std::string_view text) noexcept {
    std::size_t at = 0;
    if (!skip_digits(text, at)) return false;
    if (at < text.size() && text[at] == '.') skip_digits(text, ++at);
    if (at == text.size() || (text[at] != 'e' && text[at] != 'E')) return false;
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    return skip_digits(text, at) && at == text.size();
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
    const std::size_t point = field == ClockField::Second ? number.find('.') : std::string_view::npos;
    if (point != std::string_view::npos && !is_digits(number.substr(point + 1)) && point + 1 != number.size())
        return std::nullopt;
    return parse_decimal(number.substr(0, point), UINT32_MAX);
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
    const std::string_view text = token->text();
    if (is_digits(text)) return range;
    if (has_exponent(text)) return "write the number without an exponent";
    return {};
}

std::string unread_clock_number(ClockField field, const TokenTree* token, const TokenTree* next,
                                std::initializer_list<std::string_view> periods) {
    if (token == nullptr || !token->is_literal()) return {};
    const std::optional<std::string_view> period = glued_period(token->text(), periods);
    if (!period) return unread_number(token, clock_range(field));
    const std::string_view number = token->text().substr(0, token->text().size() - period->size());
    const std::optional<std::uint64_t> value = clock_value(field, number);
    if (!value) return {};
    if (!fits_with_period(field, *value)) return clock_range(field);
    if (next != nullptr && next->is_punct(':')) return {};
    return "write a space: " + quoted(std::string(number) + ' ' + std::string(*period));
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
