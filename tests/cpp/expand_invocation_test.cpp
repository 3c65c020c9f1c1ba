// kairo-expand's invocations: finding `path!(..)` in a source, telling a
// compile error from an expansion, and where each outcome points.
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "kairo-expand/cfg.h"
#include "kairo-expand/invocation.h"
#include "kairo-expand/print.h"
#include "kairo-notes/outcome.h"
#include "kairo/base/error.h"
#include "kairo/base/to_tokens.h"

namespace kairo::expand {
namespace {

using notes::find_invocation;
using notes::Invocation;
using notes::Outcome;
using notes::run_macro;

// Covers the accepted forms: a bare or raw name, a path with or without a leading `::`, all three
// delimiters, spaces between the tokens, and doc comments in front. The name found is the last
// path segment without its `r#`.
TEST(FindInvocation, AcceptsAPathABangAGroupAndASemicolon) {
    const struct {
        const char* source;
        const char* name;
        // Byte offsets, end exclusive. In `  date![x] ;  ` the name starts at byte 2 and `]` is
        // byte 9, so the range is {2, 10}, without the outer spaces or the semicolon. In the last
        // row the two doc comment lines take 20 bytes with their line feeds, so the 17 bytes of
        // `date!(2024-02-29)` give {20, 37}.
        source_reader::Range range;
    } cases[] = {
        {"date!(2024-01-01)", "date", {0, 17}},
        {"  date![x] ;  ", "date", {2, 10}},
        {"kairo::macros::time!{12:00}", "time", {0, 27}},
        {"::kairo::macros::offset!(UTC);", "offset", {0, 29}},
        {"r#date!()", "date", {0, 9}},
        {"date ! ( )", "date", {0, 10}},
        {"/// Leap day.\n//! x\ndate!(2024-02-29)", "date", {20, 37}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const source_reader::SourceTrees lexed = source_reader::lex(c.source);
        ASSERT_FALSE(lexed.error);
        const std::optional<Invocation> invocation = find_invocation(lexed.trees);
        ASSERT_TRUE(invocation);
        EXPECT_EQ(invocation->name, c.name);
        EXPECT_EQ(invocation->range, c.range);
        EXPECT_EQ(invocation->arguments->kind, TokenTree::Kind::Group);
        EXPECT_EQ(invocation->arguments->range.end, c.range.end);
    }
}

// Next to the invocation a source may hold only leading doc comments and one trailing semicolon. A
// second semicolon, a second invocation and a doc comment after the group are therefore refused,
// as are a bang without a group, a number in place of a name, and paths whose `::` is broken or
// leads to no name.
TEST(FindInvocation, RejectsAnythingElse) {
    const char* rejected[] = {
        "date(x)", "date!",     "date!x", "!(x)", "date!(x) y",  "date!(x);;",        ": :date!()",         "::!()",
        "a::!()",  "a::b::!()", "a:b!()", "1!()", "date!() !()", "date!(x) date!(y)", "date!(x) /// after",
    };
    for (const char* source : rejected) {
        SCOPED_TRACE(source);
        const source_reader::SourceTrees lexed = source_reader::lex(source);
        // Each source has to lex, so that a rejection comes from find_invocation and not from
        // broken tokens.
        ASSERT_FALSE(lexed.error);
        EXPECT_FALSE(find_invocation(lexed.trees));
    }
}

// The invocations under a set of a name and a key-value pair.
FileInvocations found_in(const source_reader::SourceTrees& lexed) {
    // Only these two entries hold, so the tables below read `unix` and `target_os = "linux"` as
    // true, and `windows`, `test` and `feature = "x"` as false. Another entry here can change
    // which rows expect a skip.
    CfgSet cfg;
    cfg.add("unix");
    cfg.add("target_os=\"linux\"");
    return find_kairo_invocations(lexed.trees, cfg);
}

// The search goes into function bodies, arrays and the arguments of other macros such as `vec!`,
// and reports in source order. It works on tokens, so `date!(no)` inside a string gives nothing,
// nor does `date(no)` without a bang. The arguments of a found invocation are not searched again:
// `date!(inner)` has no entry of its own.
TEST(FindKairoInvocations, FindsEveryInvocationOfTheSevenMacrosAnywhere) {
    const std::string_view source =
        "fn f() { let a = [date!(x), kairo::macros::time![y]]; }\n"
        "const B: T = ::kairo::macros::offset!{z};\n"
        "vec![r#timestamp!(1), println!(\"date!(no)\"), date(no)];\n"
        "format_description!(date!(inner));";
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    ASSERT_FALSE(lexed.error);
    const std::vector<FoundInvocation> found = found_in(lexed).invocations;
    const struct {
        std::string_view name;
        std::string_view path;
        std::string_view text;
    } expected[] = {
        {"date", "date", "date!(x)"},
        {"time", "kairo::macros::time", "kairo::macros::time![y]"},
        {"offset", "::kairo::macros::offset", "::kairo::macros::offset!{z}"},
        {"timestamp", "timestamp", "r#timestamp!(1)"},
        {"format_description", "format_description", "format_description!(date!(inner))"},
    };
    // Fatal on a mismatch, because the loop indexes expected by a position in found, and an extra
    // entry would read past the array.
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].name, expected[i].name);
        EXPECT_EQ(found[i].path, expected[i].path);
        EXPECT_FALSE(found[i].skipped);
        EXPECT_EQ(source.substr(found[i].range.begin, found[i].range.end - found[i].range.begin), expected[i].text);
    }
}

// Each source holds one kairo invocation, `date!(x)` under some name; what
// the compiler makes of it.
TEST(FindKairoInvocations, MarksWhatTheCompilerNeverRuns) {
    // An empty skipped means the compiler runs the invocation. Many rows fix where an attribute's
    // reach ends: `any()` without operands is false, so `#[cfg(any())]` drops the one statement,
    // field, parameter or arm it stands on, and a `date!(x)` just past that stays live. For a
    // field of type `HashMap<u8, [u8; 2]>` the reach runs over the comma inside the angle brackets
    // and stops at the next one.
    const struct {
        const char* source;
        std::optional<SkipReason> skipped;
    } cases[] = {
        {"fn f() { date!(x) }", std::nullopt},
        // cfg on the item, in a run of attributes, on a statement, a field, an arm, a level
        {"#[cfg(any())] fn f() { date!(x) }", SkipReason::Cfg},
        {"#[cfg(test)] mod tests { fn f() { date!(x); } }", SkipReason::Cfg},
        {"#[doc = \"a\"] #[cfg(windows)] #[inline] fn f() { date!(x) }", SkipReason::Cfg},
        {"#[cfg(unix)] fn f() { date!(x) }", std::nullopt},
        {"#[cfg(all(unix, target_os = \"linux\", not(feature = \"x\")))] fn f() { date!(x) }", std::nullopt},
        {"fn f() { #[cfg(any())] let a = S { b: 1 }; date!(x); }", std::nullopt},
        {"fn f() { #[cfg(any())] let a = S { b: date!(x) }; }", SkipReason::Cfg},
        {"struct S { #[cfg(any())] a: u8, b: [u8; date!(x)] }", std::nullopt},
        {"fn f() { match 1 { #[cfg(any())] 1 => {} _ => date!(x) } }", std::nullopt},
        // commas in generic arguments and where clauses do not end an item
        {"#[cfg(any())] fn f<A, B>() -> Result<A, B> where A: X, B: Y { date!(x) }", SkipReason::Cfg},
        {"#[cfg(any())] pub(crate) const unsafe fn f<A, B>() { date!(x) }", SkipReason::Cfg},
        {"#[cfg(any())] extern \"C\" fn f(a: u8, b: u8) { date!(x) }", SkipReason::Cfg},
        {"#[cfg(any())] const A: u8 = 1; const B: [u8; date!(x)] = [];", std::nullopt},
        {"struct S { #[cfg(any())] a: HashMap<u8, [u8; 2]>, b: [u8; date!(x)] }", std::nullopt},
        {"struct S { #[cfg(any())] a: HashMap<u8, S<[u8; date!(x)]>>, b: u8 }", SkipReason::Cfg},
        {"fn f() { #[cfg(any())] let a = b <= c; date!(x); }", std::nullopt},
        {"fn f(#[cfg(any())] a: impl Fn() -> u8, b: [u8; date!(x)]) {}", std::nullopt},
        {"fn f() { match 1 { #[cfg(any())] 1 => date!(x), _ => {} } }", SkipReason::Cfg},
        {"#![cfg(any())] fn f() { date!(x) }", SkipReason::Cfg},
        {"mod m { #![cfg(any())] } fn f() { date!(x) }", std::nullopt},
        // the test harness drops a test without `test`
        {"#[test] fn t() { date!(x) }", SkipReason::Cfg},
        {"#[tests] fn t() { date!(x) }", std::nullopt},
        // an unknown predicate is checked: the compiler refuses it anyway
        {"#[cfg(a b)] fn f() { date!(x) }", std::nullopt},
        // cfg_attr: its attributes count only when its condition holds
        {"#[cfg_attr(any(), doc = date!(x))] const A: u8 = 0;", SkipReason::Cfg},
        {"#[cfg_attr(unix, doc = date!(x))] const A: u8 = 0;", std::nullopt},
        {"#[cfg_attr(unix, inline, cfg(any()))] fn f() { date!(x) }", SkipReason::Cfg},
        {"#[cfg_attr(windows, cfg(any()))] fn f() { date!(x) }", std::nullopt},
        // macro_rules!, with or without `$`, in its matcher or body
        {"macro_rules! m { () => { date!(x) } }", SkipReason::MacroRules},
        {"macro_rules! m { (date!(x)) => {} }", SkipReason::MacroRules},
        {"macro_rules!{ date!(x) }", std::nullopt},
        // stringify!
        {"const S: &str = stringify!(a date!(x));", SkipReason::Stringify},
        {"const S: &str = core::stringify!(date!(x));", SkipReason::Stringify},
        // the file's own macro of that name, after its definition, bare
        {"macro_rules! date { ($e:expr) => { $e } } fn f() { date!(x) }", SkipReason::OwnMacro},
        {"fn f() { date!(x) } macro_rules! date { ($e:expr) => { $e } }", std::nullopt},
        {"macro_rules! date { () => {} } fn f() { kairo::macros::date!(x) }", std::nullopt},
        // the outermost reason counts
        {"#[cfg(any())] macro_rules! m { () => { date!(x) } }", SkipReason::Cfg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const source_reader::SourceTrees lexed = source_reader::lex(c.source);
        ASSERT_FALSE(lexed.error);
        const std::vector<FoundInvocation> found = found_in(lexed).invocations;
        // A skipped invocation is still reported, with its reason, so each row finds exactly one.
        // The checks below also need found[0] to exist.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].name, "date");
        EXPECT_EQ(found[0].skipped, c.skipped);
    }
}

// A name given by `use` counts in the whole file, even above the `use` itself. It wins over a
// macro that already has that name: after `date as time`, `time!(x)` is reported as date. The new
// name matches only when it stands bare, so `m::d!(x)` finds nothing, and neither does an alias of
// a path outside kairo.
TEST(FindKairoInvocations, FollowsTheNamesUseGives) {
    const struct {
        const char* source;
        std::size_t found;
        std::string_view name;  // of the last found
        // Counts the `use` declarations of kairo macros that carry a visibility, `pub` or
        // `pub(crate)`; a plain `use` adds nothing, and a glob counts as one.
        std::size_t re_exports;
    } cases[] = {
        {"use kairo::macros::date as d; const A: D = d!(x);", 1, "date", 0},
        {"use ::kairo::macros::{time, date as d}; fn f() { d!(x); }", 1, "date", 0},
        {"use kairo::{macros::{offset as o}}; fn f() { o!(x) }", 1, "offset", 0},
        {"fn f() { o!(x) } use kairo::macros::offset as o;", 1, "offset", 0},
        {"use kairo::macros::date as time; fn f() { time!(x) }", 1, "date", 0},
        {"use kairo::macros::*; fn f() { date!(x) }", 1, "date", 0},
        {"use other::date as d; fn f() { d!(x) }", 0, "", 0},
        {"use kairo::macros::date as d; fn f() { m::d!(x) }", 0, "", 0},
        {"use kairo::macros::date as _; fn f() { _!(x) }", 0, "", 0},
        {"pub use kairo::macros::date as d; pub(crate) use kairo::macros::time;", 0, "", 2},
        {"pub use kairo::macros::*;", 0, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const source_reader::SourceTrees lexed = source_reader::lex(c.source);
        ASSERT_FALSE(lexed.error);
        const FileInvocations found = found_in(lexed);
        ASSERT_EQ(found.invocations.size(), c.found);
        if (c.found > 0) {
            EXPECT_EQ(found.invocations.back().name, c.name);
        }
        EXPECT_EQ(found.re_exports, c.re_exports);
    }
}

// `a` holds two invocations, `d` one, and `c` one that its `cfg` removes, which makes four. Only
// `a` and `d` count as wrappers: `a` counts once despite its two arms, `c` is switched off, and
// `b` wraps no kairo macro. `d` counts although it is defined inside a function and with square
// brackets.
TEST(FindKairoInvocations, CountsTheMacroRulesMacrosThatWrapThem) {
    const std::string_view source =
        "macro_rules! a { () => { date!(x) }; () => { time!(y) } }\n"
        "macro_rules! b { () => { other!() } }\n"
        "#[cfg(any())] macro_rules! c { () => { date!(x) } }\n"
        "fn f() { macro_rules! d [ () => (offset!(UTC)) ]; }";
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    ASSERT_FALSE(lexed.error);
    const FileInvocations found = found_in(lexed);
    EXPECT_EQ(found.invocations.size(), 4u);
    EXPECT_EQ(found.wrapper_macros, 2u);
}

// Stand-in macros, one per outcome.
Expansion year_to_day_error(const TokenStream& input) {
    // The tokens of `2024 (1-2) 01-01` are 0 `2024`, 1 the group, 2 `01`, 3 `-` and 4 `01`, so
    // this span covers the whole argument text. The input must have at least five tokens.
    return Error::custom("bad", input[0].span().start(), input[4].span().end());
}
Expansion unexpected_group(const TokenStream& input) { return Error::unexpected_token(input[1]); }
// Takes no position from the input, so the outcome points at the whole invocation and names the
// macro as its origin.
Expansion end_of_input(const TokenStream&) { return Error::unexpected_end_of_input(); }
// An internal error is returned like any other, yet run_macro has to report it as a panic and not
// as a compile error.
Expansion panicking(const TokenStream&) { return Error::internal("broken"); }
// Output that reads as a compile error is still output: only the error value
// is one.
Expansion error_shaped(const TokenStream&) { return Error::custom("bad").to_compile_error(); }
// Leaves by an exception instead of a return value; run_macro has to catch it and give its message
// as the text of a panic.
Expansion throwing(const TokenStream&) { throw std::length_error("too long"); }
Expansion echo(const TokenStream& input) {
    TokenStream out;
    append_ident(out, "const");
    out.push(TokenTree::group(Delimiter::Brace, TokenStream(input)));
    return out;
}

struct MacroRun {
    Expansion (*expand)(const TokenStream&);
    Outcome::Kind kind;
    const char* text;
    // The source text under the outcome's range; an expansion points nowhere, so its range is
    // empty.
    const char* covered;
    // The macro rustc notes that the error originates in: only an error at
    // the invocation's site has one.
    const char* origin = "";
};

TEST(RunMacro, EachOutcomeWithWhatItSaysAndWhereItPoints) {
    const std::string_view source = "kairo::m!(2024 (1-2) 01-01);";
    const MacroRun runs[] = {
        {&year_to_day_error, Outcome::Kind::CompileError, "bad", "2024 (1-2) 01-01"},
        {&unexpected_group, Outcome::Kind::CompileError, "unexpected token: (1-2)", "(1-2)"},
        {&end_of_input, Outcome::Kind::CompileError, "unexpected end of input", "kairo::m!(2024 (1-2) 01-01)",
         "kairo::m"},
        {&panicking, Outcome::Kind::Panic, "internal error: entered unreachable code: internal error: broken",
         "kairo::m!(2024 (1-2) 01-01)"},
        {&throwing, Outcome::Kind::Panic, "too long", "kairo::m!(2024 (1-2) 01-01)"},
        {&echo, Outcome::Kind::Expanded, "const { 2024 (1-2) 01 - 01 }", ""},
        {&error_shaped, Outcome::Kind::Expanded, "::core::compile_error!(\"bad\")", ""},
    };
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    ASSERT_FALSE(lexed.error);
    const std::optional<Invocation> invocation = find_invocation(lexed.trees);
    ASSERT_TRUE(invocation);
    for (const MacroRun& run : runs) {
        SCOPED_TRACE(run.text);
        // The macro is handed over as `m`, while the expected origin is `kairo::m`, the path as
        // the source writes it.
        const Outcome outcome = run_macro({"m", run.expand}, *invocation, source, print);
        EXPECT_EQ(outcome.kind, run.kind);
        EXPECT_EQ(outcome.text, run.text);
        EXPECT_EQ(source.substr(outcome.range.begin, outcome.range.end - outcome.range.begin), run.covered);
        EXPECT_EQ(outcome.macro_origin, run.origin);
    }
}

}  // namespace
}  // namespace kairo::expand
