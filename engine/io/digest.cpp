/*
 * Computes md5 and sha256 side by side with OpenSSL, so the data passes through only once. The
 * file and string helpers feed a StreamDigest and take its result.
 */
#include "engine/io/digest.h"

#include <fstream>
#include <vector>

#include <openssl/evp.h>

#include "engine/io/signing.h"

namespace engine {

struct StreamDigest::State {
    EVP_MD_CTX* md5 = EVP_MD_CTX_new();
    EVP_MD_CTX* sha = EVP_MD_CTX_new();
    ~State() {
        EVP_MD_CTX_free(md5);
        EVP_MD_CTX_free(sha);
    }
};

StreamDigest::StreamDigest() : state_(std::make_unique<State>()) {
    reset();
}

// Defined here because unique_ptr needs the complete State to delete it.
StreamDigest::~StreamDigest() = default;

void StreamDigest::reset() {
    EVP_DigestInit_ex(state_->md5, EVP_md5(), nullptr);
    EVP_DigestInit_ex(state_->sha, EVP_sha256(), nullptr);
}

void StreamDigest::add(std::string_view data) {
    EVP_DigestUpdate(state_->md5, data.data(), data.size());
    EVP_DigestUpdate(state_->sha, data.data(), data.size());
}

StreamDigest::Result StreamDigest::finish() {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    Result r;
    EVP_DigestFinal_ex(state_->md5, out, &len);
    r.md5 = toHex(std::string_view(reinterpret_cast<const char*>(out), len));
    // Reusing out is fine, as the md5 has already been turned into text.
    EVP_DigestFinal_ex(state_->sha, out, &len);
    r.sha256 = toHex(std::string_view(reinterpret_cast<const char*>(out), len));
    // A finalized context must be initialized again before it accepts more data.
    reset();
    return r;
}

std::optional<StreamDigest::Result> digestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    StreamDigest d;
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        // The last read is usually short and sets the fail bit, yet gcount still tells what
        // arrived: 100000 bytes come as 65536 and 34464.
        d.add(std::string_view(buf.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Reaching the end also sets failbit, so only badbit marks a read error.
    if (in.bad()) return std::nullopt;
    return d.finish();
}

std::string sha256OfData(std::string_view data) {
    StreamDigest d;
    d.add(data);
    return d.finish().sha256;
}

}  // namespace engine
