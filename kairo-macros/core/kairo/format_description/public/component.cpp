#include "kairo/format_description/public/component.h"

#include <cstddef>
#include <span>
#include <utility>

#include "kairo/base/to_tokens.h"

namespace kairo::format_description::public_ {

namespace {

// `Name::function(arguments)`
TokenStream call(StaticText name, StaticText function, TokenStream arguments) {
    TokenStream tokens;
    append_ident(tokens, name);
    append_colons(tokens);
    append_ident(tokens, function);
    tokens.push(TokenTree::group(Delimiter::Parenthesis, std::move(arguments)));
    return tokens;
}

// `Enumeration::Member`, or `true` or `false` for a flag.
TokenStream spelled(const vocabulary::Values& values, std::uint16_t value) {
    TokenStream tokens;
    if (values.enumeration.view().empty()) {
        kairo::append_to(tokens, vocabulary::flag_of(value));
        return tokens;
    }
    append_ident(tokens, values.enumeration);
    append_colons(tokens);
    append_ident(tokens, values.keywords[value].member);
    return tokens;
}

// `{ Ignore::count(n) }`: a record whose one setting is a count is built by it.
TokenTree counted_record(const Component& component, const vocabulary::Setting& setting) {
    TokenStream count;
    count.push(into_token_tree(NonZeroU16{component.values[0]}));
    return TokenTree::group(Delimiter::Brace, call(component.variant->name, setting.builder, std::move(count)));
}

// `Name::default()` in an invisible group when every setting holds its
// default, otherwise `{ Name::default().with_x(..) }` with a builder for each
// setting that differs, in the record's order.
TokenTree record_tree(const Component& component) {
    const std::span<const vocabulary::Setting* const> settings = vocabulary::settings_of(*component.variant);
    if (settings.front()->values->is_count()) return counted_record(component, *settings.front());
    TokenStream record = call(component.variant->name, "default", {});
    bool built = false;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const vocabulary::Values& values = *settings[i]->values;
        if (component.values[i] == values.default_value()) continue;
        append_punct(record, '.');
        append_ident(record, settings[i]->builder);
        record.push(TokenTree::group(Delimiter::Parenthesis, spelled(values, component.values[i])));
        built = true;
    }
    return TokenTree::group(built ? Delimiter::Brace : Delimiter::None, std::move(record));
}

}  // namespace

void append_to(TokenStream& stream, const Component& component) { append_to(stream, component, "Component"); }

void append_to(TokenStream& stream, const Component& component, StaticText enum_name) {
    TokenStream modifier;
    modifier.push(record_tree(component));
    append_ident(stream, enum_name);
    append_colons(stream);
    append_ident(stream, component.variant->name);
    stream.push(TokenTree::group(Delimiter::Parenthesis, std::move(modifier)));
}

}  // namespace kairo::format_description::public_
