#pragma once
#include <string>

// The program's standard output, where `save export`, `save backups`, `--state -`, `--trace -` and a
// script's `text` lines go. Output that cannot be written (a full disk behind `> file`, /dev/full, a
// closed terminal) is a failure with its reason, not a success with a short file: finish() flushes and
// closes it and says whether everything arrived. When standard output is a regular file, what the
// program wrote there is cut away again on failure, so no half record is left looking like a whole one;
// what the file held before the program started stays.
class StandardOutput {
  public:
    // Remembers where this program's output starts. Called once, before anything is written.
    static void begin();
    // Writes `bytes` through the C stream (std::cout shares it), flushing when asked. False with the
    // reason when the system refused it; the failure is then the caller's to report.
    static bool write(const std::string& bytes, bool flush, std::string& why);
    // At the end: flushes and closes. False with the reason when output was lost and no caller of write()
    // has reported it yet; on any loss the program's output is cut from a regular file.
    static bool finish(std::string& why);
};
