/*
 * Adds and strips PKCS#7 padding. Stripping changes the buffer only after unpaddedSize() has
 * accepted every padding byte.
 */
#include "platform/Pkcs7.h"

size_t Pkcs7::paddedSize(size_t n, size_t block) {
    return n + (block - n % block);
}

void Pkcs7::pad(std::vector<uint8_t>& data, size_t block) {
    const size_t count = block - data.size() % block;
    data.insert(data.end(), count, static_cast<uint8_t>(count));
}

bool Pkcs7::unpaddedSize(const uint8_t* data, size_t n, size_t& plainSize, size_t block) {
    if (n == 0 || n % block != 0) return false;
    const size_t count = data[n - 1];
    if (count == 0 || count > block) return false;
    // count came from the last byte, so only the count - 1 bytes before it are compared. As count
    // <= block <= n, the start index cannot wrap below 0.
    for (size_t i = n - count; i < n - 1; ++i) {
        if (data[i] != count) return false;
    }
    plainSize = n - count;
    return true;
}

bool Pkcs7::unpad(std::vector<uint8_t>& data, size_t block) {
    size_t plainSize = 0;
    if (!unpaddedSize(data.data(), data.size(), plainSize, block)) return false;
    data.resize(plainSize);
    return true;
}
