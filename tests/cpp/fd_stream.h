// Shared by the tests of the description stages: the three versions, the
// span the description literal sits at, and reading a whole stage stream.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kairo/base/error.h"
#include "kairo/base/token.h"
#include "kairo/base/version.h"

namespace kairo::test {

inline constexpr FormatDescriptionVersion v1 = FormatDescriptionVersion::v1();
inline constexpr FormatDescriptionVersion v2 = FormatDescriptionVersion::v2();
inline constexpr FormatDescriptionVersion v3 = FormatDescriptionVersion::v3();

inline const kairo::Span literal_span = kairo::Span::input(1);

// An error that a stage yields, shown by its message; it must be a user
// error reported at `error_span`.
inline std::string describe_error(const kairo::Error& error, kairo::Span error_span = literal_span) {
    EXPECT_FALSE(error.is_internal());
    EXPECT_EQ(error.span_start(), error_span);
    EXPECT_EQ(error.span_end(), error_span);
    return "error: " + error.message();
}

// Every item of `stream` described, up to the end or the first error.
template <class Stream, class Describe>
std::vector<std::string> drain(Stream& stream, Describe describe, kairo::Span error_span = literal_span) {
    std::vector<std::string> out;
    while (!stream.at_end()) {
        auto next = stream.next();
        if (!next) {
            out.push_back(describe_error(next.error(), error_span));
            return out;
        }
        out.push_back(describe(*next));
    }
    return out;
}

using Strings = std::vector<std::string>;

// A description and what its stage makes of it, item by item.
struct Case {
    FormatDescriptionVersion version;
    std::string_view text;
    Strings items;
};

template <class Run>
void expect_cases(std::initializer_list<Case> cases, Run run) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run(c.version, c.text), c.items);
    }
}

}  // namespace kairo::test
