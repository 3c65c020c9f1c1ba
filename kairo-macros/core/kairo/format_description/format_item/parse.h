// The typed format items of a description, one top-level item per request.
#pragma once

#include <optional>

#include "kairo/format_description/ast.h"
#include "kairo/format_description/format_item/item.h"
#include "kairo/result.h"

namespace kairo::format_description::format_item {

class Items {
public:
    explicit Items(ast::Items items) : items_(std::move(items)) {}

    // The next top-level item converted, the first error of the syntax tree
    // or of the conversion, or the end (no value). The caller stops at the
    // first error.
    Result<std::optional<Item>> next();

private:
    ast::Items items_;
};

Items parse(ast::Items items);

}  // namespace kairo::format_description::format_item
