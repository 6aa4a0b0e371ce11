#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/loop_queue.h"

namespace engine {

// What an archive may hold. Every name must be a safe relative path and begin with none of the
// refused prefixes, neither as it stands nor after `prefix` (the archive's folder in its tree).
struct UnzipLimits {
    std::uint64_t maxBytes = 256ull << 20;
    std::string prefix;
    std::vector<std::string> refusedPrefixes;
};

struct UnzipOutcome {
    int result = 0;
    int code = 0;
    // The files written, relative to the destination.
    std::vector<std::string> files;
};

// Unpacks zip archives. An archive with one bad name, or more bytes than the limit, is refused
// whole: nothing of it stays written.
class UnzipUtils {
public:
    static constexpr int RESULT_SUCCESS = 0;
    static constexpr int RESULT_OPEN = 1;
    static constexpr int RESULT_BAD_NAME = 2;
    static constexpr int RESULT_TOO_LARGE = 3;
    static constexpr int RESULT_WRITE = 4;
    static constexpr int RESULT_CORRUPT = 5;

    using Progress = std::function<void(std::uint64_t bytes)>;
    using Done = std::function<void(int result, int code)>;

    UnzipUtils() = default;
    ~UnzipUtils();
    UnzipUtils(const UnzipUtils&) = delete;
    UnzipUtils& operator=(const UnzipUtils&) = delete;

    // On a worker thread; the callbacks run from poll.
    void unzipFile(const std::string& archive, const std::string& destDir, Progress progress, Done done,
                   UnzipLimits limits = {});
    std::size_t poll();
    bool busy() const { return !jobs_.empty(); }

    // The same work on the calling thread (progress is called on it).
    static UnzipOutcome unzipInto(const std::string& archive, const std::string& destDir,
                                  const UnzipLimits& limits, const Progress& progress = {},
                                  const std::atomic<bool>* stop = nullptr);
    // The bytes the archive says it unpacks to; nothing for an unreadable one.
    static std::optional<std::uint64_t> unpackedSize(const std::string& archive);

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> stop;
    };
    LoopQueue queue_;
    std::map<int, Job> jobs_;
    int nextId_ = 1;
};

}  // namespace engine
