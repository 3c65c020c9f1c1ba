// Identifiers and error texts borrow static text, so that a text which dies
// before them must not reach them: each KAIRO_MISUSE_* case must fail to
// compile (the negative tests in CMakeLists.txt), and the file compiles
// without one, the sound calls in their place.
#include <string>

#include "kairo/base/error.h"
#include "kairo/base/to_tokens.h"
#include "kairo/base/token.h"

namespace kairo {

inline constexpr StaticText name = "year";

TokenStream calls(const std::string& local) {
    TokenStream stream;
#if defined(KAIRO_MISUSE_APPEND_IDENT)
    append_ident(stream, local);
#elif defined(KAIRO_MISUSE_APPEND_IDENT_C_STR)
    append_ident(stream, local.c_str());
#elif defined(KAIRO_MISUSE_ERROR_CUSTOM)
    stream.extend(Error::custom(local).to_compile_error());
#elif defined(KAIRO_MISUSE_COMPONENT_NAME)
    stream.extend(Error::invalid_component(local.c_str(), local).to_compile_error());
#elif defined(KAIRO_MISUSE_MUTABLE_ARRAY)
    char copy[8] = "copy";
    append_ident(stream, copy);
#else
    append_ident(stream, "unsafe");
    stream.extend(Error::custom("a message").to_compile_error());
    stream.extend(Error::invalid_component(name, local).to_compile_error());
#endif
    return stream;
}

}  // namespace kairo
