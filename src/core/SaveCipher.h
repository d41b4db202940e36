#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The save text's cipher: DES-CBC with PKCS#7 padding under a key made from the device identifier, the
// cipher bytes written as upper-case hexadecimal.
//
// Key: the identifier's first 8 characters, one byte each (a character outside ASCII counts as '?').
// An identifier shorter than 8 characters is repeated end to end until it has 8 ("abc" -> "abcabcab");
// an empty one counts as "00000000". The same 8 bytes are the key and the initialisation vector.
class SaveCipher {
  public:
    using Key = std::array<uint8_t, 8>;
    static Key keyFor(std::string_view deviceId);
    // Upper-case hex of the enciphered text; empty only if the cipher itself failed (logged).
    static bool encipher(std::string_view json, std::string_view deviceId, std::string& hexOut);
    // The deciphered text, or false with a one-line reason (odd length, not hex, bad padding, ...).
    static bool decipher(std::string_view hex, std::string_view deviceId, std::string& jsonOut,
                         std::string* error = nullptr);
};
