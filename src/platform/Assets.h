#pragma once
#include <optional>
#include <string>

// Where the world data and text tables are read from: the folder set at start (--assets), else the
// STARBOAT_ASSETS environment variable, else share/starboat/assets beside an installed program's bin/
// folder, else the source tree's assets/ folder compiled in.
class Assets {
  public:
    static void setDir(const std::string& dir);
    static const std::string& dir();
    static std::string path(const std::string& relative);
    // The whole file, or nothing when it cannot be read (the caller logs what it was looking for).
    static std::optional<std::string> readText(const std::string& relative);
};
