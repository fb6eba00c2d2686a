/*
 * Checks AES-256-CBC encryption and Base64 coding against published vectors, by round trips and
 * with damaged input. Calls report through a Result, which holds either bytes or an error text, so
 * tests assert ok before they use the bytes. Two key and IV pairs are shared as constants: one
 * belongs to the published vectors, the other serves the round trips and failure cases. Base64 is
 * tested alone and also as the text form of a ciphertext, where the data goes through encrypt,
 * encode, decode and decrypt.
 */
#include "engine/storage/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Crypto;

namespace {

// Reads two digits at a time, so "6bc1" becomes 0x6b, 0xc1. A single digit left at the end is
// ignored, and std::stoi throws if a pair does not start with a hex digit. Writing the test as i +
// 1 < size avoids the wrap-around that size - 1 would have on an empty string.
Crypto::Bytes FromHex(const std::string& hex) {
    Crypto::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt) and F.2.6 (CBC-AES256.Decrypt).
const Crypto::Bytes NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Crypto::Bytes NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Crypto::Bytes NistPlain = FromHex("6bc1bee22e409f96e93d7e117393172a"
                                        "ae2d8a571e03ac9c9eb76fac45af8e51"
                                        "30c81c46a35ce411e5fbc1191a0a52ef"
                                        "f69f2445df4f9b17ad2b417be66c3710");
const Crypto::Bytes NistCipher = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                         "9cfc4e967edb808d679f777bc6702c7d"
                                         "39f23369a9d9bacfa530e26304231461"
                                         "b2eb05e2c39be9fcda6c19078c6a9d1b");

// The characters themselves are the key bytes, not hex digits to decode: 32 characters make the
// 32-byte key and 16 make the IV.
const Crypto::Bytes SaveKey = Crypto::ToBytes("0123456789abcdef0123456789abcdef");
const Crypto::Bytes SaveIv = Crypto::ToBytes("fedcba9876543210");

TEST(CryptoTest, RawCbcMatchesNistEncryptVector) {
    // Padding::None adds nothing, so the 64 bytes of plaintext, four whole blocks, give exactly 64
    // bytes back.
    const Crypto::Result result = Crypto::EncryptAes256Cbc(NistPlain, NistKey, NistIv, Crypto::Padding::None);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.bytes, NistCipher);
    EXPECT_TRUE(result.error.empty());
}

TEST(CryptoTest, RawCbcMatchesNistDecryptVector) {
    const Crypto::Result result = Crypto::DecryptAes256Cbc(NistCipher, NistKey, NistIv, Crypto::Padding::None);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.bytes, NistPlain);
}

TEST(CryptoTest, PaddedEncryptionStartsWithNistBlocksAndAddsOneFullPadBlock) {
    // Without a padding argument the call pads. The input already ends on a block boundary, so a
    // whole block is added: 64 + 16 = 80 bytes.
    const Crypto::Result result = Crypto::EncryptAes256Cbc(NistPlain, NistKey, NistIv);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.bytes.size(), NistPlain.size() + Crypto::BlockSize);
    // In CBC a block depends only on itself and the blocks before it, so padding at the end leaves
    // the first four blocks equal to the raw result.
    EXPECT_EQ(Crypto::Bytes(result.bytes.begin(), result.bytes.begin() + 64), NistCipher);
    // The last block is 16 bytes of 0x10 chained on the vector's last ciphertext block.
    EXPECT_EQ(Crypto::Bytes(result.bytes.begin() + 64, result.bytes.end()),
              FromHex("3f461796d6b0d6b2e0c2a72b4d80e644"));

    const Crypto::Result back = Crypto::DecryptAes256Cbc(result.bytes, NistKey, NistIv);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.bytes, NistPlain);
}

TEST(CryptoTest, PaddedLengthIsRoundedUpToTheNextWholeBlock) {
    struct Case {
        std::size_t plainSize;
        std::size_t cipherSize;
    };
    // At least one pad byte is always added, so the size is (n / 16 + 1) * 16: 15 gives 16, 16
    // gives 32 and 100 gives 112. Even empty input becomes one block.
    const Case cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}, {100, 112}};
    for (const Case& c : cases) {
        const Crypto::Bytes plain(c.plainSize, 0x5a);
        const Crypto::Result cipher = Crypto::EncryptAes256Cbc(plain, SaveKey, SaveIv);
        ASSERT_TRUE(cipher.ok) << cipher.error;
        EXPECT_EQ(cipher.bytes.size(), c.cipherSize) << "plain size " << c.plainSize;
        const Crypto::Result back = Crypto::DecryptAes256Cbc(cipher.bytes, SaveKey, SaveIv);
        ASSERT_TRUE(back.ok) << back.error;
        // For size 0 the decrypted bytes are empty although the call succeeded, so only ok tells
        // success from failure.
        EXPECT_EQ(back.bytes, plain) << "plain size " << c.plainSize;
    }
}

TEST(CryptoTest, KoreanUtf8TextSurvivesEncryptionAndBase64) {
    const std::string text = "안녕하세요, 바다 여행자! 🌊 Stage 3 클리어";
    const Crypto::Result cipher = Crypto::EncryptAes256Cbc(Crypto::ToBytes(text), SaveKey, SaveIv);
    ASSERT_TRUE(cipher.ok) << cipher.error;
    EXPECT_NE(cipher.bytes, Crypto::ToBytes(text));

    // Ciphertext can hold any byte value, including zero, so it is turned into plain ASCII before
    // it is kept as text.
    const std::string stored = Crypto::EncodeBase64(cipher.bytes);
    const Crypto::Result decoded = Crypto::DecodeBase64(stored);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    const Crypto::Result plain = Crypto::DecryptAes256Cbc(decoded.bytes, SaveKey, SaveIv);
    ASSERT_TRUE(plain.ok) << plain.error;
    // Equal only if ToBytes and ToString pass the UTF-8 bytes through unchanged.
    EXPECT_EQ(Crypto::ToString(plain.bytes), text);
}

TEST(CryptoTest, DamagedInputsAreReportedFailures) {
    const Crypto::Bytes goodCipher =
        Crypto::EncryptAes256Cbc(Crypto::ToBytes("stage=12;coins=340"), SaveKey, SaveIv).bytes;
    // The text has 18 bytes, so padding brings it to 32. This also catches a failed encryption
    // above, whose bytes would be empty, before back() and end() - 1 are used.
    ASSERT_EQ(goodCipher.size(), 32u);
    Crypto::Bytes wrongKey = SaveKey;
    // One changed bit in the key is enough to scramble every decrypted block, the one with the
    // padding included.
    wrongKey[0] ^= 0x01;
    Crypto::Bytes flippedLastByte = goodCipher;
    // Changing one bit of a ciphertext block scrambles that whole block on decryption. Here it is
    // the last one, which ends in 14 pad bytes of value 14.
    flippedLastByte.back() ^= 0x01;
    const Crypto::Bytes cutShort(goodCipher.begin(), goodCipher.end() - 1);

    struct Case {
        const char* name;
        bool encrypt;
        Crypto::Bytes input;
        Crypto::Bytes key;
        Crypto::Bytes iv;
        Crypto::Padding padding;
    };
    // Most rows break a length rule: 32 bytes for the key, 16 for the IV, whole blocks for raw
    // input, and whole, non-empty blocks for decryption. The last two have valid lengths and are
    // caught only by the padding check. Scrambled data can end in a valid pad by chance, roughly
    // once in 256, so these rows depend on the fixed text, key and IV; check them again when
    // changing any of those.
    const Case cases[] = {
        {"encrypt with 31-byte key", true, goodCipher, Crypto::Bytes(31, 1), SaveIv, Crypto::Padding::Pkcs7},
        {"encrypt with 33-byte key", true, goodCipher, Crypto::Bytes(33, 1), SaveIv, Crypto::Padding::Pkcs7},
        {"encrypt with empty key", true, goodCipher, {}, SaveIv, Crypto::Padding::Pkcs7},
        {"encrypt with 15-byte IV", true, goodCipher, SaveKey, Crypto::Bytes(15, 1), Crypto::Padding::Pkcs7},
        {"decrypt with 17-byte IV", false, goodCipher, SaveKey, Crypto::Bytes(17, 1), Crypto::Padding::Pkcs7},
        {"decrypt with 16-byte key", false, goodCipher, Crypto::Bytes(16, 1), SaveIv, Crypto::Padding::Pkcs7},
        {"raw encrypt of a partial block", true, Crypto::Bytes(15, 1), SaveKey, SaveIv, Crypto::Padding::None},
        {"raw decrypt of a partial block", false, Crypto::Bytes(20, 1), SaveKey, SaveIv, Crypto::Padding::None},
        {"decrypt of a cut ciphertext", false, cutShort, SaveKey, SaveIv, Crypto::Padding::Pkcs7},
        {"decrypt of empty ciphertext", false, {}, SaveKey, SaveIv, Crypto::Padding::Pkcs7},
        {"decrypt with the wrong key", false, goodCipher, wrongKey, SaveIv, Crypto::Padding::Pkcs7},
        {"decrypt with a flipped last byte", false, flippedLastByte, SaveKey, SaveIv, Crypto::Padding::Pkcs7},
    };
    for (const Case& c : cases) {
        const Crypto::Result result = c.encrypt ? Crypto::EncryptAes256Cbc(c.input, c.key, c.iv, c.padding)
                                                : Crypto::DecryptAes256Cbc(c.input, c.key, c.iv, c.padding);
        // A failed Result keeps four things together: ok is false, its bool conversion agrees,
        // bytes is empty so no partial output gets out, and error says why.
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(static_cast<bool>(result)) << c.name;
        EXPECT_TRUE(result.bytes.empty()) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }

    // And the context is not poisoned: the good ciphertext still decrypts afterwards.
    const Crypto::Result good = Crypto::DecryptAes256Cbc(goodCipher, SaveKey, SaveIv);
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(Crypto::ToString(good.bytes), "stage=12;coins=340");
}

TEST(Base64Test, EncodesRfc4648Vectors) {
    // The lengths run through all three remainders of division by 3: "foo" needs no pad, "fo"
    // needs one and "f" needs two.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Crypto::EncodeBase64(Crypto::ToBytes(plain)), encoded) << plain;
        const Crypto::Result decoded = Crypto::DecodeBase64(encoded);
        ASSERT_TRUE(decoded.ok) << encoded << ": " << decoded.error;
        EXPECT_EQ(Crypto::ToString(decoded.bytes), plain) << encoded;
    }
}

TEST(Base64Test, UsesPlusAndSlashForTheLastTwoSymbols) {
    // Split into groups of six bits, the first three bytes give 62, 63, 62, 63, written as "+/+/".
    // The last two give 62, 62 and 60, where 60 is four data bits plus two zero bits, written as
    // "++8" and one pad.
    const Crypto::Bytes bytes = {0xfb, 0xff, 0xbf, 0xfb, 0xef};
    EXPECT_EQ(Crypto::EncodeBase64(bytes), "+/+/++8=");
    const Crypto::Result decoded = Crypto::DecodeBase64("+/+/++8=");
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.bytes, bytes);
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    Crypto::Bytes all;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    // 37 leaves remainder 1 when divided by 3, so the lengths 0, 37, 74, 111 and so on go through
    // no pad, two pads and one pad in turn.
    for (std::size_t length = 0; length <= all.size(); length += 37) {
        const Crypto::Bytes slice(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string text = Crypto::EncodeBase64(slice);
        // Each started group of three bytes takes four characters: 37 bytes make 13 groups and so
        // 52 characters.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        const Crypto::Result decoded = Crypto::DecodeBase64(text);
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.bytes, slice) << "length " << length;
    }
}

TEST(Base64Test, DamagedTextIsReportedFailure) {
    // Decoding is strict: no whitespace, no URL-safe alphabet, and pads only at the very end. The
    // NUL row passes its length to std::string, as a plain literal would stop at the NUL. In
    // "Zh==" the h stands for 33, binary 100001, whose low four bits belong to no byte and must be
    // zero; "Zg==" with 32 is the accepted form. In "Zm9=" the 9 is 61, binary 111101, and its low
    // two bits break the same rule.
    const std::pair<std::string, const char*> cases[] = {
        {"Z", "length 1"},
        {"Zg=", "length 3"},
        {"Zm9vY", "length 5"},
        {"Zm9v\n", "trailing newline"},
        {"Zm 9", "space inside"},
        {"Zm9-", "URL-safe minus"},
        {"Zm9_", "URL-safe underscore"},
        {"Zm9\xC3", "non-ASCII byte"},
        {std::string("Zm\0v", 4), "NUL byte"},
        {"Zg=a", "padding before data"},
        {"=Zg=", "padding first"},
        {"Z===", "three pad characters"},
        {"====", "padding only"},
        {"Zg==Zg==", "padding in the middle"},
        {"Zh==", "non-zero bits under two pads"},
        {"Zm9=", "non-zero bits under one pad"},
    };
    for (const auto& [text, name] : cases) {
        // Several rows begin with characters that decode properly, so the empty bytes checked
        // below also show that nothing decoded before the fault is handed back.
        const Crypto::Result result = Crypto::DecodeBase64(text);
        EXPECT_FALSE(result.ok) << name;
        EXPECT_TRUE(result.bytes.empty()) << name;
        EXPECT_FALSE(result.error.empty()) << name;
    }
}

} // namespace
