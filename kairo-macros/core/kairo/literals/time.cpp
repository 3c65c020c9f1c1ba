#include "kairo/literals/time.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "kairo/base/help.h"
#include "kairo/base/to_tokens.h"
#include "kairo/calendar/unit.h"
#include "kairo/helpers/probe.h"
#include "kairo/helpers/read.h"
#include "kairo/literals/arguments.h"
#include "kairo/literals/messages.h"

namespace kairo::time {

namespace {

namespace name = literals::name;

constexpr std::uint8_t hours_per_day = Hour::per_t<std::uint8_t>(Day{});
constexpr std::uint8_t minutes_per_hour = Minute::per_t<std::uint8_t>(Hour{});
constexpr std::uint8_t seconds_per_minute = Second::per_t<std::uint8_t>(Minute{});

enum class Period : std::uint8_t { None, Am, Pm };

// The identifiers that are a period, exactly as written.
const std::initializer_list<std::string_view> periods = {"am", "AM", "pm", "PM"};

struct SpannedPeriod {
    const TokenTree* token = nullptr;
    Period period = Period::None;
};

// period := 'am' | 'AM' | 'pm' | 'PM'; nothing is consumed when absent.
SpannedPeriod consume_period(Cursor& cursor) {
    const TokenTree* token = probe_ident(periods, cursor);
    if (token == nullptr) return {};
    const char first = token->text().front();
    return {token, first == 'a' || first == 'A' ? Period::Am : Period::Pm};
}

enum class ClockField : std::uint8_t { Hour, Minute, Second };

enum class Fit : std::uint8_t { NotANumber, OutOfRange, Fits };

// digits, or for the seconds digits ['.' digits], read as a number. With a
// period the hour is on the 12-hour clock; a fraction of the seconds takes
// no part in the range.
Fit fit_with_period(ClockField field, std::string_view number) {
    const std::size_t point = field == ClockField::Second ? number.find('.') : std::string_view::npos;
    if (point != std::string_view::npos && !parse_fraction(number.substr(point + 1))) return Fit::NotANumber;
    const std::string_view whole = number.substr(0, point);
    if (!parse_decimal(whole, UINT64_MAX)) return Fit::NotANumber;
    const bool hour = field == ClockField::Hour;
    const std::optional<std::uint64_t> value =
        parse_decimal(whole, hour ? hours_per_day / 2 : std::uint64_t{seconds_per_minute} - 1);
    return value && (!hour || *value >= 1) ? Fit::Fits : Fit::OutOfRange;
}

Help clock_range(ClockField field) {
    switch (field) {
    case ClockField::Hour: return help::note(Help::Kind::Hours);
    case ClockField::Minute: return help::note(Help::Kind::Minutes);
    case ClockField::Second: break;
    }
    return help::note(Help::Kind::Seconds);
}

// For the field `written` that did not read, `cursor` standing after it:
// the field's range, or, for a number with a period glued to it (`12am`),
// the two written apart, when the number is right for the field with a
// period and the period may follow it, which it may not before a `:`.
Help unread_help(ClockField field, const TokenTree* written, const Cursor& cursor) {
    if (written == nullptr || !written->is_literal()) return {};
    const std::string_view text = written->text();
    for (const std::string_view period : periods) {
        if (text.size() <= period.size() || !text.ends_with(period)) continue;
        const std::string_view number = text.substr(0, text.size() - period.size());
        const Fit fit = fit_with_period(field, number);
        if (fit == Fit::NotANumber) return {};
        if (fit == Fit::OutOfRange) return clock_range(field);
        if (const TokenTree* next = cursor.peek(); next != nullptr && next->is_punct(':')) return {};
        return {.kind = Help::Kind::GluedPeriod, .written = std::string(number) + ' ' + std::string(period)};
    }
    return help::unread(clock_range(field), written);
}

struct Seconds {
    Span span = Span::mixed_site();
    std::uint8_t whole = 0;
    std::uint32_t nanosecond = 0;
};

// seconds := digits ['.' fraction], one literal; never read as a float, so
// that a fraction keeps every one of its first nine digits exactly. A
// character other than a digit anywhere in it, a suffix or an exponent,
// fails the whole literal.
Result<Seconds> parse_second_and_nanosecond(Cursor& cursor) {
    const TokenTree* token = cursor.next();
    if (token == nullptr) return Error::unexpected_end_of_input();
    if (!token->is_literal()) return Error::unexpected_token(*token);
    const Span span = token->span();
    // The digits without underscores, copied only when there are any, which
    // is seldom.
    std::string copy;
    std::string_view view = token->text();
    if (view.find('_') != std::string_view::npos) {
        copy = without_underscores(view);
        view = copy;
    }
    const std::size_t dot = view.find('.');
    const std::optional<std::uint64_t> whole =
        parse_decimal(view.substr(0, dot), std::numeric_limits<std::uint8_t>::max());
    const std::optional<std::uint32_t> nanosecond =
        dot == std::string_view::npos ? std::optional<std::uint32_t>(0) : parse_fraction(view.substr(dot + 1));
    if (!whole || !nanosecond)
        return Error::invalid_component(name::second, std::string(view), span.start(), span.end())
            .with_help(unread_help(ClockField::Second, token, cursor));
    return Seconds{span, static_cast<std::uint8_t>(*whole), *nanosecond};
}

struct Clock {
    Span hour_span = Span::mixed_site();
    SpannedPeriod period;
    Span minute_span = Span::mixed_site();
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    Seconds seconds;
};

// time := hour period | hour ':' minute [':' seconds] [period]
Result<Clock> parse_clock(Cursor& cursor) {
    const TokenTree* written_hour = cursor.peek();
    auto hour = consume_number<std::uint8_t>(name::hour, cursor);
    if (!hour) return std::move(hour).error().with_help(unread_help(ClockField::Hour, written_hour, cursor));
    Clock clock;
    clock.hour_span = hour->span;
    clock.hour = hour->value;
    clock.period = consume_period(cursor);
    if (clock.period.period != Period::None) return clock;
    if (Result<Span> colon = consume_punct(':', cursor); !colon) return std::move(colon).error();
    const TokenTree* written_minute = cursor.peek();
    auto minute = consume_number<std::uint8_t>(name::minute, cursor);
    if (!minute) return std::move(minute).error().with_help(unread_help(ClockField::Minute, written_minute, cursor));
    clock.minute_span = minute->span;
    clock.minute = minute->value;
    if (probe_punct(':', cursor)) {
        Result<Seconds> seconds = parse_second_and_nanosecond(cursor);
        if (!seconds) return std::move(seconds).error();
        clock.seconds = *seconds;
    }
    clock.period = consume_period(cursor);
    return clock;
}

Error invalid_hour(const Clock& clock, unsigned hour) {
    return Error::invalid_component(name::hour, std::to_string(hour), clock.hour_span.start(),
                                    clock.period.token != nullptr ? clock.period.token->span() : clock.hour_span.end())
        .with_help(help::note(Help::Kind::Hours));
}

// The hour on the 24-hour clock. With a period the written hour must be on
// the 12-hour clock, and is reported as written when it is not.
Result<unsigned> resolve_hour(const Clock& clock) {
    const unsigned hour = clock.hour;
    if (clock.period.period != Period::None && (hour == 0 || hour > 12)) return invalid_hour(clock, hour);
    switch (clock.period.period) {
    case Period::None: return hour;
    case Period::Am: return hour == 12 ? 0 : hour;
    case Period::Pm: return hour == 12 ? 12 : hour + 12;
    }
    return Error::internal(literals::text_of(literals::Message::period_out_of_range));
}

Error invalid_number(StaticText component, unsigned value, Span span) {
    return Error::invalid_component(component, std::to_string(value), span.start(), span.end());
}

}  // namespace

Result<Time> parse(Cursor& cursor) {
    Result<Clock> clock = parse_clock(cursor);
    if (!clock) return std::move(clock).error();
    Result<unsigned> hour = resolve_hour(*clock);
    if (!hour) return std::move(hour).error();
    if (*hour >= hours_per_day) return invalid_hour(*clock, *hour);
    if (clock->minute >= minutes_per_hour)
        return invalid_number(name::minute, clock->minute, clock->minute_span)
            .with_help(help::note(Help::Kind::Minutes));
    if (clock->seconds.whole >= seconds_per_minute)
        return invalid_number(name::second, clock->seconds.whole, clock->seconds.span)
            .with_help(help::note(Help::Kind::Seconds));
    return Time{static_cast<std::uint8_t>(*hour), clock->minute, clock->seconds.whole, clock->seconds.nanosecond};
}

void append_to(TokenStream& stream, Time time) {
    append_unchecked_call(stream, {"kairo", "Time", "__from_hms_nanos_unchecked"},
                          comma_terminated(time.hour, time.minute, time.second, time.nanosecond));
}

}  // namespace kairo::time
