#include "kairo-notes/help.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "kairo/calendar/calendar.h"
#include "kairo/calendar/unit.h"
#include "kairo/format_description/format_item/ident_eq.h"
#include "kairo/format_description/vocabulary.h"
#include "kairo/helpers/read.h"
#include "kairo/literals/offset.h"
#include "kairo/literals/timestamp.h"

namespace kairo::notes {

namespace {

namespace vocabulary = format_description::vocabulary;
namespace format_item = format_description::format_item;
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

std::string_view text_at(const Failure& failure, source_reader::Range range) {
    return failure.source.substr(range.begin, range.end - range.begin);
}

Fix replacing(source_reader::Range range, std::string replacement) { return {{range, std::move(replacement)}}; }

Fix inserting(std::uint32_t at, std::string text) { return replacing({at, at}, std::move(text)); }

// `text` with the fix, where the fix holds; else no note.
Note checked(const Failure& failure, std::string text, Fix fix) {
    if (!fix_holds(failure, fix)) return {};
    return {std::move(text), std::move(fix)};
}

// The literal after `version =` in a description's arguments, if written.
const source_reader::SourceTree* written_version(const Failure& failure) {
    const std::vector<source_reader::SourceTree>& trees = failure.invocation.arguments->children;
    const bool written = trees.size() >= 3 && trees[0].kind == TokenTree::Kind::Ident && trees[0].text == "version" &&
                         trees[1].kind == TokenTree::Kind::Punct && trees[1].ch == '=' &&
                         trees[2].kind == TokenTree::Kind::Literal;
    return written ? &trees[2] : nullptr;
}

Note byte_string_in_v3(const Help& help, const Failure& failure) {
    if (!help.beyond_ascii)
        return checked(failure, "version 3 takes a string: drop the `b`",
                       replacing({failure.error.begin, failure.error.begin + 1}, ""));
    const source_reader::SourceTree* version = written_version(failure);
    if (version == nullptr) return {};
    return checked(failure, "versions 1 and 2 take byte strings: write `version = 2,`", replacing(version->range, "2"));
}

Note allowed_in_v3(const Failure& failure) {
    if (const source_reader::SourceTree* version = written_version(failure))
        return checked(failure, "version 3 allows this: write `version = 3`", replacing(version->range, "3"));
    const std::vector<source_reader::SourceTree>& trees = failure.invocation.arguments->children;
    if (trees.empty()) return {};
    return checked(failure, "version 3 allows this: write `version = 3,` first",
                   inserting(trees.front().range.begin, "version = 3, "));
}

using Names = std::vector<std::string_view>;

// How far a name may be from what was written to be offered in its place.
constexpr std::size_t close = 2;
// How much of a name's start has to be written for the start to name it.
constexpr std::size_t shortest_start = 3;

// `text` as the description compares it with a keyword.
std::string folded(FormatDescriptionVersion version, std::string_view text) {
    std::string out;
    for (const char c : text) out += format_item::folded(version, c);
    return out;
}

// The fewest insertions, deletions and substitutions of bytes that turn
// `written` into `keyword`, one row of the table at a time.
std::size_t distance(std::string_view written, std::string_view keyword) {
    std::vector<std::size_t> row(keyword.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 0; i < written.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i + 1;
        for (std::size_t j = 0; j < keyword.size(); ++j) {
            const std::size_t substituted = diagonal + (written[i] != keyword[j] ? 1 : 0);
            diagonal = row[j + 1];
            row[j + 1] = std::min({substituted, row[j] + 1, diagonal + 1});
        }
    }
    return row.back();
}

// Other words for a name, as a user who knows them elsewhere writes them.
struct Synonym {
    std::string_view written;
    std::string_view name;
};
constexpr Synonym synonyms[] = {
    {"am", "period"},           {"pm", "period"},
    {"am_pm", "period"},        {"ampm", "period"},
    {"meridiem", "period"},     {"dow", "weekday"},
    {"day_of_week", "weekday"}, {"doy", "ordinal"},
    {"day_of_year", "ordinal"}, {"epoch", "unix_timestamp"},
    {"fraction", "subsecond"},  {"nanosecond", "subsecond"},
    {"tz", "offset_hour"},      {"timezone", "offset_hour"},
};

// Whether `written` names `name` by a word the user knows: a synonym, one of
// the words of the name between underscores, or enough of its start.
bool names_by_word(std::string_view written, std::string_view name) {
    for (const Synonym& synonym : synonyms)
        if (synonym.written == written && synonym.name == name) return true;
    if (written.size() >= shortest_start && name.size() > written.size() && name.starts_with(written)) return true;
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t next = std::min(name.find('_', at), name.size());
        if (name.substr(at, next - at) == written && next - at < name.size()) return true;
        at = next + 1;
    }
    return false;
}

// The names that `written` may stand for, the likeliest first: those it
// names by a word, then those a few edits away, nearer first. Fewer edits
// than the written bytes, so that something written stays: `a` is not a
// misspelt `day`.
Names candidates(FormatDescriptionVersion version, std::string_view written, const Names& names) {
    const std::string text = folded(version, written);
    Names by_word;
    std::vector<std::pair<std::size_t, std::string_view>> by_edits;
    for (const std::string_view name : names) {
        if (names_by_word(text, name)) {
            by_word.push_back(name);
            continue;
        }
        const std::size_t longer = std::max(text.size(), name.size());
        if (longer - std::min(text.size(), name.size()) > close) continue;
        const std::size_t d = distance(text, name);
        if (d <= close && d < text.size()) by_edits.emplace_back(d, name);
    }
    std::stable_sort(by_edits.begin(), by_edits.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const auto& [d, name] : by_edits) by_word.push_back(name);
    return by_word;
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

// `note`, led by `lead` when it has something to say.
Note led_by(Note lead, std::string note) {
    if (lead.text.empty()) return {std::move(note), {}};
    return {lead.text + ' ' + note, std::move(lead.fix)};
}

// What a name needs beside itself to stand: nested descriptions, or a key
// without default. Empty when it stands alone.
std::string needs(std::string_view name) {
    if (name == vocabulary::nesting::optional) return "it takes a nested description: `[optional [...]]`";
    if (name == vocabulary::nesting::first) return "it takes nested descriptions: `[first [...] [...]]`";
    for (const vocabulary::ComponentDefinition& component : vocabulary::components) {
        if (component.name != name) continue;
        for (const vocabulary::Key& key : component.keys())
            if (key.values->is_count())
                return "it needs " + quoted(std::string(key.name) + ":") +
                       ", a number: " + quoted("[" + std::string(name) + ' ' + std::string(key.name) + ":1]");
    }
    return {};
}

// "did you mean `name`?" and the edit, for the first candidate that holds in
// place of what was written at `range`; none when none holds. Where a nearer
// name cannot stand as written, `name_needs` says what it needs instead.
Note did_you_mean(const Help& help, const Failure& failure, source_reader::Range range, const Names& names,
                  std::string (*name_needs)(std::string_view) = nullptr) {
    for (const std::string_view name : candidates(help.version, help.written, names)) {
        const std::string lead = "did you mean " + quoted(name) + "?";
        Fix fix = replacing(range, std::string(name));
        if (fix_holds(failure, fix)) return {lead, std::move(fix)};
        if (name_needs == nullptr) continue;
        if (std::string needed = name_needs(name); !needed.empty()) return {lead + ' ' + needed, {}};
    }
    return {};
}

Note component_name(const Help& help, const Failure& failure) {
    Names names;
    for (const vocabulary::ComponentDefinition& component : vocabulary::components) names.push_back(component.name);
    names.push_back(vocabulary::nesting::optional);
    names.push_back(vocabulary::nesting::first);
    return did_you_mean(help, failure, failure.error, names, needs);
}

// The name of a component that holds nested descriptions, which the error
// does not underline: the last place before them where it is written.
Note nesting_component_name(const Help& help, const Failure& failure) {
    const std::string_view before = failure.source.substr(0, failure.error.begin);
    const std::size_t at = before.rfind(help.written);
    if (help.written.empty() || at == std::string_view::npos) return {};
    const auto begin = static_cast<std::uint32_t>(at);
    const source_reader::Range range{begin, begin + static_cast<std::uint32_t>(help.written.size())};
    return did_you_mean(help, failure, range, {vocabulary::nesting::optional, vocabulary::nesting::first}, needs);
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

// The values a key can be written with: its keywords, or a count.
Names written_values(const vocabulary::Key& key) {
    if (key.values->is_count()) return {"1"};
    Names keywords;
    for (const vocabulary::Keyword& keyword : key.values->keywords) keywords.push_back(keyword.written);
    return keywords;
}

// The modifier whose key is at `key`: through the end of its value, which
// ends before a space, a bracket or the literal's end.
source_reader::Range modifier_at(const Failure& failure, source_reader::Range key) {
    const std::size_t end = failure.source.find_first_of(" \t\n[]\"\\", key.end);
    return {key.begin, static_cast<std::uint32_t>(std::min(end, failure.source.size()))};
}

// Whether the component takes the key where the misspelt one stands, with
// one of the key's values: the form that the other modifiers choose may
// reject it.
bool takes_key_here(const Failure& failure, const vocabulary::Key& key) {
    const source_reader::Range modifier = modifier_at(failure, failure.error);
    for (const std::string_view value : written_values(key))
        if (fix_holds(failure, replacing(modifier, std::string(key.name) + ':' + std::string(value)))) return true;
    return false;
}

Note keys_note(const Help& help, const Failure& failure, std::string_view component, const Names& keys) {
    if (keys.empty()) return {};
    return led_by(did_you_mean(help, failure, failure.error, keys), quoted(component) + " takes " + one_of(keys));
}

// The vocabulary entry that the record names.
const vocabulary::ComponentDefinition& component_of(const Help& help) { return vocabulary::components[help.component]; }

Note modifier_key(const Help& help, const Failure& failure) {
    const vocabulary::ComponentDefinition& component = component_of(help);
    Names names;
    for (const vocabulary::Key& key : component.keys())
        if (!rejected_on_every_variant(help.version, component, key.name) && takes_key_here(failure, key))
            names.push_back(key.name);
    return keys_note(help, failure, component.name, names);
}

// "`1`, `2` or `1+`", or where the values begin with a run of numbers from
// one, "a number from 1 to 9, or `1+`".
std::string values_listed(const Names& values) {
    std::size_t run = 0;
    while (run < values.size() && values[run] == std::to_string(run + 1)) ++run;
    if (run < 3) return one_of(values);
    const std::string numbers = "a number from 1 to " + std::to_string(run);
    if (run == values.size()) return numbers;
    return numbers + ", or " + one_of(Names(values.begin() + static_cast<std::ptrdiff_t>(run), values.end()));
}

// The values of the key that hold where the wrong one stands; none when no
// value does. A number is not offered a near number: the list says more.
Note values_note(const Help& help, const Failure& failure, const vocabulary::Key& key) {
    if (key.values->is_count())
        return {
            quoted(key.name) + " is a number from 1 to " + std::to_string(std::numeric_limits<std::uint16_t>::max()),
            {}};
    Names holding;
    for (const std::string_view value : written_values(key))
        if (fix_holds(failure, replacing(failure.error, std::string(value)))) holding.push_back(value);
    if (holding.empty()) return {};
    const std::string list = quoted(key.name) + " is " + values_listed(holding);
    if (is_digits(help.written)) return {list, {}};
    return led_by(did_you_mean(help, failure, failure.error, holding), list);
}

// The note of `help`, its facts taken as they are: a range, which names no
// edit.
std::string range_text(const Help& help) {
    switch (help.kind) {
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
    default: return {};
    }
}

// `15T13`: the `T` becomes a space.
Note time_joined_to_date(const Failure& failure) {
    const std::size_t t = text_at(failure, failure.error).find_first_of("Tt");
    if (t == std::string_view::npos) return {};
    const auto at = failure.error.begin + static_cast<std::uint32_t>(t);
    return checked(failure, "write a space between the date and the time", replacing({at, at + 1}, " "));
}

Note lower_case_week(const Failure& failure) {
    const std::string_view written = text_at(failure, failure.error);
    if (!written.starts_with('w')) return {};
    const std::string week = "W" + std::string(written.substr(1));
    return checked(failure, "a week is written with a capital: " + quoted(week),
                   replacing({failure.error.begin, failure.error.begin + 1}, "W"));
}

Note offset_without_sign(const Failure& failure) {
    return checked(failure, "an offset starts with its sign: write `+` or `-`", inserting(failure.error.begin, "+"));
}

// What follows the time is dropped, from the end of the time on; a
// `utc_datetime!` may name `datetime!` instead, which takes an offset.
Note offset_in_utc_date_time(const Failure& failure) {
    const std::vector<source_reader::SourceTree>& trees = failure.invocation.arguments->children;
    const auto leftover = std::find_if(trees.begin(), trees.end(), [&](const source_reader::SourceTree& tree) {
        return tree.range.begin == failure.error.begin;
    });
    if (leftover == trees.begin() || leftover == trees.end()) return {};
    const source_reader::Range dropped{std::prev(leftover)->range.end, trees.back().range.end};
    const std::string_view name = failure.invocation.name;
    std::string text = quoted(std::string(name) + "!") + " takes no offset: drop it";
    const std::uint32_t arguments = failure.invocation.arguments->range.begin;
    const std::size_t written = failure.source.rfind(name, arguments);
    if (name == "utc_datetime" && written != std::string_view::npos) {
        const auto at = static_cast<std::uint32_t>(written);
        if (fix_holds(failure, replacing({at, at + static_cast<std::uint32_t>(name.size())}, "datetime")))
            text += ", or write `datetime!`";
    }
    return checked(failure, std::move(text), replacing(dropped, ""));
}

// A number with an exponent, written out: its digits before the point
// without leading zeros, and after it without trailing zeros.
struct WrittenOut {
    std::string whole;
    std::string fraction;

    std::string text() const { return (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction); }
};

// How far an exponent may move the point for the number to be written out.
constexpr std::uint64_t farthest_shift = 100;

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

// The macros keep nine digits of a second's fraction: a number written out
// with more would build another value than the one written.
constexpr std::size_t kept_fraction_digits = 9;

// Written out, where that holds; else, written out, it is out of range.
Note with_exponent(const Help& help, const Failure& failure) {
    const std::optional<WrittenOut> number = written_out(help.written);
    if (!number || number->fraction.size() > kept_fraction_digits) return {};
    const std::string text = number->text();
    Fix fix = replacing(failure.error, text);
    if (!fix_holds(failure, fix)) return {range_text(help), {}};
    return {"write the number without an exponent: " + quoted(text), std::move(fix)};
}

// A number too large for the type it is read as is out of range all the
// same; seconds and timestamps may have a fraction, and be written with an
// exponent.
Note unread(const Help& help, const Failure& failure) {
    const bool fraction = help.kind == Kind::Seconds || help.kind == Kind::Timestamps;
    if (fraction ? is_decimal(help.written) : is_digits(help.written)) return {range_text(help), {}};
    if (fraction && has_exponent(help.written)) return with_exponent(help, failure);
    return {};
}

Note note_of(const Help& help, const Failure& failure) {
    switch (help.kind) {
    case Kind::None: return {};
    case Kind::GluedPeriod:
        return checked(failure, "write a space: " + quoted(help.written), replacing(failure.error, help.written));
    case Kind::TimeJoinedToDate: return time_joined_to_date(failure);
    case Kind::LowerCaseWeek: return lower_case_week(failure);
    case Kind::OffsetWithoutSign: return offset_without_sign(failure);
    case Kind::OffsetInUtcDateTime: return offset_in_utc_date_time(failure);
    case Kind::ByteStringInV3: return byte_string_in_v3(help, failure);
    case Kind::ComponentName: return component_name(help, failure);
    case Kind::NestingComponentName: return nesting_component_name(help, failure);
    case Kind::ModifierKey: return modifier_key(help, failure);
    case Kind::ModifierValue: return values_note(help, failure, component_of(help).keys()[help.key]);
    case Kind::OptionalModifierKey:
        return keys_note(help, failure, vocabulary::nesting::optional, {vocabulary::nesting::optional_format.name});
    case Kind::OptionalModifierValue: return values_note(help, failure, vocabulary::nesting::optional_format);
    case Kind::AllowedInV3: return allowed_in_v3(failure);
    default: return {range_text(help), {}};
    }
}

}  // namespace

Note help_note(const Help& help, const Failure& failure) {
    return help.unread ? unread(help, failure) : note_of(help, failure);
}

}  // namespace kairo::notes
