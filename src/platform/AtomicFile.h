#pragma once
#include <string>

// Whole-file writes that a crash or a full disk never leave half done: the text goes to a temporary
// file beside the target (made new, never through a symbolic link), is flushed to the disk, then renamed
// over the target. On failure the target is untouched, the temporary file is gone and `why` says what
// happened in words.
class AtomicFile {
  public:
    // The suffix of the temporary files, followed by the writer's process id.
    static constexpr const char* kTempMark = ".tmp-";

    static bool write(const std::string& path, const std::string& text, std::string& why);
    // As write(), but never replaces anything: fails (errno EEXIST, "already exists") when `path` exists.
    static bool writeNew(const std::string& path, const std::string& text, std::string& why);

  private:
    static bool writeTo(const std::string& path, const std::string& text, bool replace, std::string& why);
};
