/*
 * Reads `utc`, `UTC` or a signed list of one to three numbers into hours, minutes and seconds, and
 * writes them as arguments of an unchecked constructor. The numbers are read first as unsigned
 * magnitudes, then checked against their limits, and only then given the sign. That order keeps
 * the range checks one-sided and gives all three fields the same sign.
 */
#include "kairo/literals/offset.h"

#include <string>
#include <string_view>

#include "kairo/base/help.h"
#include "kairo/base/to_tokens.h"
#include "kairo/calendar/unit.h"
#include "kairo/helpers/probe.h"
#include "kairo/helpers/read.h"
#include "kairo/literals/arguments.h"
#include "kairo/literals/messages.h"

namespace kairo::offset {

namespace {

namespace name = literals::name;

constexpr std::int8_t minutes_per_hour = Minute::per_t<std::int8_t>(Hour{});
constexpr std::int8_t seconds_per_minute = Second::per_t<std::int8_t>(Minute{});

// The defaults stand for a component that was not written. Zero passes each range check, so the
// placeholder span does not reach an error.
struct Component {
    Span span = Span::mixed_site();
    std::int8_t value = 0;
};

// sign := '+' | '-'; true for `-`.
Result<bool> parse_sign(Cursor& cursor) {
    if (probe_punct('+', cursor)) return false;
    if (probe_punct('-', cursor)) return true;
    // A token that is no sign is reported itself, with a note when it is a literal, as in `5:30`.
    // Only the end of the input counts as a missing sign.
    if (const TokenTree* token = cursor.next())
        return Error::unexpected_token(*token).with_help(
            help::note(token->is_literal() ? Help::Kind::OffsetWithoutSign : Help::Kind::None));
    return Error::missing_component(name::sign);
}

Result<Component> parse_component(StaticText component, Cursor& cursor) {
    const TokenTree* written = cursor.peek();
    auto number = consume_number<std::int8_t>(component, cursor);
    if (!number) return std::move(number).error().with_help(help::unread(help::note(Help::Kind::Offsets), written));
    return Component{number->span, number->value};
}

struct Components {
    Component hours;
    Component minutes;
    Component seconds;
};

// components := hours [':' minutes [':' seconds]]
Result<Components> parse_components(Cursor& cursor) {
    Components written;
    Component* const fields[] = {&written.hours, &written.minutes, &written.seconds};
    constexpr StaticText names[] = {name::hour, name::minute, name::second};
    for (std::size_t i = 0; i < 3; ++i) {
        // The first component is required and each later one needs a colon. Without a colon the
        // rest stay zero and the token is left for the caller; after a colon a number must follow,
        // so `+1:` fails.
        if (i > 0 && !probe_punct(':', cursor)) break;
        Result<Component> component = parse_component(names[i], cursor);
        if (!component) return std::move(component).error();
        *fields[i] = *component;
    }
    return written;
}

Error invalid(StaticText component, Component value) {
    return Error::invalid_component(component, std::to_string(value.value), value.span.start(), value.span.end())
        .with_help(help::note(Help::Kind::Offsets));
}

// Negation happens in `int`, and the values that get here are at most 59, so the cast back loses
// nothing.
std::int8_t with_sign(bool negative, Component component) noexcept {
    return static_cast<std::int8_t>(negative ? -component.value : component.value);
}

}  // namespace

// offset := ('utc' | 'UTC') | sign components
Result<Offset> parse(Cursor& cursor) {
    if (probe_ident({"utc", "UTC"}, cursor)) return Offset{0, 0, 0};
    // The sign is kept apart from the hours because zero cannot carry it: `-0:30` has hours 0 and
    // must still give minutes -30.
    Result<bool> negative = parse_sign(cursor);
    if (!negative) return std::move(negative).error();
    Result<Components> written = parse_components(cursor);
    if (!written) return std::move(written).error();
    const auto& [hours, minutes, seconds] = *written;
    // Hours may reach 25 with any minutes and seconds, so `+25:59:59` is accepted. `+1:75` fits
    // the 8-bit read and is refused here, at the minutes.
    if (hours.value > max_hours) return invalid(name::hour, hours);
    if (minutes.value >= minutes_per_hour) return invalid(name::minute, minutes);
    if (seconds.value >= seconds_per_minute) return invalid(name::second, seconds);
    return Offset{with_sign(*negative, hours), with_sign(*negative, minutes), with_sign(*negative, seconds)};
}

// The call is unchecked, so the fields must already be within the ranges stated on `Offset`.
void append_to(TokenStream& stream, Offset offset) {
    append_unchecked_call(stream, {"kairo", "UtcOffset", "__from_hms_unchecked"},
                          comma_terminated(offset.hours, offset.minutes, offset.seconds));
}

}  // namespace kairo::offset
