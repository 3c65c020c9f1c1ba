#include "kairo/format_description/parse.h"

#include <utility>
#include <vector>

#include "kairo/format_description/ast.h"
#include "kairo/format_description/format_item/from_ast.h"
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
    ast::Items items = ast::parse(version, lexer::lex(version, bytes, literal_span));
    std::vector<public_::OwnedFormatItemInner> converted;
    converted.reserve(expected_items(bytes));
    while (!items.at_end()) {
        Result<ast::Item> parsed = items.next();
        if (!parsed) return std::move(parsed).error();
        Result<format_item::Item> item = format_item::from_ast(*parsed);
        if (!item) return std::move(item).error();
        if (Result<Unit> appended = format_item::append_public(version, *item, converted); !appended)
            return std::move(appended).error();
    }
    // The optimizer leaves no compound of a single item, so what it returns
    // is the description as it is written out.
    public_::OwnedFormatItem description{public_::OwnedFormatItemInner::compound(std::move(converted)), version};
    public_::optimize(description.inner);
    return description;
}

}  // namespace kairo::format_description
