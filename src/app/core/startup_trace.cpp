/*
 * Prints timing and memory lines to standard output while tracing is on. enable() sets the time
 * base, and each mark() prints the time since then and since the previous mark, with the memory in
 * use. The two longer reports read the process's mappings and the texture cache and print through
 * note(), which leaves the times alone. Until enable() is called, marks, notes and reports return
 * at once.
 */
#include "app/core/startup_trace.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/texture_cache.h"

namespace ozu {

namespace {

// The steady clock's zero point is arbitrary, so only the difference between two readings means
// anything.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Resident pages of the process, in megabytes.
double residentMb() {
    // The first two numbers are total and resident size, both counted in pages, hence the page
    // size below.
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the allocator has handed out and not had back, in megabytes.
double heapMb() {
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts the bytes in use inside the arenas, hblkhd the large blocks mapped on their
    // own, so the sum needs both.
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace

StartupTrace& StartupTrace::get() {
    static StartupTrace trace;
    return trace;
}

void StartupTrace::enable() {
    enabled_ = true;
    start_ = last_ = nowMs();
}

void StartupTrace::mark(std::string_view step) {
    if (!enabled_) return;
    const double now = nowMs();
    const double pictures =
        static_cast<double>(engine::TextureCache::instance().decodedBytes()) / (1024.0 * 1024.0);
    std::printf("ozu: startup %8.1f ms %+8.1f ms  rss %6.1f MB  heap %6.1f MB  pictures %5.1f MB  %.*s\n",
                now - start_, now - last_, residentMb(), heapMb(), pictures, static_cast<int>(step.size()),
                step.data());
    std::fflush(stdout);
    // `now` was read before the memory figures, so the cost of gathering and printing them falls
    // into the next step's time.
    last_ = now;
}

}  // namespace ozu

namespace ozu {

void StartupTrace::note(std::string_view text) {
    if (!enabled_) return;
    std::printf("ozu: startup   %.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
}

}  // namespace ozu

namespace ozu {

void StartupTrace::noteResidentMappings() {
    if (!enabled_) return;
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long long> kb;
    std::string line, name;
    while (std::getline(smaps, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        // A header starts with an address range such as 7f10-7f20, which has a dash; field names
        // end in a colon.
        if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: address, rights, offset, device, inode, then its path if any.
            std::string field;
            for (int i = 0; i < 4; ++i) words >> field;
            name.clear();
            std::getline(words >> std::ws, name);
            const auto slash = name.find_last_of('/');
            if (slash != std::string::npos) name = name.substr(slash + 1);
            if (name.empty()) name = "[anonymous]";
        } else if (first == "Rss:") {
            long long value = 0;
            words >> value;
            // Mappings that share a file name add up under one entry, as a library usually has
            // several.
            kb[name] += value;
        }
    }
    std::vector<std::pair<long long, std::string>> order;
    for (const auto& [mapping, size] : kb) order.emplace_back(size, mapping);
    std::sort(order.rbegin(), order.rend());
    for (const auto& [size, mapping] : order)
        if (size >= 512) note("resident " + std::to_string(size / 1024) + " MB  " + mapping);
}

}  // namespace ozu

namespace ozu {

void StartupTrace::noteDecodedPictures() {
    if (!enabled_) return;
    constexpr double MB = 1024.0 * 1024.0;
    std::size_t smallBytes = 0, smallCount = 0, kept = 0;
    char line[512];
    for (const auto& p : engine::TextureCache::instance().decodedPictures()) {
        // Counted before the size test, so small pictures are in this total too.
        if (!p.held) kept += p.bytes;
        if (p.bytes < (256u << 10)) {
            smallBytes += p.bytes;
            ++smallCount;
            continue;
        }
        // A line longer than the buffer is cut, so a long key may lose its end.
        std::snprintf(line, sizeof line, "picture %5.2f MB  %dx%d  %d bytes a texel  %s  %s", p.bytes / MB,
                      p.width, p.height, p.channels, p.held ? "held" : "kept", p.key.c_str());
        note(line);
    }
    std::snprintf(line, sizeof line, "pictures under 256 KB: %zu, %.2f MB; kept by the cache alone: %.2f MB",
                  smallCount, smallBytes / MB, kept / MB);
    note(line);
}

}  // namespace ozu
