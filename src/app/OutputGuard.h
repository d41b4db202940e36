#pragma once
#include <string>

// Keeps what a run writes on request (a script's `state` and `screenshot`, `--state`, `--trace`) off the
// data directory's own files: the store and its journal files, the lock, the log, the device identifier,
// the unsaved records, a damaged store kept aside and everything under backups/. Any other place stays
// open to the player's own scripts, through `..`, absolute paths and symbolic links alike: the check
// follows links to where the write would land, and also knows a protected file by its identity, so a
// hard link to the store elsewhere is refused too.
class OutputGuard {
  public:
    // False with a one-line reason when writing `path` would replace or add to one of `dataDir`'s own
    // files. An empty `dataDir` protects nothing.
    static bool allows(const std::string& path, const std::string& dataDir, std::string& why);
};
