/*
 * Works out the `cfg` set of a build on this machine by running rustc through a shell and parsing
 * what it prints. `host_cfg` builds the command, `output_of` runs it and hands back text only on
 * exit status 0, and `CfgSet` reads the lines. When a step fails, the same line reader gets a text
 * that the preprocessor assembled, so the caller receives a set either way.
 */
#include "kairo-expand/host_cfg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#define KAIRO_POPEN _popen
#define KAIRO_PCLOSE _pclose
#define KAIRO_NO_ERRORS " 2>NUL"
#else
#define KAIRO_POPEN popen
#define KAIRO_PCLOSE pclose
#define KAIRO_NO_ERRORS " 2>/dev/null"
#endif

namespace kairo::expand {

namespace {

// The standard output of `command`, when it ran and exited with 0.
std::optional<std::string> output_of(const std::string& command) {
    std::FILE* pipe = KAIRO_POPEN(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // A program that does not exist seldom makes popen itself fail, since the shell still starts;
    // the exit status tells. Text read before a failed exit is dropped.
    if (KAIRO_PCLOSE(pipe) != 0) return std::nullopt;
    return out;
}

// The set of the platform this program was built for, as rustc prints it
// for the same target's dev profile; only what the compiler's own macros
// tell apart.
constexpr std::string_view built_in_lines =
    "debug_assertions\n"
    "panic=\"unwind\"\n"
#if defined(_WIN32)
    "windows\ntarget_family=\"windows\"\ntarget_os=\"windows\"\ntarget_vendor=\"pc\"\n"
#if defined(_MSC_VER)
    "target_env=\"msvc\"\n"
#else
    "target_env=\"gnu\"\n"
#endif
#elif defined(__APPLE__)
    "unix\ntarget_family=\"unix\"\ntarget_os=\"macos\"\ntarget_vendor=\"apple\"\ntarget_env=\"\"\n"
#elif defined(__linux__)
    "unix\ntarget_family=\"unix\"\ntarget_os=\"linux\"\ntarget_vendor=\"unknown\"\ntarget_env=\"gnu\"\n"
#elif defined(__FreeBSD__)
    "unix\ntarget_family=\"unix\"\ntarget_os=\"freebsd\"\ntarget_vendor=\"unknown\"\ntarget_env=\"\"\n"
#endif
#if defined(__x86_64__) || defined(_M_X64)
    "target_arch=\"x86_64\"\n"
#elif defined(__aarch64__) || defined(_M_ARM64)
    "target_arch=\"aarch64\"\n"
#elif defined(__i386__) || defined(_M_IX86)
    "target_arch=\"x86\"\n"
#endif
#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
    "target_pointer_width=\"64\"\n"
#else
    "target_pointer_width=\"32\"\n"
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    "target_endian=\"big\"\n";
#else
    "target_endian=\"little\"\n";
#endif

}  // namespace

CfgSet host_cfg() {
    const char* rustc = std::getenv("RUSTC");
    const std::string program = rustc != nullptr && *rustc != '\0' ? rustc : "rustc";
    // The quotes keep a path with spaces one word for the shell.
    const std::string command = '"' + program + "\" --print cfg" KAIRO_NO_ERRORS;
    CfgSet printed;
    if (const std::optional<std::string> out = output_of(command); out && !out->empty() && printed.add_lines(*out))
        return printed;
    // Starts from a fresh set, so that nothing `add_lines` may have put into `printed` before
    // refusing the text mixes with the built-in lines.
    CfgSet built_in;
    built_in.add_lines(built_in_lines);
    return built_in;
}

}  // namespace kairo::expand
