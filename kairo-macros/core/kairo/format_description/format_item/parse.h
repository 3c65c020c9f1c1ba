// The typed format items of a description, one top-level item per request.
#pragma once

#include <utility>

#include "kairo/base/result.h"
#include "kairo/format_description/ast.h"
#include "kairo/format_description/format_item/item.h"

namespace kairo::format_description::format_item {

class Items {
public:
    explicit Items(ast::Items items) : items_(std::move(items)) {}

    // Whether the syntax tree is over or has failed; the caller stops at
    // the first error.
    bool at_end() { return items_.at_end(); }
    // The next top-level item converted, or the first error of the syntax
    // tree or of the conversion. Only where `at_end` said no.
    Result<Item> next();

private:
    ast::Items items_;
};

Items parse(ast::Items items);

}  // namespace kairo::format_description::format_item
