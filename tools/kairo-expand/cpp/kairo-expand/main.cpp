#include "kairo-expand/cli.h"

#ifdef _WIN32

#include <cwchar>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// An argument as the command reads it, UTF-8, from the UTF-16 that Windows
// keeps it in (a narrow `main` would get it in the process's code page).
std::string utf8_of(const wchar_t* argument) {
    const int length = static_cast<int>(std::wcslen(argument));
    const int size = WideCharToMultiByte(CP_UTF8, 0, argument, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argument, length, text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(utf8_of(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return kairo_expand_main(argc, pointers.data());
}

#else

int main(int argc, char** argv) { return kairo_expand_main(argc, argv); }

#endif
