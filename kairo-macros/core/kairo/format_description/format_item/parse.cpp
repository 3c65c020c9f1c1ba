/*
 * Converts each top-level item as soon as it is pulled, so its conversion error is returned before
 * the next item is requested.
 */
#include "kairo/format_description/format_item/parse.h"

#include <utility>

#include "kairo/format_description/format_item/from_ast.h"

namespace kairo::format_description::format_item {

Result<Item> Items::next() {
    Result<ast::Item> next = items_.next();
    if (!next) return std::move(next).error();
    return from_ast(*next);
}

Items parse(ast::Items items) { return Items(std::move(items)); }

}  // namespace kairo::format_description::format_item
