/*
 * Builds a fixed set of macro invocations once and runs them for the benchmark programs along two
 * roads. Each token list becomes both a `TokenStream`, which goes straight to an entry in
 * `macros`, and a byte buffer, which goes through `kairo_run_macro`. Cases live in function-local
 * statics, built on first use and handed out as pointers that stay valid until the program ends.
 * `check` confirms that a case yields code on both roads, so that a benchmark does not time an
 * error path.
 */
#include "cases.h"

#include <memory>
#include <utility>

#include "kairo/entry/lib.h"
#include "kairo/entry/wire.h"

namespace kairo::bench {

namespace {

using format_description::public_::OwnedFormatItem;
using format_description::public_::OwnedFormatItemInner;

// Takes source text, so a string literal must arrive with its quotes, as `quoted` adds them.
InputToken lit(std::string text) { return {TokenTree::Kind::Literal, std::move(text)}; }
InputToken word(std::string text) { return {TokenTree::Kind::Ident, std::move(text)}; }
InputToken punct(char ch) { return {TokenTree::Kind::Punct, std::string(1, ch)}; }

// Every punct of the cases is followed by a literal or an identifier, so
// the compiler hands each over as alone.
TokenStream stream_of(const std::vector<InputToken>& tokens) {
    TokenStream stream;
    for (std::uint32_t i = 0; i < tokens.size(); ++i) {
        // A reference and not a copy, because the stream borrows the text from `tokens`. The index
        // `i` becomes the input span, so spans follow the token order.
        const InputToken& token = tokens[i];
        switch (token.kind) {
        case TokenTree::Kind::Ident: stream.push(TokenTree::input_ident(token.text, Span::input(i))); break;
        case TokenTree::Kind::Punct:
            stream.push(TokenTree::input_punct(token.text[0], Spacing::Alone, Span::input(i)));
            break;
        case TokenTree::Kind::Literal: stream.push(TokenTree::input_literal(token.text, Span::input(i))); break;
        case TokenTree::Kind::Group: break;  // no case passes a group
        }
    }
    return stream;
}

// Low byte first, whatever the host's byte order: 258 goes out as 2, 1, 0, 0.
void push_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts bytes and goes first, so the text needs no terminator.
void push_text(std::vector<std::uint8_t>& out, std::string_view text) {
    push_u32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The buffer bridge.rs builds for these tokens.
std::vector<std::uint8_t> wire_of(const std::vector<InputToken>& tokens) {
    std::vector<std::uint8_t> out;
    // The count leads the buffer. The `date_calendar` tokens 2024-02-29 take 33 bytes: 4 for the
    // count, 9 for `2024`, 3 for each dash and 7 for each two-digit literal.
    push_u32(out, static_cast<std::uint32_t>(tokens.size()));
    for (const InputToken& token : tokens) {
        switch (token.kind) {
        case TokenTree::Kind::Ident:
            out.push_back(KAIRO_WIRE_IDENT);
            push_text(out, token.text);
            break;
        case TokenTree::Kind::Punct:
            out.push_back(KAIRO_WIRE_PUNCT);
            out.push_back(static_cast<std::uint8_t>(token.text[0]));
            out.push_back(KAIRO_WIRE_SPACING_ALONE);
            break;
        case TokenTree::Kind::Literal:
            out.push_back(KAIRO_WIRE_LITERAL);
            push_text(out, token.text);
            break;
        case TokenTree::Kind::Group: break;
        }
    }
    return out;
}

// Escapes nothing, so the text must hold no quote or backslash that needs it.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A v1 description of exactly `bytes` bytes: whole date-time patterns, then
// literal padding.
std::string generated_description(std::size_t bytes) {
    constexpr std::string_view pattern = "[year]-[month]-[day]T[hour]:[minute]:[second] ";
    std::string text;
    text.reserve(bytes);
    while (text.size() + pattern.size() <= bytes) text += pattern;
    // The loop stops before passing `bytes`, so the difference cannot wrap. For 1024 bytes, 22
    // patterns of 46 bytes make 1012, and 12 `x` fill the rest.
    text.append(bytes - text.size(), 'x');
    return text;
}

std::vector<std::unique_ptr<Case>> build_cases() {
    std::vector<std::unique_ptr<Case>> cases;
    // A `bytes` of 0 marks a case that does not scale; callers test for it to leave out throughput
    // or to skip the large inputs.
    auto add = [&](std::string name, std::uint8_t id, std::vector<InputToken> tokens, std::size_t bytes = 0) {
        // `Case` can be neither copied nor moved, so the vector holds pointers and moves only
        // those when it grows.
        cases.push_back(std::make_unique<Case>(std::move(name), id, std::move(tokens), bytes));
    };
    add("date_calendar", KAIRO_WIRE_MACRO_DATE, {lit("2024"), punct('-'), lit("02"), punct('-'), lit("29")});
    // 2020 has an ISO week 53, so this is a valid date: Sunday, 3 January 2021.
    add("date_iso_week", KAIRO_WIRE_MACRO_DATE, {lit("2020"), punct('-'), word("W53"), punct('-'), lit("7")});
    add("time_12_hour", KAIRO_WIRE_MACRO_TIME, {lit("1"), punct(':'), lit("30"), punct(':'), lit("15.25"), word("pm")});
    add("datetime_offset", KAIRO_WIRE_MACRO_DATETIME,
        {lit("2024"), punct('-'), lit("01"), punct('-'), lit("15"), lit("13"), punct(':'), lit("45"), punct('-'),
         lit("5"), punct(':'), lit("30")});
    // The sign is a token of its own, as the compiler splits a negative number.
    add("timestamp_seconds", KAIRO_WIRE_MACRO_TIMESTAMP, {punct('-'), lit("1.25")});
    add("timestamp_datetime", KAIRO_WIRE_MACRO_TIMESTAMP,
        {lit("2024"), punct('-'), lit("01"), punct('-'), lit("15"), lit("13"), punct(':'), lit("45"), punct(':'),
         lit("30")});
    add("fd_hour_minute", KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, {lit(quoted("[hour]:[minute]"))});
    add("fd_rfc3339_v1", KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION,
        {lit(quoted("[year]-[month]-[day]T[hour]:[minute]:[second].[subsecond]"
                    "[offset_hour sign:mandatory]:[offset_minute]"))});
    add("fd_v3_optional_first", KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION,
        {word("version"), punct('='), lit("3"), punct(','),
         lit(quoted("[year]-[month]-[day][optional [T[hour]:[minute][optional [:[second]]]]]"
                    "[first [Z] [[offset_hour sign:mandatory]:[offset_minute]]]"))});
    // `bytes` leaves out the two quotes, so the 1 KiB case passes a literal of 1026 bytes.
    for (auto [name, bytes] :
         {std::pair{"fd_generated_1KiB", 1024}, {"fd_generated_64KiB", 64 * 1024}, {"fd_generated_1MiB", 1024 * 1024}})
        add(name, KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION, {lit(quoted(generated_description(bytes)))}, bytes);
    return cases;
}

}  // namespace

// Members initialize in declaration order, so `tokens` is ready before `stream` and `wire` read
// it. `this->` is needed there because the plain name means the parameter, which has already been
// moved from.
Case::Case(std::string name, std::uint8_t macro_id, std::vector<InputToken> tokens, std::size_t description_bytes)
    : name(std::move(name)),
      macro_id(macro_id),
      tokens(std::move(tokens)),
      description_bytes(description_bytes),
      stream(stream_of(this->tokens)),
      wire(wire_of(this->tokens)) {}

const std::vector<Case*>& expansion_cases() {
    static const std::vector<std::unique_ptr<Case>> owned = build_cases();
    // Must come after `owned`, whose pointers it copies; the cases themselves stay owned there.
    static const std::vector<Case*> cases = [] {
        std::vector<Case*> all;
        for (const auto& c : owned) all.push_back(c.get());
        return all;
    }();
    return cases;
}

const Case* find_case(std::string_view name) {
    for (const Case* c : expansion_cases())
        if (c->name == name) return c;
    return nullptr;
}

const std::vector<OptimizerCase>& optimizer_cases() {
    static const std::vector<OptimizerCase> cases = {
        {"optimizer_10k", 10'000}, {"optimizer_100k", 100'000}, {"optimizer_1M", 1'000'000}};
    return cases;
}

const OptimizerCase* find_optimizer_case(std::string_view name) {
    // Binds by reference, since the address returned must be that of the element in the static
    // vector and not of a loop copy.
    for (const OptimizerCase& c : optimizer_cases())
        if (c.name == name) return &c;
    return nullptr;
}

OwnedFormatItem compound_of_literals(std::size_t count) {
    std::vector<OwnedFormatItemInner> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.push_back(OwnedFormatItemInner::string_literal("ab"));
    return {OwnedFormatItemInner::compound(std::move(items)), FormatDescriptionVersion::v1()};
}

// `macro_id` must be a valid index into `macros`. The named result dies at the closing brace, so a
// timed call includes freeing the expansion.
void run_entry(const Case& c) { Expansion expansion = macros[c.macro_id].expand(c.stream); }

// The room that the bridge lends for the answer.
constexpr std::size_t room_bytes = 1024;

void run_c_abi(const Case& c) {
    // Stays in scope until after `kairo_release`, since the answer may lie in it.
    std::uint8_t room[room_bytes];
    kairo_output out;
    kairo_run_macro(c.macro_id, c.wire.data(), c.wire.size(), room, room_bytes, &out);
    kairo_release(&out);
}

std::string check(const Case& c) {
    const Expansion expansion = macros[c.macro_id].expand(c.stream);
    // Tested before the general error, so that a panic is reported with its message.
    if (!expansion && expansion.error().is_internal()) return "panics: " + expansion.error().message();
    if (!expansion) return "expands to a compile error";
    const TokenStream& tokens = *expansion;
    // A successful expansion can still carry a compile error, so only a leading `const` counts as
    // code. The emptiness test must precede the indexing.
    if (tokens.empty() || !tokens[0].is_ident() || tokens[0].text() != "const") return "expands to a compile error";
    std::uint8_t room[room_bytes];
    kairo_output out;
    kairo_run_macro(c.macro_id, c.wire.data(), c.wire.size(), room, room_bytes, &out);
    // Status, then the identifier `const`: op, span kind, length 5, text.
    const bool code = out.len > 11 && out.data[0] == KAIRO_WIRE_STATUS_TOKENS && out.data[1] == KAIRO_WIRE_OP_IDENT;
    // Comes after the bytes of `out.data` are read. The 12 bytes required fit one each for status,
    // op and span kind, four for the length and five for `const`; the text itself is not compared.
    kairo_release(&out);
    return code ? "" : "the C ABI does not expand it to code";
}

}  // namespace kairo::bench
