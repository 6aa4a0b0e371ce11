#pragma once

#include <string_view>

namespace ozu {

// The start-up's steps, each with the time since the run began, its own time and the memory in
// use once it is done (resident, the allocator's, and the decoded pictures among it), printed as "ozu:
// startup" lines when switched on (`ozu --trace-startup`), so the slow steps can be found. Off, a mark costs
// a test of one flag.
class StartupTrace {
public:
    static StartupTrace& get();

    // Starts the clock; the marks after it print.
    void enable();
    bool enabled() const { return enabled_; }
    // The end of a step.
    void mark(std::string_view step);
    // A line of its own under the last step.
    void note(std::string_view text);
    // Lines of what is resident now by mapping (the heap, each library, the rest), largest first.
    void noteResidentMappings();
    // Lines of the decoded pictures by size, largest first: those of 256 KB or more one by one, the
    // rest summed, each marked held (by a node, a frame or a font) or only kept by the cache.
    void noteDecodedPictures();

private:
    bool enabled_ = false;
    double start_ = 0;
    double last_ = 0;
};

inline void traceStartup(std::string_view step) {
    if (StartupTrace::get().enabled()) StartupTrace::get().mark(step);
}

}  // namespace ozu
