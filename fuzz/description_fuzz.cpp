// Arbitrary bytes as a decoded description, built and emitted under each
// version. Every error is reported at the literal or at the call site.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "kairo-notes/outcome.h"

namespace {

using namespace kairo;

// The span the driver passes for the literal, the one input token here.
constexpr Span literal_span = Span::input(0);

void check_reported_at_literal_or_call_site(const Expansion& expansion) {
    const Error& error = expansion.error();
    const bool at_literal = error.span_start() == literal_span && error.span_end() == literal_span;
    const bool at_call_site = error.span_start() == Span::call_site() && error.span_end() == Span::call_site();
    if (!at_literal && !at_call_site) fuzz::violated("a description error is reported elsewhere", error.message());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (FormatDescriptionVersion version :
         {FormatDescriptionVersion::v1(), FormatDescriptionVersion::v2(), FormatDescriptionVersion::v3()}) {
        const Expansion expansion = fuzz::expand_description(version, bytes, literal_span);
        if (fuzz::check_expansion(expansion, 1) == fuzz::Shape::CompileError)
            check_reported_at_literal_or_call_site(expansion);
    }
    return 0;
}
