#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes to and from hexadecimal text: two digits per byte, no separators. The save text is written
// this way at every save, so both directions are table-driven.
class Hex {
  public:
    // Two upper-case digits per byte, in order.
    static std::string encodeUpper(const uint8_t* data, size_t n);
    // As encodeUpper, appended to `out` (reuses its capacity).
    static void appendUpper(const uint8_t* data, size_t n, std::string& out);
    // Reads digit pairs from the start, either letter case. False for an odd length or any character
    // that is not a hex digit; `out` is then unspecified. On success `out` holds exactly the bytes.
    static bool decode(std::string_view text, std::vector<uint8_t>& out);
};
