#include "kairo-expand/source.h"

namespace kairo::expand {

Input::Input(const std::vector<SourceTree>&, Range invocation) : invocation_(invocation) {}

Range Input::range(Span) const { return invocation_; }

std::string group_text(const SourceTree&) { return {}; }

}  // namespace kairo::expand
