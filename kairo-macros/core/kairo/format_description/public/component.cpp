#include "kairo/format_description/public/component.h"

#include <utility>

#include "kairo/to_tokens.h"

namespace kairo::format_description::public_ {

void append_to(TokenStream& stream, const Component& component) {
    std::visit(
        [&stream](const auto& record) {
            TokenStream modifier;
            modifier.push(into_token_tree(record));
            append_ident(stream, "Component");
            append_colons(stream);
            append_ident(stream, record.name);
            stream.push(TokenTree::group(Delimiter::Parenthesis, std::move(modifier)));
        },
        component.record);
}

}  // namespace kairo::format_description::public_
