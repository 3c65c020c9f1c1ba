// kairo-expand's `cfg`: the set a build compiles under, and the predicates
// that test it.
#include <gtest/gtest.h>

#include <optional>

#include "kairo-expand/cfg.h"
#include "kairo-expand/manifest.h"

namespace kairo::expand {
namespace {

// Feeds text to CfgSet, evaluate_cfg and manifest_editions and compares the results with expected
// values. linux_set returns a fresh set to each test that calls it, so an option added in one test
// cannot reach another. Predicates are lexed into trees first and then evaluated against that set,
// while the manifest cases take their text directly and need no set.
CfgSet linux_set() {
    CfgSet cfg;
    // The text mixes CR LF with LF and ends in an empty line, and add_lines has to accept all of
    // it.
    EXPECT_TRUE(cfg.add_lines("debug_assertions\r\npanic=\"unwind\"\ntarget_os=\"linux\"\nunix\n\n"));
    return cfg;
}

TEST(CfgSet, TakesNamesAndKeyValuePairs) {
    CfgSet cfg = linux_set();
    EXPECT_TRUE(cfg.holds("unix"));
    EXPECT_TRUE(cfg.holds("target_os", "linux"));
    // A key that has a value does not count as a bare name, and on the next line a bare name does
    // not count as a key with an empty value.
    EXPECT_FALSE(cfg.holds("target_os"));
    EXPECT_FALSE(cfg.holds("unix", ""));
    EXPECT_FALSE(cfg.holds("target_os", "windows"));
    EXPECT_FALSE(cfg.holds("test"));
    // In order: nothing at all, no name, an unquoted value, an unclosed quote, a space between
    // names, a leading digit, and an escaped quote inside the value.
    const char* refused[] = {"", "=\"x\"", "a=b", "a=\"b", "a b", "1a", "a=\"b\\\"\""};
    for (const char* option : refused) {
        SCOPED_TRACE(option);
        EXPECT_FALSE(cfg.add(option));
    }
    EXPECT_TRUE(cfg.add("feature=\"serde\""));
    EXPECT_TRUE(cfg.add("kairo_extra"));
    EXPECT_TRUE(cfg.holds("feature", "serde"));
    EXPECT_TRUE(cfg.holds("kairo_extra"));
    // One bad line makes the whole call return false, even after a good one.
    EXPECT_FALSE(CfgSet().add_lines("unix\nnot an option\n"));
}

TEST(EvaluateCfg, ComesToWhatTheCompilerWouldDecide) {
    const struct {
        const char* predicate;
        // Empty means the predicate is refused, which differs from false: any() is valid and
        // false, none(a) is refused. A trailing comma is accepted, a doubled one is not.
        std::optional<bool> value;
    } cases[] = {
        {"unix", true},
        {"windows", false},
        {"test", false},
        {"debug_assertions", true},
        {"true", true},
        {"false", false},
        {"target_os = \"linux\"", true},
        {"target_os = \"macos\"", false},
        {"feature = \"std\"", false},
        {"any()", false},
        {"all()", true},
        {"any(windows, unix)", true},
        {"any(windows, test,)", false},
        {"all(unix, target_os = \"linux\")", true},
        {"all(unix, windows)", false},
        {"not(test)", true},
        {"not(unix)", false},
        {"not(any(test, all(unix, not(debug_assertions))))", true},
        // what the compiler refuses
        {"", std::nullopt},
        {"not()", std::nullopt},
        {"not(a, b)", std::nullopt},
        {"any(a,,b)", std::nullopt},
        {"none(a)", std::nullopt},
        {"a b", std::nullopt},
        {"a = 1", std::nullopt},
        {"a = b", std::nullopt},
        {"\"unix\"", std::nullopt},
        {"any[unix]", std::nullopt},
    };
    const CfgSet cfg = linux_set();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.predicate);
        const source_reader::SourceTrees lexed = source_reader::lex(c.predicate);
        // Refused predicates must lex too, so that their refusal comes from evaluate_cfg.
        ASSERT_FALSE(lexed.error);
        // For the nested row, debug_assertions is set, so the inner not and the all around it are
        // false; test is unset, so any is false and the outer not gives true.
        EXPECT_EQ(evaluate_cfg(lexed.trees, cfg), c.value);
    }
}

TEST(ManifestEditions, ReadsThePackagesAndTheWorkspacesEdition) {
    using source_reader::Edition;
    const struct {
        const char* manifest;
        bool has_package;
        bool has_workspace;
        // Empty when the edition is absent, inherited or unknown such as 2027; only the inherited
        // case also sets inherits.
        std::optional<Edition> package;
        bool inherits;
        // Read from [workspace.package], which does not by itself make has_package true.
        std::optional<Edition> workspace;
    } cases[] = {
        {"[package]\nname = \"a\"\nedition = \"2021\"\n", true, false, Edition::e2021, false, std::nullopt},
        {"[package]\nedition='2018' # old\n", true, false, Edition::e2018, false, std::nullopt},
        {"[package]\nname = \"a\"\n", true, false, std::nullopt, false, std::nullopt},
        {"[package]\nedition.workspace = true\n", true, false, std::nullopt, true, std::nullopt},
        {"[package]\nedition = { workspace = true }\n", true, false, std::nullopt, true, std::nullopt},
        {"[workspace]\nmembers = []\n[workspace.package]\nedition = \"2024\"\n", false, true, std::nullopt, false,
         Edition::e2024},
        // an edition elsewhere is not the package's
        {"[dependencies]\nedition = \"2018\"\n[package]\n", true, false, std::nullopt, false, std::nullopt},
        {"[package]\nedition = \"2027\"\n", true, false, std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manifest);
        const ManifestEditions editions = manifest_editions(c.manifest);
        EXPECT_EQ(editions.has_package, c.has_package);
        EXPECT_EQ(editions.has_workspace, c.has_workspace);
        EXPECT_EQ(editions.package, c.package);
        EXPECT_EQ(editions.inherits, c.inherits);
        EXPECT_EQ(editions.workspace, c.workspace);
    }
}

}  // namespace
}  // namespace kairo::expand
