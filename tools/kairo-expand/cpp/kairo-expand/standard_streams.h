// The standard streams as rustc has them on every platform: bytes in and
// out, and UTF-8 text shown as such in a Windows console.
#pragma once

namespace kairo::expand {

using Command = int (*)(int argc, char** argv);

// Runs `command` with those streams and returns its exit status. On POSIX
// the streams are bytes already.
int run_with_byte_streams(Command command, int argc, char** argv);

}  // namespace kairo::expand
