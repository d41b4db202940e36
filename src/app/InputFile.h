#pragma once
#include <iosfwd>
#include <string>

// Reads a whole input file the program was given (a script, a record to import) with a size limit: only
// a regular file is read, and one larger than the limit is refused before anything is kept in memory.
class InputFile {
  public:
    // False with a reason such as "/dev/zero is not a regular file" or "x is larger than 64 MB".
    static bool read(const std::string& path, long long maxBytes, std::string& out, std::string& why);
    // A stream (standard input) read up to the limit; false with "is larger than ..." past it.
    static bool readStream(std::istream& in, long long maxBytes, std::string& out, std::string& why);
    static std::string describeSize(long long bytes);
};
