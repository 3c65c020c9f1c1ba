// kairo-expand's invocations: finding `path!(..)` in a source, telling a
// compile error from an expansion, and where each outcome points.
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "kairo-expand/invocation.h"
#include "kairo-expand/outcome.h"
#include "kairo/base/error.h"
#include "kairo/base/to_tokens.h"

namespace kairo::expand {
namespace {

TEST(FindInvocation, AcceptsAPathABangAGroupAndASemicolon) {
    const struct {
        const char* source;
        const char* name;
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

TEST(FindInvocation, RejectsAnythingElse) {
    const char* rejected[] = {
        "date(x)", "date!",     "date!x", "!(x)", "date!(x) y",  "date!(x);;",        ": :date!()",         "::!()",
        "a::!()",  "a::b::!()", "a:b!()", "1!()", "date!() !()", "date!(x) date!(y)", "date!(x) /// after",
    };
    for (const char* source : rejected) {
        SCOPED_TRACE(source);
        const source_reader::SourceTrees lexed = source_reader::lex(source);
        ASSERT_FALSE(lexed.error);
        EXPECT_FALSE(find_invocation(lexed.trees));
    }
}

TEST(FindKairoInvocations, FindsEveryInvocationOfTheSevenMacrosAnywhere) {
    const std::string_view source =
        "fn f() { let a = [date!(x), kairo::macros::time![y]]; }\n"
        "const B: T = ::kairo::macros::offset!{z};\n"
        "vec![r#timestamp!(1), println!(\"date!(no)\"), date(no), macro_rules! date { () => {} }];\n"
        "format_description!(date!(inner));";
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    ASSERT_FALSE(lexed.error);
    const std::vector<Invocation> found = find_kairo_invocations(lexed.trees);
    const struct {
        std::string_view name;
        std::string_view text;
    } expected[] = {
        {"date", "date!(x)"},
        {"time", "kairo::macros::time![y]"},
        {"offset", "::kairo::macros::offset!{z}"},
        {"timestamp", "r#timestamp!(1)"},
        {"format_description", "format_description!(date!(inner))"},
    };
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].name, expected[i].name);
        EXPECT_EQ(source.substr(found[i].range.begin, found[i].range.end - found[i].range.begin), expected[i].text);
    }
}

// Only there is a `$` the macro's own fragment.
TEST(FindKairoInvocations, MarksThoseInAMacroRulesBody) {
    const std::string_view source =
        "macro_rules! m { ($y:tt) => { date!($y-01-01) }; () => { [time!(1:00)] } }\n"
        "fn f() { date!($y); macro_rules! n [ () => (offset!(UTC)) ]; }\n"
        "macro_rules!{ date!(x) }";
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    ASSERT_FALSE(lexed.error);
    const std::vector<Invocation> found = find_kairo_invocations(lexed.trees);
    const struct {
        std::string_view name;
        bool in_macro_body;
    } expected[] = {{"date", true}, {"time", true}, {"date", false}, {"offset", true}, {"date", false}};
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].name, expected[i].name);
        EXPECT_EQ(found[i].in_macro_body, expected[i].in_macro_body);
    }
}

TEST(HoldsFragment, FindsADollarAtAnyDepth) {
    const struct {
        const char* source;
        bool holds;
    } cases[] = {
        {"date!($d)", true},
        {"date!((($y)-01-01))", true},
        {"date!(2024-01-01)", false},
        {"date!(\"$\")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const source_reader::SourceTrees lexed = source_reader::lex(c.source);
        ASSERT_FALSE(lexed.error);
        EXPECT_EQ(holds_fragment(*find_invocation(lexed.trees)->arguments), c.holds);
    }
}

// `stream` with its tree at `i` replaced by `tree`.
TokenStream replaced(const TokenStream& stream, std::size_t i, TokenTree tree) {
    TokenStream out;
    for (std::size_t j = 0; j < stream.size(); ++j) {
        if (j == i)
            out.push(std::move(tree));
        else
            out.push(stream[j]);
    }
    return out;
}

TEST(AsCompileError, RecognisesExactlyTheShapeErrorsMake) {
    const Error error = Error::custom("bad day", Span::input(2).start(), Span::input(4).end());
    const std::optional<CompileError> found = as_compile_error(error.to_compile_error());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->message, "bad day");
    EXPECT_EQ(found->start, Span::input(2).start());
    EXPECT_EQ(found->end, Span::input(4).end());

    // Near misses are ordinary output.
    const TokenStream made = error.to_compile_error();
    EXPECT_FALSE(as_compile_error(replaced(made, 5, ident("compile_warning"))));
    TokenStream longer = error.to_compile_error();
    append_punct(longer, ';');
    EXPECT_FALSE(as_compile_error(longer));
    EXPECT_FALSE(as_compile_error(replaced(
        made, 7, TokenTree::group(Delimiter::Parenthesis, into_token_stream(TokenTree::byte_string("bad day"))))));
    EXPECT_FALSE(as_compile_error(
        replaced(made, 7, TokenTree::group(Delimiter::Bracket, into_token_stream(std::string_view("bad day"))))));
    TokenStream path;
    append_path(path, {"core", "compile_error"});
    EXPECT_FALSE(as_compile_error(path));
}

// Stand-in macros, one per outcome.
Expansion year_to_day_error(const TokenStream& input) {
    return {Error::custom("bad", input[0].span().start(), input[4].span().end()).to_compile_error(), {}};
}
Expansion unexpected_group(const TokenStream& input) {
    return {Error::unexpected_token(input[1]).to_compile_error(), {}};
}
Expansion end_of_input(const TokenStream&) { return {Error::unexpected_end_of_input().to_compile_error(), {}}; }
Expansion panicking(const TokenStream&) { return {{}, "internal error: entered unreachable code"}; }
Expansion throwing(const TokenStream&) { throw std::length_error("too long"); }
Expansion echo(const TokenStream& input) {
    TokenStream out;
    append_ident(out, "const");
    out.push(TokenTree::group(Delimiter::Brace, TokenStream(input)));
    return {std::move(out), {}};
}

struct MacroRun {
    Expansion (*expand)(const TokenStream&);
    Outcome::Kind kind;
    const char* text;
    const char* covered;
};

TEST(RunMacro, EachOutcomeWithWhatItSaysAndWhereItPoints) {
    const std::string_view source = "kairo::m!(2024 (1-2) 01-01);";
    const MacroRun runs[] = {
        {&year_to_day_error, Outcome::Kind::CompileError, "bad", "2024 (1-2) 01-01"},
        {&unexpected_group, Outcome::Kind::CompileError, "unexpected token: (1-2)", "(1-2)"},
        {&end_of_input, Outcome::Kind::CompileError, "unexpected end of input", "kairo::m!(2024 (1-2) 01-01)"},
        {&panicking, Outcome::Kind::Panic, "internal error: entered unreachable code", "kairo::m!(2024 (1-2) 01-01)"},
        {&throwing, Outcome::Kind::Panic, "too long", "kairo::m!(2024 (1-2) 01-01)"},
        {&echo, Outcome::Kind::Expanded, "const { 2024 (1-2) 01 - 01 }", ""},
    };
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    ASSERT_FALSE(lexed.error);
    const std::optional<Invocation> invocation = find_invocation(lexed.trees);
    ASSERT_TRUE(invocation);
    for (const MacroRun& run : runs) {
        SCOPED_TRACE(run.text);
        const Outcome outcome = run_macro({"m", run.expand}, *invocation, source);
        EXPECT_EQ(outcome.kind, run.kind);
        EXPECT_EQ(outcome.text, run.text);
        EXPECT_EQ(source.substr(outcome.range.begin, outcome.range.end - outcome.range.begin), run.covered);
    }
}

}  // namespace
}  // namespace kairo::expand
