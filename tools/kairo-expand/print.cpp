#include "kairo-expand/source.h"

namespace kairo::expand {

std::string print(const TokenStream&) { return {}; }

}  // namespace kairo::expand
