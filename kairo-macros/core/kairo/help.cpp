/*
 * Builds the Help records that tell which note applies to a faulty input, along with the facts
 * that note needs. Most functions only fill in a record. The two that look at tokens, for a period
 * glued to a clock number and for a time joined to a date, return a default Help, whose kind is
 * None, when the input does not match their pattern. The records own a copy of the written text
 * but only point to a component.
 */
#include "kairo/help.h"

#include <cstddef>
#include <optional>

#include "kairo/helpers/read.h"
#include "kairo/unit.h"

namespace kairo::help {

namespace {

// Each result leads unread_clock_field to a different answer: no note, the field's range, or the
// number and period written apart.
enum class Fit : std::uint8_t { NotANumber, OutOfRange, Fits };

// digits, or for the seconds digits ['.' digits], read as a number. With a
// period the hour is on the 12-hour clock; a fraction of the seconds takes
// no part in the range.
Fit fit_with_period(ClockField field, std::string_view number) {
    const std::size_t point = field == ClockField::Second ? number.find('.') : std::string_view::npos;
    // An empty fraction is accepted, so `5.` still counts as a number, while a second point, as in
    // `5.1.2`, does not.
    if (point != std::string_view::npos && !parse_fraction(number.substr(point + 1))) return Fit::NotANumber;
    const std::string_view whole = number.substr(0, point);
    // Reading without a field limit first separates text that is no number from one too large:
    // `99` passes here and fails the limit below.
    if (!parse_decimal(whole, UINT64_MAX)) return Fit::NotANumber;
    constexpr std::uint64_t last_hour = Hour::per_t<std::uint64_t>(Day{}) / 2;
    constexpr std::uint64_t last_minute_or_second = Second::per_t<std::uint64_t>(Minute{}) - 1;
    const bool hour = field == ClockField::Hour;
    const std::optional<std::uint64_t> value = parse_decimal(whole, hour ? last_hour : last_minute_or_second);
    // Hour 0 is out of range because the 12-hour clock starts at 1; minute and second 0 fit.
    return value && (!hour || *value >= 1) ? Fit::Fits : Fit::OutOfRange;
}

Help clock_range(ClockField field) {
    switch (field) {
    case ClockField::Hour: return note(Help::Kind::Hours);
    case ClockField::Minute: return note(Help::Kind::Minutes);
    case ClockField::Second: break;
    }
    return note(Help::Kind::Seconds);
}

}  // namespace

Help note(Help::Kind kind) { return {.kind = kind}; }

Help days_in_month(std::int32_t year, std::uint16_t month) {
    return {.kind = Help::Kind::DaysInMonth, .month = month, .year = year};
}

Help days_in_year(std::int32_t year) { return {.kind = Help::Kind::DaysInYear, .year = year}; }

Help weeks_in_year(std::int32_t year) { return {.kind = Help::Kind::WeeksInYear, .year = year}; }

Help timestamps(bool negative) { return {.kind = Help::Kind::Timestamps, .negative = negative}; }

Help unread(Help range, const TokenTree* token) {
    if (token == nullptr || !token->is_literal()) return {};
    range.unread = true;
    range.written = std::string(token->text());
    return range;
}

Help unread_clock_field(ClockField field, const TokenTree* token, const TokenTree* next,
                        std::initializer_list<std::string_view> periods) {
    if (token == nullptr || !token->is_literal()) return {};
    const std::string_view text = token->text();
    for (const std::string_view period : periods) {
        // The text must be longer than the period, so a bare period never leaves an empty number.
        if (text.size() <= period.size() || !text.ends_with(period)) continue;
        const std::string_view number = text.substr(0, text.size() - period.size());
        const Fit fit = fit_with_period(field, number);
        if (fit == Fit::NotANumber) return {};
        // The number itself was read, so `unread` stays false: `13am` gets the plain range of
        // hours.
        if (fit == Fit::OutOfRange) return clock_range(field);
        if (next != nullptr && next->is_punct(':')) return {};
        return {.kind = Help::Kind::GluedPeriod, .written = std::string(number) + ' ' + std::string(period)};
    }
    return unread(clock_range(field), token);
}

Help time_joined_to_date(Cursor start, const Cursor& end) {
    const TokenTree* before_last = nullptr;
    const TokenTree* last = nullptr;
    std::size_t read = 0;
    // `start` is a copy, so the caller's cursor stays put. `end` must be reachable from it, since
    // the loop stops only when both look at the same token.
    for (; start.peek() != end.peek(); ++read) {
        before_last = last;
        last = start.next();
    }
    const TokenTree* next = end.peek();
    // The count comes first because it guarantees that both pointers are set before they are
    // dereferenced.
    if (read < 3 || !before_last->is_punct('-') || !last->is_literal() || (next != nullptr && next->is_punct('-')))
        return {};
    // digits ('T' | 't') digit ...
    const std::string_view text = last->text();
    const std::size_t t = text.find_first_of("Tt");
    // For `15T13`, `t` is 2 and `15` must read as a number; a leading `T` leaves empty text, which
    // parse_decimal rejects.
    if (t == std::string_view::npos || !parse_decimal(text.substr(0, t), UINT64_MAX)) return {};
    if (t + 1 == text.size() || text[t + 1] < '0' || text[t + 1] > '9') return {};
    return note(Help::Kind::TimeJoinedToDate);
}

Help byte_string_in_v3(std::string_view literal) {
    return {.kind = Help::Kind::ByteStringInV3, .written = std::string(literal)};
}

Help written_instead(Help::Kind kind, FormatDescriptionVersion version, std::string_view written) {
    return {.kind = kind, .version = version, .written = std::string(written)};
}

Help modifier_key(FormatDescriptionVersion version,
                  const format_description::vocabulary::ComponentDefinition& component, std::string_view written) {
    // Only the address of `component` is kept, so it must outlive the returned Help.
    return {
        .kind = Help::Kind::ModifierKey, .version = version, .component = &component, .written = std::string(written)};
}

Help modifier_value(FormatDescriptionVersion version,
                    const format_description::vocabulary::ComponentDefinition& component, std::size_t key,
                    std::string_view written) {
    // `key` is narrowed to eight bits, so it must be at most 255 to keep its value.
    return {.kind = Help::Kind::ModifierValue,
            .key = static_cast<std::uint8_t>(key),
            .version = version,
            .component = &component,
            .written = std::string(written)};
}

}  // namespace kairo::help
