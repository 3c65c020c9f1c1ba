/*
 * Keeps the constant tables that say which keys each component accepts. A key ties its written
 * name to the `Component` member for its value and to the `ValueKind` that goes with it, and a row
 * ties a component's name to its list of keys. `vocabulary` turns a kind into its row by plain
 * indexing.
 */
#include "kairo/format_description/format_item/component.h"

#include <cstddef>
#include <iterator>

namespace kairo::format_description::format_item {

namespace item_component_detail {

using K = ValueKind;

// `day`, `minute`, `offset_minute`, `offset_second`, `ordinal`, `second`.
constexpr Key padding_only[] = {{"padding", &Component::padding, K::Padding}};
constexpr Key end[] = {{"trailing_input", &Component::trailing_input, K::TrailingInput}};
constexpr Key hour[] = {{"padding", &Component::padding, K::Padding}, {"repr", &Component::repr, K::HourBase}};
constexpr Key ignore[] = {{"count", &Component::count, K::Count}};
// `case_sensitive` shares one member with period and weekday, but each of the three has its own
// `ValueKind`. The converter of the component has to pass the same kind when it asks for the
// default.
constexpr Key month[] = {{"padding", &Component::padding, K::Padding},
                         {"repr", &Component::repr, K::MonthRepr},
                         {"case_sensitive", &Component::case_sensitive, K::MonthCaseSensitive}};
constexpr Key offset_hour[] = {{"sign", &Component::sign, K::SignBehavior},
                               {"padding", &Component::padding, K::Padding}};
// The member is `case_` because `case` is a C++ keyword; the written key has no underscore.
constexpr Key period[] = {{"case", &Component::case_, K::PeriodCase},
                          {"case_sensitive", &Component::case_sensitive, K::PeriodCaseSensitive}};
constexpr Key subsecond[] = {{"digits", &Component::digits, K::SubsecondDigits}};
constexpr Key unix_timestamp[] = {{"precision", &Component::precision, K::UnixTimestampPrecision},
                                  {"sign", &Component::sign, K::SignBehavior}};
constexpr Key weekday[] = {{"repr", &Component::repr, K::WeekdayRepr},
                           {"one_indexed", &Component::one_indexed, K::WeekdayOneIndexed},
                           {"case_sensitive", &Component::case_sensitive, K::WeekdayCaseSensitive}};
constexpr Key week_number[] = {{"padding", &Component::padding, K::Padding},
                               {"repr", &Component::repr, K::WeekNumberRepr}};
constexpr Key year[] = {{"padding", &Component::padding, K::Padding},
                        {"repr", &Component::repr, K::YearRepr},
                        {"range", &Component::range, K::YearRange},
                        {"base", &Component::base, K::YearBase},
                        {"sign", &Component::sign, K::SignBehavior}};

// Indexed by `ComponentKind`.
constexpr ComponentVocabulary vocabularies[] = {
    {"day", padding_only},
    {"end", end},
    {"hour", hour},
    {"ignore", ignore},
    {"minute", padding_only},
    {"month", month},
    {"offset_hour", offset_hour},
    {"offset_minute", padding_only},
    {"offset_second", padding_only},
    {"ordinal", padding_only},
    {"period", period},
    {"second", padding_only},
    {"subsecond", subsecond},
    {"unix_timestamp", unix_timestamp},
    {"weekday", weekday},
    {"week_number", week_number},
    {"year", year},
};
// Catches a missing or surplus row, but not a misplaced one: with `hour` and `ignore` swapped the
// count is still 17, and each kind would get the other's name and keys.
static_assert(std::size(vocabularies) == static_cast<std::size_t>(ComponentKind::Year) + 1);

}  // namespace item_component_detail

// The row has static storage, so the reference stays valid. The index is not checked: `kind` has
// to be a declared enumerator.
const ComponentVocabulary& vocabulary(ComponentKind kind) noexcept {
    return item_component_detail::vocabularies[static_cast<std::size_t>(kind)];
}

}  // namespace kairo::format_description::format_item
