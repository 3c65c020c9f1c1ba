// The floor macro's table for bench/compile-cost: reads macro invocations,
// one per line (`date!(2020-01-01)`), runs each through its entry point, and
// prints each expansion as one entry of floor-macro's table, tree for tree
// as the bridge would build it: invisible groups, spacing and all.
//
//   floor_table < invocations > table entries
//
// Exits 1 when an invocation does not expand to code, or when the output
// has a span the floor does not reproduce (identifiers at the mixed site,
// everything else at the call site).
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "kairo-notes/invocation.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

namespace {

using namespace kairo;

std::string_view delimiter_name(Delimiter delimiter) {
    switch (delimiter) {
    case Delimiter::Parenthesis: return "Parenthesis";
    case Delimiter::Brace: return "Brace";
    case Delimiter::Bracket: return "Bracket";
    case Delimiter::None: return "Delimiter::None";
    }
    return "";
}

// A Rust literal body: printable ASCII as it is, everything else escaped.
std::string escaped(std::string_view bytes, bool byte_string) {
    std::string out;
    for (unsigned char c : bytes) {
        char buffer[16];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else if (byte_string) {
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);  // UTF-8 continues as written
        }
    }
    return out;
}

bool append_ops(std::string& out, const TokenStream& stream) {
    for (const TokenTree& tree : stream) {
        const bool mixed = tree.span() == Span::mixed_site();
        if (tree.is_ident() ? !mixed : tree.span() != Span::call_site()) return false;
        switch (tree.kind()) {
        case TokenTree::Kind::Group:
            out += "Open(" + std::string(delimiter_name(tree.delimiter())) + "), ";
            if (!append_ops(out, tree.stream())) return false;
            out += "Close, ";
            break;
        case TokenTree::Kind::Ident: out += "Ident(\"" + std::string(tree.text()) + "\"), "; break;
        case TokenTree::Kind::Punct:
            out += "Punct('" + std::string(1, tree.as_char()) + "', " +
                   (tree.spacing() == Spacing::Joint ? "Joint" : "Alone") + "), ";
            break;
        case TokenTree::Kind::Literal:
            switch (tree.literal_kind()) {
            case LiteralKind::Integer: out += "Integer(" + std::to_string(tree.integer()) + "), "; break;
            case LiteralKind::String: out += "Str(\"" + escaped(tree.value(), false) + "\"), "; break;
            case LiteralKind::ByteString: out += "ByteStr(b\"" + escaped(tree.value(), true) + "\"), "; break;
            case LiteralKind::Source: return false;
            }
            break;
        }
    }
    return true;
}

std::optional<std::string> table_entry(std::string_view source) {
    const source_reader::SourceTrees lexed = source_reader::lex(source);
    if (lexed.error) return std::nullopt;
    const std::optional<notes::Invocation> invocation = notes::find_invocation(lexed.trees);
    if (!invocation) return std::nullopt;
    const MacroEntry* entry = find_macro(invocation->name);
    if (entry == nullptr) return std::nullopt;
    const source_reader::Input input(invocation->arguments->children, invocation->range);
    const Expansion expansion = entry->expand(input.tokens());
    if (!expansion || expansion->empty() || (*expansion)[0].text() != "const") return std::nullopt;
    std::string out = "&[";
    if (!append_ops(out, *expansion)) return std::nullopt;
    return out + "]";
}

}  // namespace

int main() {
    for (std::string line; std::getline(std::cin, line);) {
        const std::optional<std::string> entry = table_entry(line);
        if (!entry) {
            std::cerr << "floor_table: no table entry for " << line << "\n";
            return 1;
        }
        std::cout << *entry << ",\n";
    }
    return 0;
}
