#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// DES in CBC mode, the cipher of the save text. Any 8-byte key is taken as it is, weak and semi-weak keys
// included (the key comes from a device identifier), and parity bits are ignored. Every false result
// comes with exactly one Log::error line.
class DesCbc {
  public:
    static constexpr size_t kBlock = 8;

    // Raw CBC, no padding: `n` must be a multiple of 8; `out` gets n bytes and may equal `in`.
    static bool encrypt(const uint8_t key[8], const uint8_t iv[8], const uint8_t* in, size_t n, uint8_t* out);
    static bool decrypt(const uint8_t key[8], const uint8_t iv[8], const uint8_t* in, size_t n, uint8_t* out);

    // `plain` with PKCS#7 padding, enciphered into `out` (replaced; always a whole number of blocks).
    static bool encryptPadded(const uint8_t key[8], const uint8_t iv[8], std::string_view plain,
                              std::vector<uint8_t>& out);
    // Deciphers `n` bytes and strips the padding into `plain`. False when n is 0 or not a multiple of 8,
    // or the padding is malformed (the usual sign of a wrong key or a damaged text); `plain` is then
    // unspecified.
    static bool decryptPadded(const uint8_t key[8], const uint8_t iv[8], const uint8_t* in, size_t n,
                              std::string& plain);
};
