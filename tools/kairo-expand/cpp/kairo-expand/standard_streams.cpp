#include "kairo-expand/standard_streams.h"

#ifdef _WIN32

#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace kairo::expand {

namespace {

// A console takes the bytes written to it as text in its code page, which
// is not UTF-8 unless the user made it so. This writes to one as UTF-16
// instead, as Rust's standard streams do. It holds what was written until
// the stream flushes (std::cerr does after every write); the command
// writes whole characters at a time, so that a flush splits none.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) noexcept : console_(console) {}

private:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        pending_.append(text, static_cast<std::size_t>(size));
        return size;
    }
    int sync() override {
        if (pending_.empty()) return 0;
        const int size = static_cast<int>(pending_.size());
        std::wstring text(static_cast<std::size_t>(size), L'\0');
        text.resize(
            static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, pending_.data(), size, text.data(), size)));
        pending_.clear();
        DWORD written = 0;
        return WriteConsoleW(console_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ? 0 : -1;
    }

    HANDLE console_;
    std::string pending_;
};

std::optional<ConsoleBuffer> console_buffer(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return std::nullopt;
    return ConsoleBuffer(handle);
}

// Puts `buffer` under `stream` while it lives, if there is one.
class Redirect {
public:
    Redirect(std::ostream& stream, std::optional<ConsoleBuffer>& buffer)
        : stream_(stream), saved_(buffer ? stream.rdbuf(&*buffer) : nullptr) {}
    ~Redirect() {
        stream_.flush();
        if (saved_ != nullptr) stream_.rdbuf(saved_);
    }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    std::ostream& stream_;
    std::streambuf* saved_;
};

}  // namespace

// A file or a pipe gets the bytes themselves, as rustc writes them: LF
// goes out as LF, not CR LF, and a Ctrl-Z in standard input is a character
// like another, not its end.
int run_with_byte_streams(Command command, int argc, char** argv) {
    for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
    std::optional<ConsoleBuffer> out_console = console_buffer(STD_OUTPUT_HANDLE);
    std::optional<ConsoleBuffer> err_console = console_buffer(STD_ERROR_HANDLE);
    const Redirect out(std::cout, out_console);
    const Redirect err(std::cerr, err_console);
    return command(argc, argv);
}

}  // namespace kairo::expand

#else

namespace kairo::expand {

int run_with_byte_streams(Command command, int argc, char** argv) { return command(argc, argv); }

}  // namespace kairo::expand

#endif
