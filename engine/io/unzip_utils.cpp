/*
 * Unpacks zip archives in two passes: the first lists and judges all names and declared sizes, the
 * second writes the files and counts the real bytes. unzipInto does this work on the calling
 * thread. unzipFile runs it on a worker that touches the owner only through queue_, whose entries
 * run from poll. Each job shares a stop flag with its worker and its queued callbacks, and the
 * destructor sets that flag and joins the threads.
 */
#include "engine/io/unzip_utils.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <minizip/unzip.h>

#include "engine/io/safe_path.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Closes the archive on every return path. file is null when the open failed, so callers test it
// first.
struct Archive {
    unzFile file = nullptr;
    explicit Archive(const std::string& path) : file(unzOpen64(path.c_str())) {}
    ~Archive() {
        if (file) unzClose(file);
    }
};

struct Member {
    std::string name;
    std::uint64_t size = 0;
    bool folder = false;
};

// Every member's name and declared size; nothing when the directory cannot be read.
std::optional<std::vector<Member>> members(unzFile zip) {
    std::vector<Member> out;
    int rc = unzGoToFirstFile(zip);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        Member m;
        // The length comes from the directory entry, so a NUL inside the name is kept for
        // isSafeRelativePath to refuse. A name of 1024 bytes or more keeps its first 1023, and the
        // NUL appended below gets it refused as well.
        m.name.assign(name, info.size_filename < sizeof name ? info.size_filename : sizeof name - 1);
        // A name that did not fit is cut, and a cut name must not pass as another file.
        if (info.size_filename >= sizeof name) m.name.push_back('\0');
        m.size = info.uncompressed_size;
        // Zip marks a folder by a trailing slash. It is taken off because isSafeRelativePath would
        // refuse the empty part after it: "a/b/" becomes "a/b".
        if (!m.name.empty() && m.name.back() == '/') {
            m.folder = true;
            m.name.pop_back();
        }
        out.push_back(std::move(m));
        rc = unzGoToNextFile(zip);
    }
    // Reaching the end of the list is the one normal way out of the loop; any other code means a
    // damaged directory.
    if (rc != UNZ_END_OF_LIST_OF_FILE) return std::nullopt;
    return out;
}

bool refusedName(const Member& m, const UnzipLimits& limits) {
    if (!isSafeRelativePath(m.name)) return true;
    // Judged both as named and where it lands, so no reading of the name reaches a refused folder.
    const std::string full = limits.prefix + m.name;
    // A plain text prefix test. With prefix "mods/" and refused "mods/core/", member "core/x" is
    // refused because it lands at "mods/core/x". A refused "core" also catches "corel.txt", and an
    // empty entry would refuse every name.
    for (const std::string& p : limits.refusedPrefixes)
        if (full.compare(0, p.size(), p) == 0 || m.name.compare(0, p.size(), p) == 0) return true;
    return false;
}

// Errors are ignored so that one file that cannot be removed does not keep the others from being
// tried.
void removeWritten(const fs::path& dest, const std::vector<std::string>& files) {
    std::error_code ec;
    for (const std::string& f : files) fs::remove(dest / f, ec);
}

}  // namespace

UnzipOutcome UnzipUtils::unzipInto(const std::string& archive, const std::string& destDir,
                                   const UnzipLimits& limits, const Progress& progress,
                                   const std::atomic<bool>* stop) {
    UnzipOutcome out;
    Archive zip(archive);
    if (!zip.file) {
        out.result = RESULT_OPEN;
        return out;
    }
    auto list = members(zip.file);
    if (!list) {
        out.result = RESULT_CORRUPT;
        return out;
    }
    // Names and declared sizes are judged before anything is written.
    std::uint64_t declared = 0;
    for (const Member& m : *list) {
        if (refusedName(m, limits)) {
            out.result = RESULT_BAD_NAME;
            return out;
        }
        declared += m.size;
        if (declared > limits.maxBytes) {
            out.result = RESULT_TOO_LARGE;
            return out;
        }
    }
    const fs::path dest(destDir);
    std::uint64_t written = 0;
    std::vector<char> buf(1 << 16);
    // Shared exit for failures after writing has begun. The caller must close the output file and
    // the current member first; the list is emptied because its files are removed.
    auto fail = [&](int result, int code) {
        removeWritten(dest, out.files);
        out.files.clear();
        out.result = result;
        out.code = code;
        return out;
    };
    // This walk visits entries in the order members() did, which is what pairs m with the
    // archive's current entry. Each pass of the loop must therefore advance both.
    int rc = unzGoToFirstFile(zip.file);
    for (const Member& m : *list) {
        if (rc != UNZ_OK) return fail(RESULT_CORRUPT, rc);
        std::error_code ec;
        if (m.folder) {
            fs::create_directories(dest / m.name, ec);
        } else {
            // The error is not looked at here: if the folder is not there, opening the file below
            // fails and reports it.
            fs::create_directories((dest / m.name).parent_path(), ec);
            if (unzOpenCurrentFile(zip.file) != UNZ_OK) return fail(RESULT_CORRUPT, 0);
            FILE* f = std::fopen((dest / m.name).c_str(), "wb");
            if (!f) {
                unzCloseCurrentFile(zip.file);
                return fail(RESULT_WRITE, errno);
            }
            // Listed as soon as it is open, so that a half-written file is removed too when a
            // later step fails.
            out.files.push_back(m.name);
            std::uint64_t member = 0;
            for (;;) {
                if (stop && stop->load()) {
                    std::fclose(f);
                    unzCloseCurrentFile(zip.file);
                    // Stopping uses the write result, told apart by the code ECANCELED.
                    return fail(RESULT_WRITE, ECANCELED);
                }
                // Negative is an error code, 0 is the end of the member, and anything else is the
                // number of bytes placed in buf.
                int n = unzReadCurrentFile(zip.file, buf.data(), static_cast<unsigned>(buf.size()));
                if (n < 0) {
                    std::fclose(f);
                    unzCloseCurrentFile(zip.file);
                    return fail(RESULT_CORRUPT, n);
                }
                if (n == 0) break;
                member += static_cast<std::uint64_t>(n);
                written += static_cast<std::uint64_t>(n);
                // The directory may lie about sizes; the bytes themselves are counted too.
                if (member > m.size || written > limits.maxBytes) {
                    std::fclose(f);
                    unzCloseCurrentFile(zip.file);
                    return fail(RESULT_TOO_LARGE, 0);
                }
                if (std::fwrite(buf.data(), 1, static_cast<std::size_t>(n), f) !=
                    static_cast<std::size_t>(n)) {
                    // Saved first, because the closing calls may change errno.
                    int err = errno;
                    std::fclose(f);
                    unzCloseCurrentFile(zip.file);
                    return fail(RESULT_WRITE, err);
                }
                // Reports when the total crosses a whole MiB. With full blocks of 65536, the
                // sixteenth moves it from 983040 to 1048576, so the shifted value goes from 0 to
                // 1. An archive below 1 MiB reports nothing.
                if (progress && (written >> 20) != ((written - static_cast<std::uint64_t>(n)) >> 20))
                    progress(written);
            }
            // fclose flushes buffered bytes, so a full disk may show up only here. The result is
            // held back until the member's check, which takes precedence.
            bool closed = std::fclose(f) == 0;
            // A member whose data fails its check reports it on closing.
            if (unzCloseCurrentFile(zip.file) != UNZ_OK) return fail(RESULT_CORRUPT, 0);
            if (!closed) return fail(RESULT_WRITE, errno);
        }
        rc = unzGoToNextFile(zip.file);
    }
    return out;
}

// Adds up declared sizes only; names, limits and the real data are judged by unzipInto.
std::optional<std::uint64_t> UnzipUtils::unpackedSize(const std::string& archive) {
    Archive zip(archive);
    if (!zip.file) return std::nullopt;
    auto list = members(zip.file);
    if (!list) return std::nullopt;
    std::uint64_t total = 0;
    for (const Member& m : *list) total += m.size;
    return total;
}

UnzipUtils::~UnzipUtils() {
    for (auto& [id, job] : jobs_) {
        // A running worker sees the flag before its next block and removes what it wrote. The join
        // must come before the members go away, since the worker still posts to queue_.
        job.stop->store(true);
        if (job.thread.joinable()) job.thread.join();
    }
}

void UnzipUtils::unzipFile(const std::string& archive, const std::string& destDir, Progress progress,
                           Done done, UnzipLimits limits) {
    int id = nextId_++;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    Job job;
    job.stop = stop;
    // Everything the worker needs is captured by value, as the caller's arguments may be gone
    // before it runs.
    job.thread = std::thread([this, id, stop, archive, destDir, progress, done, limits] {
        Progress post;
        if (progress)
            post = [this, stop, progress](std::uint64_t bytes) {
                queue_.post([stop, progress, bytes] {
                    // Tested when the entry runs, not when it is posted, because the stop may come
                    // in between.
                    if (!stop->load()) progress(bytes);
                });
            };
        UnzipOutcome r = unzipInto(archive, destDir, limits, post, stop.get());
        queue_.post([this, id, stop, done, r] {
            if (stop->load()) return;
            auto it = jobs_.find(id);
            if (it != jobs_.end()) {
                // The worker posts this entry as its last act, so the join is brief. The job is
                // erased before done runs, so busy() no longer counts it there, and done may start
                // another.
                it->second.thread.join();
                jobs_.erase(it);
            }
            if (done) done(r.result, r.code);
        });
    });
    jobs_.emplace(id, std::move(job));
}

std::size_t UnzipUtils::poll() {
    return queue_.poll();
}

}  // namespace engine
