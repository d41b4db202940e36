#pragma once
#include <string>

// Words for the file system's error numbers, the way a player reads them ("the disk is full" rather than
// a code).
class FileErrors {
  public:
    static std::string describe(int err);
    // Whether `err` means the disk or the user's quota has no room left.
    static bool isNoSpace(int err);
};
