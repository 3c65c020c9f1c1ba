// File names as the command holds them: UTF-8 text on every platform, as a
// Rust program's are. std::filesystem reads and writes a narrow string in
// the process's code page on Windows (with MSVC's library; MinGW's opens a
// narrow name in it), where a name outside that page is lost or refused;
// UTF-8 strings go through it exactly.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kairo::expand {

inline std::filesystem::path path_named(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string name_of(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace kairo::expand
