#pragma once
#include <string>

// Where the store, the log and screenshots live.
class DataDirectory {
  public:
    // `option` (the --data-dir value) when given; else $XDG_DATA_HOME/starboat when that is set to an
    // absolute path (a relative one is ignored, as the XDG rule says); else $HOME/.local/share/starboat (the account's home from the password database when HOME
    // is unset; "starboat-data" in the working directory when there is no home at all).
    static std::string resolve(const std::string& option);
    // Makes `dir` and its parents when missing. False, with the reason in `*err` when given, when it
    // cannot be made or exists as something other than a directory.
    static bool ensure(const std::string& dir, std::string* err);
};
