// The printer: the spacing of generated code, invisible groups, and the
// escaping of strings and byte strings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "kairo-expand/print.h"
#include "kairo/base/error.h"
#include "kairo/base/to_tokens.h"
#include "source-reader/source.h"
#include "support.h"

namespace kairo {
namespace {

using namespace std::string_literals;

// Library-built trees with the shape of `source`: every punct keeps the
// spacing it was written with, and literals print as written.
TokenStream built(const std::vector<source_reader::SourceTree>& trees) {
    // Copies kinds, text, spacing and nesting but no source ranges, so the printer cannot fall
    // back on the whitespace of the source and has to choose its own. Groups recurse, one call per
    // nesting level.
    TokenStream out;
    for (const source_reader::SourceTree& tree : trees) {
        switch (tree.kind) {
        case TokenTree::Kind::Ident: out.push(TokenTree::input_ident(tree.text, Span::mixed_site())); break;
        case TokenTree::Kind::Punct: out.push(TokenTree::punct(tree.ch, tree.spacing)); break;
        case TokenTree::Kind::Literal: out.push(TokenTree::input_literal(tree.text, Span::call_site())); break;
        case TokenTree::Kind::Group: out.push(TokenTree::group(tree.delimiter, built(tree.children))); break;
        }
    }
    return out;
}

// A row must already have the printer's own spacing: it is lexed, rebuilt without its whitespace
// and printed, and has to come back unchanged. The rows fix when a brace group is padded (`{ x }`
// but `{}`), when `!`, `&` and `::` cling to their neighbours, and when brackets follow without a
// space (`a[0][1]`).
TEST(Print, GeneratedCodePrintsInItsCanonicalSpacing) {
    const char* canonical[] = {
        "const { unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 60,) } }",
        ("const { use ::kairo::format_description::{*, modifier::*}; &[BorrowedFormatItem::Component { 0: "
         "Component::Hour24(Hour24::default()) }, BorrowedFormatItem::StringLiteral(\":\"),] as "
         "StaticFormatDescription }"),
        "{ unsafe { ::core::num::NonZero::<u16>::new_unchecked(7) } }",
        "::core::compile_error!(\"unexpected end of input\")",
        "x.into_opaque()",
        "{ Ignore::count({ unsafe { ::core::num::NonZero::<u16>::new_unchecked(3) } }) }",
        "FormatDescriptionV3Inner::BorrowedCompound(const { &[] })",
        ("FormatDescriptionV3Inner::BorrowedOptional { format: false, item: "
         "&FormatDescriptionV3Inner::BorrowedLiteral(\"x\") }"),
        "{ Day::default().with_padding(Padding::Space) }",
        "BorrowedFormatItem::Compound { 0: &[] }",
        "const { use ::kairo::format_description::__private::*; x }",
        "f()() a[0][1] m![x] m!{} v.0",
        "x += 1; a == b; a => b; -> T",
        "#[attr] &mut x 'a",
    };
    for (const char* source : canonical) {
        SCOPED_TRACE(source);
        const source_reader::SourceTrees lexed = source_reader::lex(source);
        ASSERT_FALSE(lexed.error);
        EXPECT_EQ(expand::print(built(lexed.trees)), source);
    }
}

// Here the trees come from the emitters and not from lexed text, so the puncts have whatever
// spacing the emitters give them, and the printed form depends on it.
TEST(Print, EmittersOutputPrintsAsTheCompilerWouldRead) {
    EXPECT_EQ(test::print(into_token_stream(NonZeroU16{7})),
              "{ unsafe { ::core::num::NonZero::<u16>::new_unchecked(7) } }");
    EXPECT_EQ(test::print(Error::unexpected_end_of_input().to_compile_error()),
              "::core::compile_error!(\"unexpected end of input\")");
    EXPECT_EQ(test::print(into_token_stream(std::int32_t{-2})), "-2");
    // The helper appends to an existing stream and adds the leading `::`, the colons between the
    // names, the parentheses and the `unsafe` block. The trailing comma in the output is not its
    // own: it comes from the argument stream.
    TokenStream call;
    append_unchecked_call(call, {"kairo", "Date", "__from_ordinal_date_unchecked"},
                          TokenStream{TokenTree::integer(2024), TokenTree::punct(',', Spacing::Alone)});
    EXPECT_EQ(test::print(call), "unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024,) }");
}

// The elements of an initializer list are const, so the stream has to copy the trees; a stream
// moved into one of them is moved only as far as the list.
TokenStream stream_of(std::initializer_list<TokenTree> trees) { return TokenStream(trees); }

TEST(Print, InvisibleGroupsPrintAsTheirContent) {
    // Component::Hour24(<invisible: Hour24::default()>)
    TokenStream modifier;
    append_ident(modifier, "Hour24");
    append_colons(modifier);
    append_ident(modifier, "default");
    modifier.push(TokenTree::group(Delimiter::Parenthesis, {}));
    TokenStream component;
    append_ident(component, "Component");
    append_colons(component);
    append_ident(component, "Hour24");
    component.push(
        TokenTree::group(Delimiter::Parenthesis, stream_of({TokenTree::group(Delimiter::None, std::move(modifier))})));
    EXPECT_EQ(test::print(component), "Component::Hour24(Hour24::default())");

    // Spacing runs across the edges of invisible groups, at any depth.
    const TokenStream nested = stream_of({
        ident("a"),
        TokenTree::group(Delimiter::None, stream_of({TokenTree::punct(':', Spacing::Joint)})),
        TokenTree::group(
            Delimiter::None,
            stream_of(
                {TokenTree::group(Delimiter::None, stream_of({TokenTree::punct(':', Spacing::Alone)})), ident("b")})),
    });
    // The joint colon ends one invisible group and its partner sits two levels down in the next.
    // The printer has to treat them as neighbours, or the `::` would come out with a gap.
    EXPECT_EQ(test::print(nested), "a::b");

    // An empty invisible group leaves a brace group empty.
    EXPECT_EQ(test::print(
                  stream_of({TokenTree::group(Delimiter::Brace, stream_of({TokenTree::group(Delimiter::None, {})}))})),
              "{}");
    EXPECT_EQ(test::print(stream_of({TokenTree::group(Delimiter::None, {})})), "");
}

TEST(Print, InputTokensPrintAsWritten) {
    // The raw string, the character literal and the raw identifier must keep their spelling:
    // written anew from its value, `r#"a"#` would come out as `"a"`.
    const test::Lexed lexed = test::lex_input("r#\"a\"# (1-2) 'x' r#type");
    EXPECT_EQ(test::print(lexed.tokens()), "r#\"a\"# (1-2) 'x' r#type");
}

TEST(Print, StringsPrintAsEscapedLiterals) {
    const struct {
        std::string value;
        const char* printed;
    } cases[] = {
        {"plain ascii", R"("plain ascii")"},
        {"quote \" backslash \\ apostrophe '", R"("quote \" backslash \\ apostrophe '")"},
        {"\n\r\t", R"("\n\r\t")"},
        {"nul \0 bell \x07 del \x7F"s, R"("nul \0 bell \u{7} del \u{7f}")"},
        {"\xC2\x85 next line", R"("\u{85} next line")"},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", "\"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\""},
        // What char::escape_debug escapes: invisible, private-use and
        // unassigned characters, and combining marks wherever they stand.
        {"\xE2\x80\x8B \xC2\xAD \xEF\xBB\xBF \xEE\x80\x80 \xE2\x80\xA8 \xC2\xA0 \xCD\xB8 \xF3\xB0\x80\x80",
         R"("\u{200b} \u{ad} \u{feff} \u{e000} \u{2028} \u{a0} \u{378} \u{f0000}")"},
        {"e\xCC\x81 \xCC\x81", R"("e\u{301} \u{301}")"},
        // Not UTF-8: each stray byte becomes U+FFFD.
        {"a\xFF"
         "b\xF0\x9F",
         "\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(test::print(stream_of({TokenTree::string(c.value)})), c.printed);
    }
}

// Each byte is judged alone, since a byte string has no characters: C3 A9, which a string prints
// as one letter, becomes `\xc3\xa9`. `~` (0x7E) still prints as it is and 0x7F is escaped, with
// two lower-case hex digits.
TEST(Print, ByteStringsPrintPrintableAsciiAndEscapeTheRest) {
    const struct {
        std::string value;
        const char* printed;
    } cases[] = {
        {"abc ~", R"(b"abc ~")"},       {"\" \\ '", R"(b"\" \\ '")"},
        {"\n\r\t", R"(b"\n\r\t")"},     {"\0\x1F\x7F\x80\xFF"s, R"(b"\0\x1f\x7f\x80\xff")"},
        {"\xC3\xA9", R"(b"\xc3\xa9")"}, {"", R"(b"")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(test::print(stream_of({TokenTree::byte_string(c.value)})), c.printed);
    }
}

TEST(Print, PrintedLiteralsLexBackToTheirValue) {
    // The explicit lengths 8 and 3 keep the NUL bytes, where a plain C string would stop.
    const std::string printed = test::print(stream_of({TokenTree::string(std::string("a\"\\\n\0\x01\xC3\xA9", 8)),
                                                       TokenTree::byte_string(std::string("\0\xFF\"", 3))}));
    const source_reader::SourceTrees lexed = source_reader::lex(printed);
    EXPECT_FALSE(lexed.error) << printed;
    // One tree per literal: a quote left unescaped would end its literal early and upset the count
    // or the lexing.
    EXPECT_EQ(lexed.trees.size(), 2u);
}

}  // namespace
}  // namespace kairo
