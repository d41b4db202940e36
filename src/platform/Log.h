#pragma once
#include <string>
#include <string_view>

// One-line diagnostics: notices and errors, to stderr and to a log file in the data directory.
// Everything goes through here so a run's log reads as one stream.
class Log {
  public:
    // Adds the log file `path` beside stderr. Safe to call once per run; later calls replace the file.
    static void openFile(const std::string& path);
    // Quiet stops the stderr copy (the file still gets everything); tests and benchmarks use it.
    static void setQuiet(bool quiet);
    static void notice(std::string_view line);
    static void error(std::string_view line);
    // Lines logged as errors since the start (or the last reset); lets tests check "one error line".
    static int errorCount();
    static void resetErrorCount();
};
