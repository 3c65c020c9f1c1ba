/*
 * Forwards the command line to `kairo_expand_main` and exits with its result.
 */
#include "kairo-expand/cli.h"

int main(int argc, char** argv) { return kairo_expand_main(argc, argv); }
