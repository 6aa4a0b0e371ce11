#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Ed25519 keys and signatures as raw bytes: 32 for a key, 64 for a signature.
struct SigningKeys {
    std::string privateKey;
    std::string publicKey;
};

std::optional<SigningKeys> generateSigningKeys();
// The public key of a private one; nothing for a key of the wrong length.
std::optional<std::string> publicKeyOf(std::string_view privateKey);
std::optional<std::string> signMessage(std::string_view privateKey, std::string_view message);
// False for any key or signature of the wrong length, as for a signature that does not match.
bool verifyMessage(std::string_view publicKey, std::string_view message, std::string_view signature);

// Lower-case hexadecimal; decoding takes lower case only, so every text has one meaning.
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);
bool isLowerHex(std::string_view text, std::size_t length);

}  // namespace engine
