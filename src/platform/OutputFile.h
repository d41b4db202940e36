#pragma once
#include <string>

// A whole file the program writes for the player (a state snapshot, the icon): every write, the flush
// and the close are checked, so a full disk is a failure with its reason rather than a short file left
// behind. A regular file that could not be written whole is removed again; a device or a pipe named
// as the target (/dev/stdout, a FIFO) is written as it is. Symbolic links are followed, as the player
// would expect of a file they named.
class OutputFile {
  public:
    // False with `why` such as "cannot write shot.json: the disk is full".
    static bool write(const std::string& path, const std::string& bytes, std::string& why);
};
