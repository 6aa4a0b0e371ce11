/*
 * Maps file names to full paths and does the file work on them. Lookups by name go through
 * fullPathForFilename, which tries the search paths and then the root, while writing, listing,
 * renaming and removing take their paths as given. Failures come back as false, an empty string,
 * an empty optional or -1, with filesystem errors collected in error codes instead of thrown. The
 * data directories are worked out from the environment on each call.
 */
#include "engine/io/file_utils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty path stays empty; adding a slash would turn it into the filesystem root.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// The error_code overload makes a missing or unreachable path answer false instead of throwing.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string toHex(const unsigned char* bytes, unsigned n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        // High four bits first: the byte 0xAF becomes "af".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    searchPaths_.clear();
    std::error_code ec;
    root_ = withSlash(envOr("OZU_RESOURCE_ROOT", fs::current_path(ec).string()));
    notifyMissing_ = true;
}

void FileUtils::setResourceRoot(const std::string& root) {
    root_ = withSlash(root);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) addSearchPath(p);
}

// Paths are compared after the slash is added, so "img" and "img/" are the same entry. A path
// already listed keeps its place, even when front is true.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = withSlash(path);
    if (std::find(searchPaths_.begin(), searchPaths_.end(), p) != searchPaths_.end()) return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

// With the root "/app/res/", "img/" becomes "/app/res/img/", while "/img/" is left alone.
std::string FileUtils::resolve(const std::string& searchPath) const {
    if (searchPath.empty()) return root_;
    return searchPath.front() == '/' ? searchPath : root_ + searchPath;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // An absolute name bypasses the search paths, and a miss is not logged.
    if (filename.front() == '/') return isRegularFile(filename) ? filename : "";
    for (const auto& sp : searchPaths_) {
        std::string candidate = resolve(sp) + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    if (isRegularFile(root_ + filename)) return root_ + filename;
    if (notifyMissing_) logOnce("missing-file:" + filename, "file not found: " + filename);
    return "";
}

// Follows the same lookup order as fullPathForFilename but never logs, so it suits probing for
// optional files.
bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    if (filename.front() == '/') return isRegularFile(filename);
    for (const auto& sp : searchPaths_)
        if (isRegularFile(resolve(sp) + filename)) return true;
    return isRegularFile(root_ + filename);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    // Relative names are tried against the root only; the search paths play no part.
    std::string p = !path.empty() && path.front() == '/' ? path : root_ + path;
    return fs::is_directory(p, ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, which differs from the nullopt of a missing one.
    return ss.str();
}

bool FileUtils::writeFile(const std::string& fullPath, const std::string& data) const {
    // The temporary file sits beside the target, so the rename stays within one directory. Until
    // that rename the old contents remain in place, and a failed write removes only the temporary
    // file.
    std::string tmp = fullPath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    // The stream's block has ended, so the file is closed before it is renamed.
    std::error_code ec;
    fs::rename(tmp, fullPath, ec);
    if (ec) std::remove(tmp.c_str());
    return !ec;
}

long long FileUtils::getFileSize(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return -1;
    std::error_code ec;
    auto n = fs::file_size(full, ec);
    return ec ? -1 : static_cast<long long>(n);
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> out;
    std::error_code ec;
    std::string dir = withSlash(dirPath);
    // An error, such as a missing directory, ends the loop and leaves whatever was gathered so
    // far, possibly nothing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (it->is_regular_file(fe)) out.push_back(dir + it->path().filename().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a directory that already exists, so success is judged
    // by whether the directory is there afterwards.
    return fs::is_directory(path, ec);
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    // remove_all would also delete a plain file, so anything but a directory is refused.
    if (!fs::is_directory(path, ec)) return false;
    fs::remove_all(path, ec);
    return !ec;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // The type check comes first because fs::remove also deletes empty directories.
    return isRegularFile(path) && fs::remove(path, ec) && !ec;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    std::error_code ec;
    if (!fs::exists(oldPath, ec)) return false;
    fs::rename(oldPath, newPath, ec);
    return !ec;
}

bool FileUtils::renameFile(const std::string& dirPath, const std::string& oldName,
                           const std::string& newName) const {
    std::string dir = withSlash(dirPath);
    return renameFile(dir + oldName, dir + newName);
}

std::string FileUtils::md5OfData(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (!EVP_Digest(data.data(), data.size(), digest, &len, EVP_md5(), nullptr)) return "";
    return toHex(digest, len);
}

// Reads in pieces of 64 KiB, so memory use does not grow with the file. An empty file still gets
// the digest of zero bytes, not "".
std::string FileUtils::md5(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return "";
    std::ifstream in(full, std::ios::binary);
    if (!in) return "";
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx) return "";
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    char buf[64 * 1024];
    while (in) {
        in.read(buf, sizeof buf);
        // The final short read ends the loop but may still have delivered bytes, hence the check
        // on gcount.
        if (in.gcount() > 0) EVP_DigestUpdate(ctx, buf, static_cast<std::size_t>(in.gcount()));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(ctx, digest, &len);
    EVP_MD_CTX_free(ctx);
    return toHex(digest, len);
}

std::string FileUtils::getDataRoot() const {
    const char* home = std::getenv("HOME");
    // With only HOME set, to "/home/u", the result is "/home/u/.local/share/ozu/". Without HOME
    // the base falls back to "/tmp". OZU_DATA_DIR replaces the whole path, so no "ozu" is added to
    // it.
    std::string xdg = envOr("XDG_DATA_HOME", std::string(home && *home ? home : "/tmp") + "/.local/share");
    return withSlash(envOr("OZU_DATA_DIR", withSlash(xdg) + "ozu"));
}

std::string FileUtils::dataDir(const char* leaf) const {
    // The data root already ends with a slash, so leaf follows it directly.
    std::string dir = getDataRoot() + leaf + "/";
    createDirectory(dir);
    return dir;
}

std::string FileUtils::getWritablePath() const {
    return dataDir("writable");
}

std::string FileUtils::getSupportPath() const {
    return dataDir("support");
}

std::string FileUtils::getDocumentPath() const {
    return dataDir("documents");
}

}  // namespace engine
