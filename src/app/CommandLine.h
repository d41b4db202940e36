#pragma once
#include "app/Options.h"

// Reads the command line. Returns -1 to go on, or the exit status to end with at once: 0 after --help,
// 2 for an unknown option or a bad value (with a one-line error on stderr).
class CommandLine {
  public:
    static int parse(int argc, char** argv, Options& out);
};
