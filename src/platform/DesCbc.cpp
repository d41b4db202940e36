#include "platform/DesCbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstring>
#include <string>

#include "platform/Log.h"
#include "platform/Pkcs7.h"

namespace {

// Nettle's CBC driver takes block functions over an untyped context.
void encryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void decryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

bool checkLength(const char* what, size_t n) {
    if (n % DesCbc::kBlock == 0) return true;
    Log::error(std::string("DES-CBC ") + what + ": length " + std::to_string(n) + " is not a multiple of 8");
    return false;
}

void setKey(des_ctx& ctx, const uint8_t key[8]) {
    // A zero result only flags a weak or semi-weak key; the schedule is set all the same and such keys
    // must work, since the key is whatever the device identifier gives.
    (void)des_set_key(&ctx, key);
}

}  // namespace

bool DesCbc::encrypt(const uint8_t key[8], const uint8_t iv[8], const uint8_t* in, size_t n, uint8_t* out) {
    if (!checkLength("encrypt", n)) return false;
    if (n == 0) return true;
    des_ctx ctx;
    setKey(ctx, key);
    uint8_t chain[kBlock];
    std::memcpy(chain, iv, kBlock);
    cbc_encrypt(&ctx, encryptBlocks, kBlock, chain, n, out, in);
    return true;
}

bool DesCbc::decrypt(const uint8_t key[8], const uint8_t iv[8], const uint8_t* in, size_t n, uint8_t* out) {
    if (!checkLength("decrypt", n)) return false;
    if (n == 0) return true;
    des_ctx ctx;
    setKey(ctx, key);
    uint8_t chain[kBlock];
    std::memcpy(chain, iv, kBlock);
    cbc_decrypt(&ctx, decryptBlocks, kBlock, chain, n, out, in);
    return true;
}

bool DesCbc::encryptPadded(const uint8_t key[8], const uint8_t iv[8], std::string_view plain,
                           std::vector<uint8_t>& out) {
    out.assign(plain.begin(), plain.end());
    Pkcs7::pad(out, kBlock);
    return encrypt(key, iv, out.data(), out.size(), out.data());
}

bool DesCbc::decryptPadded(const uint8_t key[8], const uint8_t iv[8], const uint8_t* in, size_t n,
                           std::string& plain) {
    // A stored text that is not a cipher text is data, not a fault of ours: the caller says what it was.
    if (n == 0 || n % kBlock != 0) return false;
    plain.resize(n);
    auto* bytes = reinterpret_cast<uint8_t*>(plain.data());
    decrypt(key, iv, in, n, bytes);
    size_t plainSize = 0;
    if (!Pkcs7::unpaddedSize(bytes, n, plainSize, kBlock)) return false;
    plain.resize(plainSize);
    return true;
}
