#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ozu {

using TsvRow = std::vector<std::string>;

// Writes the two header lines (titles, then keys) and the rows, fields joined by a tab and every
// line, the last included, ending with a line feed; the file is created or replaced. False, with
// the log line "error in writing record", when it cannot be written whole.
bool writeTsv(const std::filesystem::path& file, const TsvRow& titles, const TsvRow& keys,
              const std::vector<TsvRow>& rows);

// A force value as the exports write it: six digits after the decimal point.
std::string forceText(double value);

}  // namespace ozu
