#pragma once
#include <string>

#include "app/Options.h"

class Runtime;

// `starboat save export`, `save import FILE`, `save backups` and `save restore N`: the stored record as
// JSON and its backups, for players, support and testing. Exit status 0 on success; 1 with a one-line error
// when there is nothing readable, leaving the store untouched.
class SaveCommands {
  public:
    // Where an import keeps the stored record it replaces (".1", ".2", ... when an earlier, different one
    // is already kept there).
    static constexpr const char* kBeforeImportKey = "pelvorin.before-import";
    static int exportRecord();
    static int importRecord(const Options& options, Runtime& runtime);
    // The same for the settings page: the stored record as JSON into a file (written atomically), and a
    // record's JSON text (read from `source`, named in messages) as the stored record, the replaced one
    // kept. False with the reason (empty when the store's own line on stderr says it). `runtime`, when
    // given, lets a damaged store be kept aside and replaced (a running game's store is never damaged).
    static bool exportTo(const std::string& path, std::string& why);
    static bool importText(const std::string& text, const std::string& source, bool restamp, std::string& why,
                           Runtime* runtime = nullptr);
    // `save backups`: the backups, newest first, numbered for `save restore N`.
    static int listBackups();
    // `save restore N`: backup N becomes the stored record; the replaced one is kept as an import keeps it.
    // A damaged store is kept aside under a dated name and a new one is built (as for an import).
    static int restoreBackup(const Options& options, Runtime& runtime);

  private:
    static bool recordJson(std::string& json, std::string& why);
    // Stores `hex` as the record, first keeping the one it replaces. False (with a line on stderr) when
    // either write fails; the stored record is then as it was.
    static bool replaceStored(const std::string& hex, const char* command, Runtime* runtime);
};
