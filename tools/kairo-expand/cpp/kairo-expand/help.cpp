#include "kairo-expand/help.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "kairo/calendar/calendar.h"
#include "kairo/calendar/unit.h"
#include "kairo/format_description/vocabulary.h"
#include "kairo/helpers/read.h"
#include "kairo/literals/offset.h"
#include "kairo/literals/timestamp.h"

namespace kairo::expand {

namespace {

namespace vocabulary = format_description::vocabulary;
using Kind = Help::Kind;

constexpr int hours_per_day = Hour::per_t<int>(Day{});
constexpr int last_minute = Minute::per_t<int>(Hour{}) - 1;
constexpr int last_second = Second::per_t<int>(Minute{}) - 1;

constexpr std::string_view month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

std::string quoted(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string from_to(std::string_view what, long long first, long long last) {
    return std::string(what) + " run from " + std::to_string(first) + " to " + std::to_string(last);
}

std::string days_in_month(std::int32_t year, std::uint16_t month) {
    if (month == 0 || month > 12) return {};
    const auto days = calendar::days_in_year_month(year, static_cast<std::uint8_t>(month));
    return std::string(month_names[month - 1]) + ' ' + std::to_string(year) + " has " + std::to_string(days) + " days";
}

// The last day lies in the last week of its own year, as a Thursday or a
// later day does.
static_assert(calendar::weekday_of(calendar::max_year, calendar::days_in_year(calendar::max_year)) >= 3);

std::string last_week_date() {
    const std::string year = std::to_string(calendar::max_year);
    const int weekday = calendar::weekday_of(calendar::max_year, calendar::days_in_year(calendar::max_year)) + 1;
    return "the last supported day, " + year + "-12-31, is " + year + "-W" +
           std::to_string(calendar::weeks_in_year(calendar::max_year)) + '-' + std::to_string(weekday);
}

std::string offsets() {
    // U+00B1 as UTF-8 bytes, whatever the compiler's narrow encoding.
    return "offsets run to \xC2\xB1" + std::to_string(offset::max_hours) + ':' + std::to_string(last_minute) + ':' +
           std::to_string(last_second);
}

std::string timestamps() {
    return "timestamps run from " + std::to_string(timestamp::min_seconds) + " (" + std::to_string(calendar::min_year) +
           "-01-01 0:00 UTC) to " + std::to_string(timestamp::max_seconds) + " (" + std::to_string(calendar::max_year) +
           "-12-31 23:59:59 UTC)";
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

std::string byte_string_in_v3(const Help& help) {
    if (escapes_a_high_byte(help.written)) return "versions 1 and 2 take byte strings: write `version = 2,`";
    return "version 3 takes a string: drop the `b`";
}

using Names = std::vector<std::string_view>;

// How far a name may be from what was written to be offered in its place.
constexpr std::size_t close = 2;

// A byte as the description compares it with a keyword: v1 and v2 take ASCII
// letters in any case.
char folded(FormatDescriptionVersion version, char c) noexcept {
    return !version.is_at_least_v3() && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The fewest insertions, deletions and substitutions of bytes that turn
// `written` into `keyword`, one row of the table at a time.
std::size_t distance(FormatDescriptionVersion version, std::string_view written, std::string_view keyword) {
    std::vector<std::size_t> row(keyword.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 0; i < written.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i + 1;
        for (std::size_t j = 0; j < keyword.size(); ++j) {
            const std::size_t substituted = diagonal + (folded(version, written[i]) != keyword[j] ? 1 : 0);
            diagonal = row[j + 1];
            row[j + 1] = std::min({substituted, row[j] + 1, diagonal + 1});
        }
    }
    return row.back();
}

// The first of `names` nearest to `written`, if one is close; else empty.
// A name whose length is too far off cannot be close, and is not measured.
// Fewer edits than the written bytes, too, so that something written stays:
// `a` is not a misspelt `day`.
std::string_view nearest(FormatDescriptionVersion version, std::string_view written, const Names& names) {
    std::string_view best;
    std::size_t best_distance = std::min(close + 1, written.size());
    for (const std::string_view name : names) {
        const std::size_t longer = std::max(written.size(), name.size());
        if (longer - std::min(written.size(), name.size()) > close) continue;
        const std::size_t d = distance(version, written, name);
        if (d < best_distance) {
            best = name;
            best_distance = d;
        }
    }
    return best;
}

// "`a`", "`a` or `b`", "`a`, `b` or `c`"
std::string one_of(const Names& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += quoted(names[i]);
    }
    return out;
}

// "did you mean `name`?" for the first of `names` nearest to what was
// written, when one is close; else empty.
std::string did_you_mean(const Help& help, const Names& names) {
    const std::string_view name = nearest(help.version, help.written, names);
    if (name.empty()) return {};
    return "did you mean " + quoted(name) + "?";
}

// `note`, led by `did_you_mean` when it has something to say.
std::string with_nearest(const Help& help, const Names& names, std::string note) {
    const std::string lead = did_you_mean(help, names);
    if (lead.empty()) return note;
    return lead + ' ' + note;
}

// v3 rejects the key on every variant, so that the component takes it in no
// form: `range` of `year`.
bool rejected_on_every_variant(FormatDescriptionVersion version, const vocabulary::ComponentDefinition& component,
                               std::string_view key) {
    if (!version.is_at_least_v3()) return false;
    for (const vocabulary::Variant& variant : component.variants()) {
        const std::span<const vocabulary::Rejection> rejections = vocabulary::rejections(variant);
        if (std::none_of(rejections.begin(), rejections.end(),
                         [key](const vocabulary::Rejection& rejection) { return rejection.key == key; }))
            return false;
    }
    return true;
}

std::string component_name(const Help& help) {
    Names names;
    for (const vocabulary::ComponentDefinition& component : vocabulary::components) names.push_back(component.name);
    names.push_back(vocabulary::nesting::optional);
    names.push_back(vocabulary::nesting::first);
    return did_you_mean(help, names);
}

std::string keys(const Help& help, std::string_view component, const Names& keys) {
    return with_nearest(help, keys, quoted(component) + " takes " + one_of(keys));
}

std::string modifier_key(const Help& help) {
    Names names;
    for (const vocabulary::Key& key : help.component->keys())
        if (!rejected_on_every_variant(help.version, *help.component, key.name)) names.push_back(key.name);
    return keys(help, help.component->name, names);
}

std::string values(const Help& help, const vocabulary::Key& key) {
    if (key.values->is_count())
        return quoted(key.name) + " is a number from 1 to " + std::to_string(std::numeric_limits<std::uint16_t>::max());
    Names keywords;
    for (const vocabulary::Keyword& keyword : key.values->keywords) keywords.push_back(keyword.written);
    return with_nearest(help, keywords, quoted(key.name) + " is " + one_of(keywords));
}

// No value of a key that v3 rejects on every variant will do.
std::string modifier_value(const Help& help) {
    const vocabulary::Key& key = help.component->keys()[help.key];
    if (rejected_on_every_variant(help.version, *help.component, key.name)) return {};
    return values(help, key);
}

// The note of `help`, its facts taken as they are.
std::string note_text(const Help& help) {
    switch (help.kind) {
    case Kind::None: return {};
    case Kind::Years: return from_to("years", calendar::min_year, calendar::max_year);
    case Kind::Months: return from_to("months", 1, 12);
    case Kind::DaysInMonth: return days_in_month(help.year, help.month);
    case Kind::DaysInYear:
        return std::to_string(help.year) + " has " + std::to_string(calendar::days_in_year(help.year)) + " days";
    case Kind::WeeksInYear:
        return std::to_string(help.year) + " has " + std::to_string(calendar::weeks_in_year(help.year)) + " ISO weeks";
    case Kind::DaysOfWeek: return "the days of an ISO week run from 1, Monday, to 7, Sunday";
    case Kind::LastWeekDate: return last_week_date();
    case Kind::Hours:
        return from_to("hours", 0, hours_per_day - 1) + "; with `am` or `pm`, from 1 to " +
               std::to_string(hours_per_day / 2);
    case Kind::Minutes: return from_to("minutes", 0, last_minute);
    case Kind::Seconds: return from_to("seconds", 0, last_second);
    case Kind::Offsets: return offsets();
    case Kind::Timestamps: return timestamps();
    case Kind::GluedPeriod: return "write a space: " + quoted(help.written);
    case Kind::TimeJoinedToDate: return "write a space between the date and the time";
    case Kind::ByteStringInV3: return byte_string_in_v3(help);
    case Kind::ComponentName: return component_name(help);
    case Kind::NestingComponentName:
        return did_you_mean(help, {vocabulary::nesting::optional, vocabulary::nesting::first});
    case Kind::ModifierKey: return modifier_key(help);
    case Kind::ModifierValue: return modifier_value(help);
    case Kind::OptionalModifierKey:
        return keys(help, vocabulary::nesting::optional, {vocabulary::nesting::optional_format.name});
    case Kind::OptionalModifierValue: return values(help, vocabulary::nesting::optional_format);
    case Kind::AllowedInV3: break;
    }
    return "version 3 allows this: write `version = 3,` first";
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

// The most whole seconds that a number with an exponent may have to lie in
// the range of `help`. Within the last second before a timestamp's bound,
// only a whole number is sure to be inside: a fraction of more than nine
// digits may round up.
std::uint64_t most_whole_seconds(const Help& help, const WrittenOut& number) {
    if (help.kind == Kind::Seconds) return static_cast<std::uint64_t>(last_second);
    const std::int64_t bound = help.negative ? -timestamp::min_seconds : timestamp::max_seconds;
    return static_cast<std::uint64_t>(number.fraction.empty() ? bound : bound - 1);
}

// Written out when it lies within the range, which is said otherwise.
std::string with_exponent(const Help& help) {
    const std::optional<WrittenOut> number = written_out(help.written);
    if (!number) return {};
    if (!number->whole_at_most(most_whole_seconds(help, *number))) return note_text(help);
    const std::string text = number->text();
    if (text.size() > longest_shown) return "write the number without an exponent";
    return "write the number without an exponent: " + quoted(text);
}

// A number too large for the type it is read as is out of range all the
// same; seconds and timestamps may have a fraction, and be written with an
// exponent.
std::string unread(const Help& help) {
    const bool fraction = help.kind == Kind::Seconds || help.kind == Kind::Timestamps;
    if (fraction ? is_decimal(help.written) : is_digits(help.written)) return note_text(help);
    if (fraction && has_exponent(help.written)) return with_exponent(help);
    return {};
}

}  // namespace

std::string help_text(const Help& help) { return help.unread ? unread(help) : note_text(help); }

}  // namespace kairo::expand
