#include "kairo/format_description/public/component.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

#include "kairo/to_tokens.h"

namespace kairo::format_description::public_ {

namespace public_component_detail {
namespace {

using modifier::Setting;

// A variant, named as its record, and the record's settings in the order
// their builders are written.
struct Variant {
    std::string_view name;
    std::span<const Setting> settings;
};

constexpr Setting padded[] = {Setting::Padding};
constexpr Setting named[] = {Setting::CaseSensitive};
constexpr Setting indexed[] = {Setting::OneIndexed};
constexpr Setting padded_signed[] = {Setting::Padding, Setting::SignIsMandatory};
constexpr Setting signed_padded[] = {Setting::SignIsMandatory, Setting::Padding};
constexpr Setting cased[] = {Setting::IsUppercase, Setting::CaseSensitive};
constexpr Setting digits[] = {Setting::Digits};
constexpr Setting signed_only[] = {Setting::SignIsMandatory};
constexpr Setting trailing_input[] = {Setting::TrailingInput};

// Indexed by `ComponentKind`. `Ignore`'s count is no builder setting.
constexpr Variant variants[] = {
    {"Day", padded},
    {"MonthShort", named},
    {"MonthLong", named},
    {"MonthNumerical", padded},
    {"Ordinal", padded},
    {"WeekdayShort", named},
    {"WeekdayLong", named},
    {"WeekdaySunday", indexed},
    {"WeekdayMonday", indexed},
    {"WeekNumberIso", padded},
    {"WeekNumberSunday", padded},
    {"WeekNumberMonday", padded},
    {"CalendarYearFullStandardRange", padded_signed},
    {"IsoYearFullStandardRange", padded_signed},
    {"CalendarYearCenturyStandardRange", padded_signed},
    {"IsoYearCenturyStandardRange", padded_signed},
    {"CalendarYearLastTwo", padded},
    {"IsoYearLastTwo", padded},
    {"Hour12", padded},
    {"Hour24", padded},
    {"Minute", padded},
    {"Period", cased},
    {"Second", padded},
    {"Subsecond", digits},
    {"OffsetHour", signed_padded},
    {"OffsetMinute", padded},
    {"OffsetSecond", padded},
    {"Ignore", {}},
    {"UnixTimestampSecond", signed_only},
    {"UnixTimestampMillisecond", signed_only},
    {"UnixTimestampMicrosecond", signed_only},
    {"UnixTimestampNanosecond", signed_only},
    {"End", trailing_input},
};
static_assert(std::size(variants) == static_cast<std::size_t>(ComponentKind::End) + 1);

// `Name::function(arguments)`
TokenStream call(std::string_view name, std::string_view function, TokenStream arguments) {
    TokenStream tokens;
    append_ident(tokens, name);
    append_colons(tokens);
    append_ident(tokens, function);
    tokens.push_group(Delimiter::Parenthesis, std::move(arguments));
    return tokens;
}

// `Name::default()` in an invisible group when every setting holds its
// default, otherwise `{ Name::default().with_x(..) }` with a builder for each
// setting that differs. `Ignore` has no default: `{ Ignore::count(n) }`.
TokenTree record_tree(const Component& component) {
    const Variant& variant = variants[static_cast<std::size_t>(component.kind)];
    if (component.kind == ComponentKind::Ignore) {
        TokenStream count;
        count.push(into_token_tree(NonZeroU16{component.settings.count}));
        return TokenTree::group(Delimiter::Brace, call(variant.name, "count", std::move(count)));
    }
    TokenStream record = call(variant.name, "default", {});
    bool built = false;
    for (const Setting setting : variant.settings) {
        if (is_default(component.settings, setting)) continue;
        append_builder(record, component.settings, setting);
        built = true;
    }
    return TokenTree::group(built ? Delimiter::Brace : Delimiter::None, std::move(record));
}

}  // namespace
}  // namespace public_component_detail

void append_to(TokenStream& stream, const Component& component) { append_to(stream, component, "Component"); }

void append_to(TokenStream& stream, const Component& component, std::string_view enum_name) {
    TokenStream modifier;
    modifier.push(public_component_detail::record_tree(component));
    append_ident(stream, enum_name);
    append_colons(stream);
    append_ident(stream, public_component_detail::variants[static_cast<std::size_t>(component.kind)].name);
    stream.push_group(Delimiter::Parenthesis, std::move(modifier));
}

}  // namespace kairo::format_description::public_
