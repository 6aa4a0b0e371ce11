/*
 * Converts raw keys to two-line text files and back, and supplies the key set at build time.
 * readKeyFile accepts just the layout keyFileText produces, so the two have to change together.
 */
#include "app/update/update_keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/io/signing.h"

#ifndef OZU_UPDATE_PUBKEY
#define OZU_UPDATE_PUBKEY ""
#endif

namespace ozu {

std::string keyFileText(const std::string& key, bool privateKey) {
    return std::string(privateKey ? PRIVATE_KEY_HEADER : PUBLIC_KEY_HEADER) + "\n" + engine::toHex(key) +
           "\n";
}

std::optional<std::string> readKeyFile(const std::filesystem::path& file, bool privateKey) {
    std::ifstream in(file);
    std::string header, hex;
    if (!std::getline(in, header) || !std::getline(in, hex)) return std::nullopt;
    // 64 hexadecimal digits decode to 32 raw bytes; upper-case digits or a header of the other
    // kind give nothing. Lines after the second are not looked at.
    if (header != (privateKey ? PRIVATE_KEY_HEADER : PUBLIC_KEY_HEADER) || !engine::isLowerHex(hex, 64))
        return std::nullopt;
    return engine::fromHex(hex);
}

bool writeKeyFile(const std::filesystem::path& file, const std::string& key, bool privateKey) {
    const std::string text = keyFileText(key, privateKey);
    const std::string tmp = file.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, privateKey ? 0600 : 0644);
    if (fd < 0) return false;
    // The mode of a file that existed before is not changed by open.
    bool ok = ::fchmod(fd, privateKey ? 0600 : 0644) == 0 &&
              ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // The rename comes after the sync and the close, so the real name goes from the old content to
    // the complete new one in a single step.
    if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

std::string configuredUpdateKey() {
    auto key = engine::fromHex(OZU_UPDATE_PUBKEY);
    return key && key->size() == 32 ? *key : std::string();
}

}  // namespace ozu
