/*
 * Makes Ed25519 keys, signs and verifies with them through OpenSSL's EVP calls, and turns bytes
 * into hexadecimal text and back. Each call builds its own key object and digest context from raw
 * bytes, so calls share no state. Lengths are tested before the bytes reach OpenSSL, and failures
 * come back as an empty optional or false. hexValue sets the accepted alphabet for both decoding
 * and checking.
 */
#include "engine/io/signing.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine {

namespace {

constexpr std::size_t KEY_BYTES = 32;
constexpr std::size_t SIGNATURE_BYTES = 64;

// With these deleters the early returns below release the OpenSSL objects by themselves.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

const unsigned char* bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::optional<SigningKeys> generateSigningKeys() {
    std::string seed(KEY_BYTES, '\0');
    // An Ed25519 private key is simply 32 random bytes. Only a result of 1 means the seed was
    // filled.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(seed.data()), static_cast<int>(seed.size())) != 1)
        return std::nullopt;
    auto pub = publicKeyOf(seed);
    if (!pub) return std::nullopt;
    return SigningKeys{seed, *pub};
}

std::optional<std::string> publicKeyOf(std::string_view privateKey) {
    if (privateKey.size() != KEY_BYTES) return std::nullopt;
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateKey), privateKey.size()));
    if (!key) return std::nullopt;
    std::string pub(KEY_BYTES, '\0');
    std::size_t len = pub.size();
    // len goes in as the room in pub and comes back as the bytes written, so both status and
    // length are tested.
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(pub.data()), &len) != 1 ||
        len != KEY_BYTES)
        return std::nullopt;
    return pub;
}

std::optional<std::string> signMessage(std::string_view privateKey, std::string_view message) {
    if (privateKey.size() != KEY_BYTES) return std::nullopt;
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateKey), privateKey.size()));
    Context ctx(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so the digest argument must stay null and the message is
    // passed whole in one call.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return std::nullopt;
    std::string sig(SIGNATURE_BYTES, '\0');
    std::size_t len = sig.size();
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len, bytes(message),
                       message.size()) != 1 ||
        len != SIGNATURE_BYTES)
        return std::nullopt;
    return sig;
}

bool verifyMessage(std::string_view publicKey, std::string_view message, std::string_view signature) {
    if (publicKey.size() != KEY_BYTES || signature.size() != SIGNATURE_BYTES) return false;
    Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), publicKey.size()));
    Context ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // OpenSSL can also return a negative number on error, which would count as true; only exactly
    // 1 is a match.
    return EVP_DigestVerify(ctx.get(), bytes(signature), signature.size(), bytes(message), message.size()) ==
           1;
}

std::string toHex(std::string_view data) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    // Read as unsigned so that the shift stays in 0 to 15: byte 0xAF gives indexes 10 and 15,
    // written "af".
    for (unsigned char c : data) {
        out.push_back(DIGITS[c >> 4]);
        out.push_back(DIGITS[c & 15]);
    }
    return out;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::optional<std::string> fromHex(std::string_view hex) {
    // Two digits make one byte. Empty text passes and decodes to an empty string, which differs
    // from nothing.
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexValue(hex[i]), lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "1f", hi is 1 and lo is 15, so the byte is 31.
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// The length counts characters, not bytes: a 32-byte key needs 64.
bool isLowerHex(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (hexValue(c) < 0) return false;
    return true;
}

}  // namespace engine
