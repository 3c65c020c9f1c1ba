#include "kairo/format_description/parse.h"

#include <utility>
#include <vector>

#include "kairo/format_description/ast.h"
#include "kairo/format_description/format_item/parse.h"
#include "kairo/format_description/format_item/to_public.h"
#include "kairo/format_description/lexer.h"
#include "kairo/format_description/public/optimizing.h"

namespace kairo::format_description {

namespace {

// Room for the items of a description whose components lie between literal
// texts: one component per opening bracket, and a literal before each and
// after the last, so that the list is not moved as it grows.
std::size_t expected_items(std::string_view bytes) noexcept {
    std::size_t brackets = 0;
    for (const char byte : bytes) brackets += byte == '[';
    return 2 * brackets + 1;
}

}  // namespace

kairo::Result<public_::OwnedFormatItem> parse_with_version(FormatDescriptionVersion version, std::string_view bytes,
                                                           kairo::Span literal_span) {
    using Owned = public_::OwnedFormatItemInner;
    format_item::Items items = format_item::parse(ast::parse(version, lexer::lex(version, bytes, literal_span)));
    std::vector<Owned> converted_items;
    converted_items.reserve(expected_items(bytes));
    while (!items.at_end()) {
        Result<format_item::Item> item = items.next();
        if (!item) return std::move(item).error();
        if (Result<Unit> appended = format_item::append_public(version, *item, converted_items); !appended)
            return std::move(appended).error();
    }
    // The optimizer leaves no compound of a single item, so what it returns
    // is the description as it is written out.
    public_::OwnedFormatItem description{Owned::compound(std::move(converted_items)), version};
    public_::optimize(description);
    return description;
}

}  // namespace kairo::format_description
