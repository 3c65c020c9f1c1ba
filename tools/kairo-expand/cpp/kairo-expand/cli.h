// The whole command, for the two programs that run it: the C++ one CMake
// builds, and the Rust one that `cargo install` builds.
#pragma once

// Runs kairo-expand with the program's arguments and returns its exit status.
extern "C" int kairo_expand_main(int argc, char** argv);
