#include "kairo/literals/time.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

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

struct SpannedPeriod {
    const TokenTree* token = nullptr;
    Period period = Period::None;
};

// period := 'am' | 'AM' | 'pm' | 'PM'; nothing is consumed when absent.
SpannedPeriod consume_period(Cursor& cursor) {
    const TokenTree* token = probe_ident({"am", "AM", "pm", "PM"}, cursor);
    if (token == nullptr) return {};
    const char first = token->text().front();
    return {token, first == 'a' || first == 'A' ? Period::Am : Period::Pm};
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
        return Error::invalid_component(name::second, std::string(view), span.start(), span.end());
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
    auto hour = consume_number<std::uint8_t>(name::hour, cursor);
    if (!hour) return std::move(hour).error();
    Clock clock;
    clock.hour_span = hour->span;
    clock.hour = hour->value;
    clock.period = consume_period(cursor);
    if (clock.period.period != Period::None) return clock;
    if (Result<Span> colon = consume_punct(':', cursor); !colon) return std::move(colon).error();
    auto minute = consume_number<std::uint8_t>(name::minute, cursor);
    if (!minute) return std::move(minute).error();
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
                                    clock.period.token != nullptr ? clock.period.token->span() : clock.hour_span.end());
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
    return Error::internal(literals::internal::period_out_of_range);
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
    if (clock->minute >= minutes_per_hour) return invalid_number(name::minute, clock->minute, clock->minute_span);
    if (clock->seconds.whole >= seconds_per_minute)
        return invalid_number(name::second, clock->seconds.whole, clock->seconds.span);
    return Time{static_cast<std::uint8_t>(*hour), clock->minute, clock->seconds.whole, clock->seconds.nanosecond};
}

void append_to(TokenStream& stream, Time time) {
    append_unchecked_call(stream, {"kairo", "Time", "__from_hms_nanos_unchecked"},
                          comma_terminated(time.hour, time.minute, time.second, time.nanosecond));
}

}  // namespace kairo::time
