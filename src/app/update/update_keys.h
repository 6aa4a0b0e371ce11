#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ozu {

// Key files: a first line naming the kind, then the key in hexadecimal. The private one is written
// with mode 0600 and never inside the checkout.
inline constexpr std::string_view PRIVATE_KEY_HEADER = "ozu-update-private-key";
inline constexpr std::string_view PUBLIC_KEY_HEADER = "ozu-update-public-key";

// The raw key of a key file; nothing when the file is not one of the kind.
std::optional<std::string> readKeyFile(const std::filesystem::path& file, bool privateKey);
bool writeKeyFile(const std::filesystem::path& file, const std::string& key, bool privateKey);
std::string keyFileText(const std::string& key, bool privateKey);

// The public key the client verifies lists with: set when the package is built (CMake's
// OZU_UPDATE_PUBKEY, hexadecimal). Empty when the build has none; then every list is refused.
std::string configuredUpdateKey();

}  // namespace ozu
