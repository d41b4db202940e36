#include "platform/Hex.h"

#include <array>
#include <cstring>

namespace {

// Each byte's two digits, high digit first, ready to copy as a pair.
constexpr std::array<char, 512> makeUpperPairs() {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<char, 512> t{};
    for (int b = 0; b < 256; ++b) {
        t[2 * b] = digits[b >> 4];
        t[2 * b + 1] = digits[b & 15];
    }
    return t;
}

// A character's digit value, or -1 when it is not a hex digit.
constexpr std::array<int8_t, 256> makeDigitValues() {
    std::array<int8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = -1;
    for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<int8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<int8_t>(c - 'a' + 10);
    return t;
}

constexpr auto kUpperPairs = makeUpperPairs();
constexpr auto kDigitValues = makeDigitValues();

}  // namespace

std::string Hex::encodeUpper(const uint8_t* data, size_t n) {
    std::string out;
    appendUpper(data, n, out);
    return out;
}

void Hex::appendUpper(const uint8_t* data, size_t n, std::string& out) {
    const size_t start = out.size();
    out.resize(start + 2 * n);
    char* dst = out.data() + start;
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(dst + 2 * i, &kUpperPairs[2 * size_t{data[i]}], 2);
    }
}

bool Hex::decode(std::string_view text, std::vector<uint8_t>& out) {
    if (text.size() % 2 != 0) return false;
    const size_t n = text.size() / 2;
    out.resize(n);
    const auto* src = reinterpret_cast<const unsigned char*>(text.data());
    // Any invalid digit makes the OR of all values negative, so the loop needs no branch.
    int bad = 0;
    for (size_t i = 0; i < n; ++i) {
        const int hi = kDigitValues[src[2 * i]];
        const int lo = kDigitValues[src[2 * i + 1]];
        bad |= hi | lo;
        out[i] = static_cast<uint8_t>((hi << 4) | (lo & 15));
    }
    return bad >= 0;
}
