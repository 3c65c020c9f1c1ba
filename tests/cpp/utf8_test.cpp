// UTF-8 decoding, shared by the description pipeline and kairo-expand:
// every well-formed encoding reads back, and every ill-formed start is
// refused rather than read as some other character.
#include "kairo/helpers/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kairo::utf8 {
namespace {

TEST(Utf8Decode, EveryScalarValueReadsBackFromItsEncoding) {
    for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
        if (!is_scalar_value(ch)) continue;
        std::string encoded;
        append(encoded, ch);
        const std::optional<Char> decoded = decode(encoded + "x");
        ASSERT_TRUE(decoded) << std::uint32_t{ch};
        ASSERT_EQ(decoded->value, ch);
        ASSERT_EQ(decoded->length, encoded.size()) << std::uint32_t{ch};
        ASSERT_TRUE(is_valid(encoded)) << std::uint32_t{ch};
    }
}

TEST(Utf8Decode, IllFormedStartsAreRefused) {
    const std::string_view cases[] = {
        "",                  // nothing to read
        "\x80",              // a continuation byte alone
        "\xC0\x80",          // overlong U+0000
        "\xC1\xBF",          // overlong U+007F
        "\xE0\x9F\xBF",      // overlong U+07FF
        "\xF0\x8F\xBF\xBF",  // overlong U+FFFF
        "\xED\xA0\x80",      // surrogate U+D800
        "\xED\xBF\xBF",      // surrogate U+DFFF
        "\xF4\x90\x80\x80",  // U+110000
        "\xF5\x80\x80\x80",  // a lead byte past U+10FFFF
        "\xFF",              //
        "\xE2\x82",          // cut short
        "\xF0\x9F\x98",      // cut short
        "\xE2\x28\xA1",      // second byte not a continuation
        "\xE2\x82\x28",      // third byte not a continuation
        "\xF0\x9F\x98\x28",  // fourth byte not a continuation
    };
    for (std::string_view bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        EXPECT_FALSE(decode(bytes));
        if (!bytes.empty()) {
            EXPECT_FALSE(is_valid(bytes));
            EXPECT_FALSE(is_valid("ok " + std::string(bytes) + " ok"));
        }
    }
}

TEST(Utf8Decode, NeighboursOfTheRefusedStartsRead) {
    const struct {
        std::string_view bytes;
        char32_t value;
    } cases[] = {
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases) {
        const std::optional<Char> decoded = decode(c.bytes);
        ASSERT_TRUE(decoded) << std::uint32_t{c.value};
        EXPECT_EQ(decoded->value, c.value);
        EXPECT_EQ(decoded->length, c.bytes.size());
    }
}

}  // namespace
}  // namespace kairo::utf8
