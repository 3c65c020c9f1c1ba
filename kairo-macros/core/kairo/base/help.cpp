/*
 * Fills in help notes as plain records: a kind and the facts that go with it, returned by value
 * and ready for `Error::with_help`. Fields that a function does not set keep the defaults of
 * `Help`.
 */
#include "kairo/base/help.h"

#include <cstddef>

namespace kairo::help {

Help note(Help::Kind kind) { return {.kind = kind}; }

Help days_in_month(std::int32_t year, std::uint16_t month) {
    return {.kind = Help::Kind::DaysInMonth, .month = month, .year = year};
}

Help days_in_year(std::int32_t year) { return {.kind = Help::Kind::DaysInYear, .year = year}; }

Help weeks_in_year(std::int32_t year) { return {.kind = Help::Kind::WeeksInYear, .year = year}; }

Help timestamps(bool negative) { return {.kind = Help::Kind::Timestamps, .negative = negative}; }

// Keeps the kind and facts of `range` and adds the literal's text: from `days_in_month(2023, 2)`
// the result still holds year 2023 and month 2. A null token gives a note of kind `None`.
Help unread(Help range, const TokenTree* token) {
    if (token == nullptr || !token->is_literal()) return {};
    range.unread = true;
    range.written = std::string(token->text());
    return range;
}

Help byte_string_in_v3(bool beyond_ascii) { return {.kind = Help::Kind::ByteStringInV3, .beyond_ascii = beyond_ascii}; }

Help written_instead(Help::Kind kind, FormatDescriptionVersion version, std::string_view written) {
    return {.kind = kind, .version = version, .written = std::string(written)};
}

Help modifier_key(FormatDescriptionVersion version, std::size_t component, std::string_view written) {
    return {.kind = Help::Kind::ModifierKey,
            .version = version,
            .component = static_cast<std::uint8_t>(component),
            .written = std::string(written)};
}

// Both indices are narrowed to eight bits unchecked, so they must stay below 256: 256 would be
// stored as 0 and name another entry.
Help modifier_value(FormatDescriptionVersion version, std::size_t component, std::size_t key,
                    std::string_view written) {
    return {.kind = Help::Kind::ModifierValue,
            .key = static_cast<std::uint8_t>(key),
            .version = version,
            .component = static_cast<std::uint8_t>(component),
            .written = std::string(written)};
}

}  // namespace kairo::help
