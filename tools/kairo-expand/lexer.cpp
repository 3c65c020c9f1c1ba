/*
 * Hands back the trees and any lexing error together in one value.
 */
#include "kairo-expand/source.h"

namespace kairo::expand {

SourceTrees lex(std::string_view source) {
    SourceTrees out;
    if (!source.empty()) out.error = LexError{"the lexer is not written yet", {0, 0}};
    return out;
}

}  // namespace kairo::expand
