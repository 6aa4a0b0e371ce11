/*
 * Writes lines to standard output, flushing each one so it shows at once even when output is
 * redirected.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <set>
#include <string>

namespace engine {

void log(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void logOnce(std::string_view key, std::string_view line) {
    // std::less<> lets count take the string_view directly.
    static std::set<std::string, std::less<>> seen;
    if (seen.count(key)) return;
    seen.emplace(key);
    log(line);
}

}  // namespace engine
