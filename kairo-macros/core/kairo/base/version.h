// The version of the format-description language that an invocation selects.
#pragma once

#include <compare>
#include <cstdint>

namespace kairo {

// v1 < v2 < v3, held in one byte as 0, 1 and 2. The predicates are the only
// questions the pipeline asks, so that each version rule reads as what it is.
class FormatDescriptionVersion {
public:
    static constexpr FormatDescriptionVersion v1() noexcept { return FormatDescriptionVersion(0); }
    static constexpr FormatDescriptionVersion v2() noexcept { return FormatDescriptionVersion(1); }
    static constexpr FormatDescriptionVersion v3() noexcept { return FormatDescriptionVersion(2); }

    constexpr bool is_v1() const noexcept { return value_ == 0; }
    constexpr bool is_at_least_v2() const noexcept { return value_ >= 1; }
    constexpr bool is_at_most_v2() const noexcept { return value_ <= 1; }
    constexpr bool is_at_least_v3() const noexcept { return value_ >= 2; }

    // clang-tidy 14 reads the defaulted comparison's synthesized `0` as a null pointer.
    constexpr auto operator<=>(const FormatDescriptionVersion&) const noexcept =
        default;  // NOLINT(modernize-use-nullptr)

private:
    explicit constexpr FormatDescriptionVersion(std::uint8_t value) noexcept : value_(value) {}
    std::uint8_t value_;
};

static_assert(sizeof(FormatDescriptionVersion) == 1);
static_assert(FormatDescriptionVersion::v1() < FormatDescriptionVersion::v2());
static_assert(FormatDescriptionVersion::v2() < FormatDescriptionVersion::v3());

}  // namespace kairo
