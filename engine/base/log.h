#pragma once

#include <string_view>

namespace engine {

// Plain log lines on standard output, as the game prints them.
void log(std::string_view line);

// Logs a line only the first time this key is seen (missing files, unknown frames).
void logOnce(std::string_view key, std::string_view line);

}  // namespace engine
