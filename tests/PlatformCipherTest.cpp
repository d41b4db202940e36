/*
 * Checks the layers that turn text into stored cipher text and back: hex coding, PKCS#7 padding to
 * 8-byte blocks, and DES in CBC mode. Hex and padding are tested alone first, then the cipher
 * against known results, by round trips and with bad input. The padded cipher calls take text of
 * arbitrary length and add or strip the padding, while the raw calls work on whole blocks and
 * leave the length alone. Refusals are reported through a bool result, and the last test also
 * counts the log lines they cause.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/DesCbc.h"
#include "platform/Hex.h"
#include "platform/Log.h"
#include "platform/Pkcs7.h"
#include "platform/Random.h"

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

// A malformed literal is recorded as a test failure here, but the caller carries on with whatever
// was decoded.
std::vector<uint8_t> fromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(Hex::decode(hex, out)) << hex;
    return out;
}

std::string toHex(const std::vector<uint8_t>& b) {
    return Hex::encodeUpper(b.data(), b.size());
}

}  // namespace

TEST(Hex, EncodesUpperCasePairs) {
    // Zero bytes may come with a null pointer, as the data() of an empty vector may be null.
    EXPECT_EQ(Hex::encodeUpper(nullptr, 0), "");
    const std::vector<uint8_t> all = [] {
        std::vector<uint8_t> v(256);
        for (int i = 0; i < 256; ++i) v[i] = static_cast<uint8_t>(i);
        return v;
    }();
    const std::string hex = toHex(all);
    ASSERT_EQ(hex.size(), 512u);
    for (int i = 0; i < 256; ++i) {
        // Two digits and the terminating zero that snprintf writes.
        char want[3];
        std::snprintf(want, sizeof want, "%02X", i);
        ASSERT_EQ(hex.substr(2 * i, 2), want) << i;
    }

    std::string out = "AB";
    const uint8_t tail[] = {0x0f, 0xa0};
    // Appending must keep the "AB" already there; 0x0f also shows that a leading zero digit is
    // written.
    Hex::appendUpper(tail, 2, out);
    EXPECT_EQ(out, "AB0FA0");
}

TEST(Hex, DecodesEitherCaseAndRejectsMalformedText) {
    struct Case {
        std::string_view text;
        bool ok;
        std::vector<uint8_t> bytes;
    };
    // The refusals cover two separate rules. "A" and "ABC" have an odd length, while "0 ", "00-1"
    // and "0x00" have an even one and fail on a character that is no hex digit. The pair of zero
    // characters needs its explicit length, since a view built from the bare literal would stop at
    // the first zero.
    const Case cases[] = {
        {"", true, {}},
        {"00", true, {0x00}},
        {"fF", true, {0xff}},
        {"0a1B2c3D", true, {0x0a, 0x1b, 0x2c, 0x3d}},
        {"9A8b", true, {0x9a, 0x8b}},
        {"A", false, {}},
        {"ABC", false, {}},
        {"G0", false, {}},
        {"0g", false, {}},
        {"0 ", false, {}},
        {" 00", false, {}},
        {"00-1", false, {}},
        {"0x00", false, {}},
        {std::string_view("\0\0", 2), false, {}},
        {"\xC3\xA9", false, {}},  // a non-ASCII byte pair
    };
    for (const auto& c : cases) {
        // The old bytes must be replaced, not extended, which for the empty text means an empty
        // result. After a refusal the content is left unchecked.
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_EQ(Hex::decode(c.text, out), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(out, c.bytes) << c.text;
        }
    }
}

TEST(Hex, RoundTripsRandomBytes) {
    Random r(11);
    for (size_t n : {size_t{1}, size_t{7}, size_t{64}, size_t{1000}}) {
        std::vector<uint8_t> b(n);
        // Keeps the low 8 bits of each random number.
        for (auto& x : b) x = static_cast<uint8_t>(r.next());
        std::string hex = toHex(b);
        std::vector<uint8_t> back;
        ASSERT_TRUE(Hex::decode(hex, back));
        EXPECT_EQ(back, b);
        // tolower is undefined for negative values other than EOF, hence the step through unsigned
        // char.
        for (auto& ch : hex) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        ASSERT_TRUE(Hex::decode(hex, back));
        EXPECT_EQ(back, b);
    }
}

TEST(Pkcs7, PadsOneToAFullBlock) {
    struct Case {
        size_t len;
        uint8_t count;
    };
    // The count is 8 - len % 8, so 5 bytes get 3 more. A length that already fills its blocks gets
    // a whole extra block (8 becomes 16); without it, unpad could not tell data from padding.
    const Case cases[] = {{0, 8}, {1, 7}, {5, 3}, {7, 1}, {8, 8}, {9, 7}, {15, 1}, {16, 8}};
    for (const auto& c : cases) {
        std::vector<uint8_t> data(c.len, 0xAA);
        Pkcs7::pad(data);
        ASSERT_EQ(data.size(), c.len + c.count) << c.len;
        EXPECT_EQ(Pkcs7::paddedSize(c.len), data.size()) << c.len;
        for (size_t i = c.len; i < data.size(); ++i) EXPECT_EQ(data[i], c.count) << c.len;
        ASSERT_TRUE(Pkcs7::unpad(data)) << c.len;
        EXPECT_EQ(data, std::vector<uint8_t>(c.len, 0xAA));
    }
}

TEST(Pkcs7, RejectsMalformedPadding) {
    struct Case {
        const char* what;
        std::string_view hex;
        bool ok;
        size_t plainSize;
    };
    // The last byte gives the count, which must lie in 1 to 8, and that many bytes at the end must
    // all hold it. 03 02 03 at the end claims three bytes, but the middle one differs. The
    // nine-byte case ends in a plausible 01, so its length alone rules it out.
    const Case cases[] = {
        {"empty", "", false, 0},
        {"short of a block", "01020301", false, 0},
        {"not a multiple", "414141414141410101", false, 0},
        {"last byte zero", "4141414141414100", false, 0},
        {"last byte above block", "4141414141414109", false, 0},
        {"last byte 0xFF", "41414141414141FF", false, 0},
        {"one padding byte wrong", "4141414141030203", false, 0},
        {"first padding byte wrong", "4141414141020303", false, 0},
        {"full block, one wrong", "41414141414141410808080808080708", false, 0},
        {"full block", "41414141414141410808080808080808", true, 8},
        {"all padding", "0808080808080808", true, 0},
        {"one byte", "4141414141414101", true, 7},
        {"three bytes", "4141414141030303", true, 5},
        // Only the last block's padding counts; earlier bytes equal to the count are data.
        {"data looks like padding",
         "030303030303030303030303030303030303030303030303"
         "0808080808080808",
         true, 24},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> data = fromHex(c.hex);
        const auto before = data;
        // An arbitrary marker: a refusal must leave the output untouched, so the marker has to
        // survive it.
        size_t plainSize = 12345;
        EXPECT_EQ(Pkcs7::unpaddedSize(data.data(), data.size(), plainSize), c.ok) << c.what;
        EXPECT_EQ(plainSize, c.ok ? c.plainSize : 12345u) << c.what;
        // Runs after unpaddedSize because it shortens the buffer in place; a refusal must leave
        // the buffer as it was.
        EXPECT_EQ(Pkcs7::unpad(data), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(data.size(), c.plainSize) << c.what;
        } else {
            EXPECT_EQ(data, before) << c.what;
        }
    }
}

// Expected cipher texts were made with the openssl command line, e.g.
//   printf '%s' '{"a":1}' | openssl enc -des-cbc -provider legacy -provider default
//       -K 3132333435363738 -iv 3132333435363738 | xxd -p -u
TEST(DesCbc, MatchesKnownCipherTexts) {
    struct Case {
        const char* what;
        std::string_view keyHex;
        std::string_view ivHex;
        std::string_view plain;
        std::string_view cipherHex;
    };
    // The lengths follow from the padding: 7 bytes fill one block with a single 01, 8 bytes take
    // two blocks, and the 23 bytes of UTF-8 text become 24.
    const Case cases[] = {
        {"short", "3132333435363738", "3132333435363738", R"({"a":1})", "2B70A68D3B84037A"},
        {"exactly one block", "3132333435363738", "3132333435363738", "ABCDEFGH",
         "F7E9931158FC2586896CD81B0759B2AD"},
        {"UTF-8 Chinese", "3132333435363738", "3132333435363738",
         "{\"name\":\"\xE6\x98\x9F\xE8\x88\xB9\",\"v\":1}",
         "9E4CE1DE49F08364598A9E8454B0C8E816E7F3C7E87622E8"},
        {"weak key", "0101010101010101", "0102030405060708", "weak key text!",
         "4A35A760B3D2A59A4A6B63156CB2661C"},
    };
    for (const auto& c : cases) {
        const auto key = fromHex(c.keyHex);
        const auto iv = fromHex(c.ivHex);
        std::vector<uint8_t> cipher;
        ASSERT_TRUE(DesCbc::encryptPadded(key.data(), iv.data(), c.plain, cipher)) << c.what;
        EXPECT_EQ(toHex(cipher), c.cipherHex) << c.what;

        // Deciphers the listed text rather than the one just made, so an error shared by both
        // directions cannot hide.
        const auto stored = fromHex(c.cipherHex);
        // Starts non-empty to show that the result replaces the old content.
        std::string plain = "left over";
        ASSERT_TRUE(DesCbc::decryptPadded(key.data(), iv.data(), stored.data(), stored.size(), plain))
            << c.what;
        EXPECT_EQ(plain, c.plain) << c.what;
    }
}

// DES has a few keys with degenerate schedules; under a weak key, enciphering twice gives the
// plain text back. Some libraries refuse such keys, but here they must work like others.
TEST(DesCbc, WeakAndSemiWeakKeysRoundTrip) {
    const std::string_view keys[] = {"0101010101010101", "FEFEFEFEFEFEFEFE", "0000000000000000",
                                     "01FE01FE01FE01FE", "E0E0E0E0F1F1F1F1"};
    const std::string text = "{\"money\":1000,\"diamond\":0}";
    for (auto keyHex : keys) {
        const auto key = fromHex(keyHex);
        std::vector<uint8_t> cipher;
        ASSERT_TRUE(DesCbc::encryptPadded(key.data(), key.data(), text, cipher)) << keyHex;
        // A round trip alone would also pass if both directions merely copied the text, so the
        // cipher text has to differ. It is 32 bytes for 26 of text, hence the cut.
        EXPECT_NE(std::string(cipher.begin(), cipher.end()).substr(0, text.size()), text);
        std::string plain;
        ASSERT_TRUE(DesCbc::decryptPadded(key.data(), key.data(), cipher.data(), cipher.size(), plain))
            << keyHex;
        EXPECT_EQ(plain, text) << keyHex;
    }
}

TEST(DesCbc, RandomTextsRoundTripAtManyLengths) {
    Random r(2024);
    uint8_t key[8], iv[8];
    // Covers each length from 0 to 40, and so each padding count several times, then goes on in
    // steps of 37 up to 299.
    for (size_t n = 0; n <= 300; n += (n < 40 ? 1 : 37)) {
        for (auto& b : key) b = static_cast<uint8_t>(r.next());
        for (auto& b : iv) b = static_cast<uint8_t>(r.next());
        std::string text(n, '\0');
        // Arbitrary bytes, zeros included, so the text must be handled by its length and not as a
        // C string.
        for (auto& ch : text) ch = static_cast<char>(r.next());
        std::vector<uint8_t> cipher;
        ASSERT_TRUE(DesCbc::encryptPadded(key, iv, text, cipher)) << n;
        ASSERT_EQ(cipher.size(), Pkcs7::paddedSize(n)) << n;
        std::string plain;
        ASSERT_TRUE(DesCbc::decryptPadded(key, iv, cipher.data(), cipher.size(), plain)) << n;
        EXPECT_EQ(plain, text) << n;

        // The raw calls work in place and undo each other.
        std::vector<uint8_t> buf = cipher;
        // Source and target are the same buffer. The padding is treated as plain data here, so the
        // length stays a multiple of 8 in both directions.
        ASSERT_TRUE(DesCbc::decrypt(key, iv, buf.data(), buf.size(), buf.data()));
        ASSERT_TRUE(DesCbc::encrypt(key, iv, buf.data(), buf.size(), buf.data()));
        EXPECT_EQ(buf, cipher) << n;
    }
}

TEST(DesCbc, ChainsBlocksThroughTheVector) {
    // Two equal plain blocks give different cipher blocks, and a different vector changes the first.
    const uint8_t key[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    const uint8_t iv1[8] = {0};
    const uint8_t iv2[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    const auto plain = bytesOf("SAMEBLOCSAMEBLOC");
    std::vector<uint8_t> a(16), b(16);
    // CBC combines each plain block with the cipher block before it, and the first one with the
    // vector. That is why equal blocks come out different, and why the single bit between iv1 and
    // iv2 already changes the first block.
    ASSERT_TRUE(DesCbc::encrypt(key, iv1, plain.data(), 16, a.data()));
    ASSERT_TRUE(DesCbc::encrypt(key, iv2, plain.data(), 16, b.data()));
    EXPECT_NE(std::memcmp(a.data(), a.data() + 8, 8), 0);
    EXPECT_NE(std::memcmp(a.data(), b.data(), 8), 0);
}

TEST(DesCbc, DamagedOrWrongCipherTextFailsCleanly) {
    const auto key = fromHex("3132333435363738");
    const std::string text = R"({"playerName":"Orion","money":1000,"floorCount":2})";
    std::vector<uint8_t> cipher;
    ASSERT_TRUE(DesCbc::encryptPadded(key.data(), key.data(), text, cipher));

    // Flipping any bit of the last block either breaks the padding or yields a different text.
    for (size_t i = cipher.size() - 8; i < cipher.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            auto damaged = cipher;
            damaged[i] ^= static_cast<uint8_t>(1 << bit);
            std::string plain;
            const bool ok =
                DesCbc::decryptPadded(key.data(), key.data(), damaged.data(), damaged.size(), plain);
            if (ok) {
                EXPECT_NE(plain, text) << i << ':' << bit;
            }
        }
    }

    // Another device's key almost always breaks the padding; it never gives the text back.
    const auto otherKey = fromHex("3132333435363739");
    std::string plain;
    if (DesCbc::decryptPadded(otherKey.data(), otherKey.data(), cipher.data(), cipher.size(), plain)) {
        EXPECT_NE(plain, text);
    }
}

TEST(DesCbc, BadInputFailsCleanly) {
    // Raw calls with a bad length are a programming error and log one line; a padded decipher of bad
    // input is data (a damaged save), reported by its caller, so it stays silent.
    Log::setQuiet(true);
    const uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t buf[16] = {0};
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; key and
        // buffer come in as arguments, and the key doubles as the vector.
        bool (*call)(const uint8_t*, uint8_t*);
        int errorLines;
    };
    const Case cases[] = {
        {"encrypt 7", [](const uint8_t* k, uint8_t* b) { return DesCbc::encrypt(k, k, b, 7, b); }, 1},
        {"decrypt 9", [](const uint8_t* k, uint8_t* b) { return DesCbc::decrypt(k, k, b, 9, b); }, 1},
        {"decryptPadded 0",
         [](const uint8_t* k, uint8_t* b) {
             std::string p;
             return DesCbc::decryptPadded(k, k, b, 0, p);
         },
         0},
        {"decryptPadded 12",
         [](const uint8_t* k, uint8_t* b) {
             std::string p;
             return DesCbc::decryptPadded(k, k, b, 12, p);
         },
         0},
    };
    for (const auto& c : cases) {
        // The error count goes on while the log is quiet, so it is reset per case to count the
        // lines of one call.
        Log::resetErrorCount();
        EXPECT_FALSE(c.call(key, buf)) << c.what;
        EXPECT_EQ(Log::errorCount(), c.errorLines) << c.what;
    }

    std::vector<uint8_t> plainZeros(16, 0);
    std::vector<uint8_t> cipher(16);
    // The raw call adds no padding, so the deciphered text ends in a zero byte, which is no valid
    // count. The length is fine here, and the refusal has to come from the padding check.
    ASSERT_TRUE(DesCbc::encrypt(key, key, plainZeros.data(), 16, cipher.data()));
    Log::resetErrorCount();
    std::string p;
    EXPECT_FALSE(DesCbc::decryptPadded(key, key, cipher.data(), cipher.size(), p));
    EXPECT_EQ(Log::errorCount(), 0);
    Log::setQuiet(false);
}
