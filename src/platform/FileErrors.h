#pragma once
#include <string>

// Words for the file system's error numbers, the way a player reads them ("the disk is full" rather than
// a code).
class FileErrors {
  public:
    static std::string describe(int err);
    // Whether `err` means the disk or the user's quota has no room left.
    static bool isNoSpace(int err);
    // Whether the file system holding `path` (or its folder, when `path` does not exist) has no free
    // space left for this user.
    static bool noSpaceAt(const std::string& path);
};
