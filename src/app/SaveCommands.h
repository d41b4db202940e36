#pragma once
#include "app/Options.h"

// `starboat save export` and `starboat save import FILE`: the stored record as JSON, for support and
// testing. Exit status 0 on success; 1 with a one-line error when there is nothing readable, leaving the
// store untouched.
class SaveCommands {
  public:
    // Where an import keeps the stored record it replaces (".1", ".2", ... when an earlier, different one
    // is already kept there).
    static constexpr const char* kBeforeImportKey = "pelvorin.before-import";
    static int exportRecord();
    static int importRecord(const Options& options);
};
