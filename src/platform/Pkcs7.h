#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// PKCS#7 block padding: always 1..block bytes, each equal to their count, so a text that already fills
// whole blocks gains one full block. `block` must be 1..255 (the cipher uses 8).
class Pkcs7 {
  public:
    // Length after padding `n` bytes: the next multiple of `block` strictly above n.
    static size_t paddedSize(size_t n, size_t block = 8);
    // Appends the padding to `data`.
    static void pad(std::vector<uint8_t>& data, size_t block = 8);
    // Checks the padding of `n` bytes and gives the length without it. False on empty input, a length
    // that is not a multiple of `block`, a last byte of 0 or above `block`, or any padding byte that
    // differs from the count; `plainSize` is then left unchanged.
    static bool unpaddedSize(const uint8_t* data, size_t n, size_t& plainSize, size_t block = 8);
    // As unpaddedSize, shrinking `data` in place; on false `data` is unchanged.
    static bool unpad(std::vector<uint8_t>& data, size_t block = 8);
};
