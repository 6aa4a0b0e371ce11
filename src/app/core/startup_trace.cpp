#include "app/core/startup_trace.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/render/texture_cache.h"

namespace ozu {

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Resident pages of the process, in megabytes.
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the allocator has handed out and not had back, in megabytes.
double heapMb() {
    const struct mallinfo2 info = mallinfo2();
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
    last_ = now;
}

}  // namespace ozu
