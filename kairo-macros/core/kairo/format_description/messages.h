// Every message of the description pipeline, each once with its exact
// wording: the lexer's, the syntax tree's, the typing of components and
// modifiers, the version rules of the public model and the driver's, then
// the broken invariant of the parser, which becomes an internal error.
#pragma once

#include "kairo/base/message_table.h"

// X(name, text), stage by stage.
#define KAIRO_DESCRIPTION_MESSAGES(X)                                                                               \
    /* The lexer; its end of input is the shared message (base/messages.h). */                                      \
    X(invalid_escape_sequence, "invalid escape sequence")                                                           \
    X(components_must_be_utf8, "components must be valid UTF-8")                                                    \
    /* The syntax tree. */                                                                                          \
    X(expected_component_name, "expected component name")                                                           \
    X(modifier_must_be_key_value, "modifier must be of the form `key:value`")                                       \
    X(expected_modifier_key, "expected modifier key")                                                               \
    X(expected_modifier_value, "expected modifier value")                                                           \
    X(unclosed_bracket, "unclosed bracket")                                                                         \
    X(nested_too_deeply, "format description is nested too deeply")                                                 \
    /* The format items. */                                                                                         \
    X(v3_literal_not_utf8, "v3 format descriptions must be valid UTF-8")                                            \
    X(missing_leading_whitespace, "missing leading whitespace before nested format description")                    \
    X(nested_not_supported, "this component does not support nested format descriptions")                           \
    X(first_requires_nested, "the `first` component requires at least one nested format description")               \
    X(invalid_modifier_key, "invalid modifier key")                                                                 \
    X(duplicate_modifier_key, "duplicate modifier key")                                                             \
    X(optional_single_nested, "the `optional` component only allows a single nested format description")            \
    X(optional_missing_nested, "missing nested format description for `optional` component")                        \
    X(optional_must_format, "v1 and v2 format descriptions must format optional items")                             \
    X(invalid_component, "invalid component")                                                                       \
    X(invalid_modifier_value, "invalid modifier value")                                                             \
    X(missing_required_modifier, "missing required modifier")                                                       \
    /* The modifiers that v3 rejects on a variant which does not use them. */                                       \
    X(case_sensitive_on_numerical_month, "the 'case_sensitive' modifier is not valid for numerical month")          \
    X(padding_on_long_month, "the 'padding' modifier is not valid for long month")                                  \
    X(padding_on_short_month, "the 'padding' modifier is not valid for short month")                                \
    X(one_indexed_on_short_weekday, "the 'one_indexed' modifier is not valid for short weekday")                    \
    X(one_indexed_on_long_weekday, "the 'one_indexed' modifier is not valid for long weekday")                      \
    X(case_sensitive_on_numerical_weekday, "the 'case_sensitive' modifier is not valid for numerical weekday")      \
    /* Only the standard range exists, so v3 rejects the key whatever its value. */                                 \
    X(range_without_large_dates, "the 'range' modifier is not valid when the `large-dates` feature is not enabled") \
    X(sign_on_last_two_year, "the 'sign' modifier is not valid when `repr:last_two` is used")                       \
    /* The driver: the version selector. */                                                                         \
    X(expected_version, "expected 1, 2, or 3")                                                                      \
    X(invalid_version, "invalid format description version")                                                        \
    X(expected_equals, "expected `=`")                                                                              \
    /* Internal: the parser met a token that only brackets hold. */                                                 \
    X(component_token_outside_brackets, "component token outside brackets")

namespace kairo::format_description {
KAIRO_MESSAGE_TABLE(KAIRO_DESCRIPTION_MESSAGES)
}  // namespace kairo::format_description
