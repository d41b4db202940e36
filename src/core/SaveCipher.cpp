/*
 * Turns the save text into hexadecimal cipher text and back. Both directions derive the key
 * through keyFor, so a text can be read only with an identifier that yields the same eight bytes.
 */
#include "core/SaveCipher.h"

#include <vector>

#include "platform/DesCbc.h"
#include "platform/Hex.h"

SaveCipher::Key SaveCipher::keyFor(std::string_view deviceId) {
    // One character per code point, non-ASCII ones as '?', at most the first 8.
    std::string chars;
    for (std::size_t i = 0; i < deviceId.size() && chars.size() < 8;) {
        const auto c = static_cast<unsigned char>(deviceId[i]);
        if (c < 0x80) {
            chars.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        chars.push_back('?');
        // Skips the UTF-8 continuation bytes, so the two bytes C3 A9 add one '?', not two.
        ++i;
        while (i < deviceId.size() && (static_cast<unsigned char>(deviceId[i]) & 0xC0) == 0x80) ++i;
    }
    // Keeps the modulo below from dividing by zero.
    if (chars.empty()) chars.push_back('0');
    Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(chars[i % chars.size()]);
    return key;
}

bool SaveCipher::encipher(std::string_view json, std::string_view deviceId, std::string& hexOut) {
    const Key key = keyFor(deviceId);
    // Keeps its capacity between calls, one buffer per thread.
    thread_local std::vector<uint8_t> bytes;
    if (!DesCbc::encryptPadded(key.data(), key.data(), json, bytes)) return false;
    // Into the caller's text, whose room a caller saving again and again keeps.
    hexOut.clear();
    Hex::appendUpper(bytes.data(), bytes.size(), hexOut);
    return true;
}

bool SaveCipher::decipher(std::string_view hex, std::string_view deviceId, std::string& jsonOut,
                          std::string* error) {
    auto failWith = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (hex.size() % 2 != 0) return failWith("odd number of hexadecimal digits");
    // A block is 8 bytes, or 16 digits: 24 digits make 12 bytes and fail here.
    if (hex.size() % 16 != 0) return failWith("length is not a whole number of cipher blocks");
    thread_local std::vector<uint8_t> bytes;
    if (!Hex::decode(hex, bytes)) return failWith("not hexadecimal");
    const Key key = keyFor(deviceId);
    // A wrong identifier usually fails here too, so the message cannot tell it from damaged text.
    if (!DesCbc::decryptPadded(key.data(), key.data(), bytes.data(), bytes.size(), jsonOut))
        return failWith("cannot be deciphered (bad padding)");
    return true;
}
