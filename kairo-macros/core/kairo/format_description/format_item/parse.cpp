#include "kairo/format_description/format_item/parse.h"

#include <utility>

#include "kairo/format_description/format_item/from_ast.h"

namespace kairo::format_description::format_item {

Result<std::optional<Item>> Items::next() {
    Result<std::optional<ast::Item>> next = items_.next();
    if (!next) return std::move(next).error();
    if (!next->has_value()) return std::optional<Item>();
    Result<Item> item = from_ast(**next);
    if (!item) return std::move(item).error();
    return std::optional<Item>(std::move(item).value());
}

Items parse(ast::Items items) { return Items(std::move(items)); }

}  // namespace kairo::format_description::format_item
