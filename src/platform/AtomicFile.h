#pragma once
#include <string>

// Whole-file writes that a crash or a full disk never leave half done: the text goes to a temporary
// file beside the target, is flushed to the disk, then renamed over the target. On failure the target is
// untouched, the temporary file is gone and `why` says what happened in words.
class AtomicFile {
  public:
    static bool write(const std::string& path, const std::string& text, std::string& why);
};
