#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/Options.h"

// Reads the command line. Returns -1 to go on, or the exit status to end with at once: 0 after --help,
// 2 for an unknown option or a bad value (with a one-line error on stderr).
class CommandLine {
  public:
    static int parse(int argc, char** argv, Options& out);
    // A length of time in seconds: a finite number from 0 to Options::kMaxSeconds, else nothing.
    static std::optional<double> parseSeconds(const std::string& text);
    // A seed: decimal digits making a number from 0 to 2^64-1, else nothing.
    static std::optional<uint64_t> parseSeed(const std::string& text);
};
