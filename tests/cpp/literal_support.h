// Runs a literal macro on source text, as the compiler hands it over, and
// reads back what came out: the printed expansion, or the compile error's
// message and the source text its range covers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kairo-expand/print.h"
#include "kairo-notes/outcome.h"
#include "kairo/base/result.h"
#include "kairo/base/token.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"
#include "support.h"

namespace kairo::test {

// One invocation `name!(input)`, lexed; the tokens borrow from it, so it
// stays where it was made.
class Invocation {
public:
    Invocation(std::string_view name, std::string_view input)
        : name_(name),
          source_(std::string(name) + "!(" + std::string(input) + ")"),
          trees_(source_reader::lex(source_)) {
        EXPECT_FALSE(trees_.error) << source_ << ": " << trees_.error->message;
        const auto& group = trees_.trees.at(2);
        input_ = std::make_unique<source_reader::Input>(
            group.children, source_reader::Range{0, static_cast<std::uint32_t>(source_.size())});
    }
    Invocation(const Invocation&) = delete;
    Invocation& operator=(const Invocation&) = delete;

    const TokenStream& tokens() const noexcept { return input_->tokens(); }

    // The text from the start of `start` to the end of `end`; either site
    // covers the whole invocation.
    std::string covered(Span start, Span end) const {
        const source_reader::Range from = input_->range(start);
        const source_reader::Range to = input_->range(end);
        return source_.substr(from.begin, to.end - from.begin);
    }

    struct Outcome {
        std::string printed;  // the expansion, when it succeeded
        std::string message;  // else the compile error's message
        std::string covered;  // and the text it underlines
    };

    Outcome expand() const {
        const Expansion expansion = find_macro(name_)->expand(tokens());
        if (expansion) return {expand::print(*expansion), {}, {}};
        const Error& error = expansion.error();
        EXPECT_FALSE(error.is_internal()) << error.message();
        return {{}, error.message(), covered(error.span_start(), error.span_end())};
    }

private:
    std::string name_;
    std::string source_;
    source_reader::SourceTrees trees_;
    std::unique_ptr<source_reader::Input> input_;
};

// Parses `input` with `parse`: it must give `expected` and use up the input.
template <class Value>
void expect_parsed(Result<Value> (*parse)(Cursor&), std::string_view input, const Value& expected) {
    SCOPED_TRACE(input);
    const test::Lexed lexed = test::lex_input(input);
    Cursor cursor(lexed.tokens());
    const Result<Value> value = parse(cursor);
    ASSERT_TRUE(value) << value.error().message();
    EXPECT_EQ(*value, expected);
    EXPECT_TRUE(cursor.at_end());
}

// Parses `input` with `parse`: it must succeed and leave `left` next.
template <class Value>
void expect_left(Result<Value> (*parse)(Cursor&), std::string_view input, std::string_view left) {
    SCOPED_TRACE(input);
    const test::Lexed lexed = test::lex_input(input);
    Cursor cursor(lexed.tokens());
    const Result<Value> value = parse(cursor);
    ASSERT_TRUE(value) << value.error().message();
    ASSERT_NE(cursor.peek(), nullptr);
    EXPECT_EQ(cursor.peek()->to_string(), left);
}

// An accepted input and the printed expansion.
struct Accepted {
    const char* input;
    const char* printed;
};

// A rejected input, its message and the text the error underlines.
struct Rejected {
    const char* input;
    const char* message;
    const char* covered;
};

inline void expect_accepted(std::string_view macro, const Accepted& c) {
    SCOPED_TRACE(c.input);
    const Invocation::Outcome outcome = Invocation(macro, c.input).expand();
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.printed, c.printed);
}

inline void expect_rejected(std::string_view macro, const Rejected& c) {
    SCOPED_TRACE(c.input);
    const Invocation::Outcome outcome = Invocation(macro, c.input).expand();
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.covered, c.covered);
}

}  // namespace kairo::test
