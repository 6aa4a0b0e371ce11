/*
 * Writes tables as plain tab-separated text and formats numbers for them; fields go out unescaped,
 * so they must hold no tab or line feed.
 */
#include "export/tsv_file.h"

#include <cstdio>
#include <fstream>

#include "engine/base/log.h"

namespace ozu {

bool writeTsv(const std::filesystem::path& file, const TsvRow& titles, const TsvRow& keys,
              const std::vector<TsvRow>& rows) {
    // Binary mode keeps each line end a single line feed on Windows too.
    std::ofstream out(file, std::ios::out | std::ios::trunc | std::ios::binary);
    auto line = [&out](const TsvRow& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "\t" : "") << fields[i];
        out << '\n';
        return static_cast<bool>(out);
    };
    bool ok = static_cast<bool>(out) && line(titles) && line(keys);
    for (std::size_t i = 0; ok && i < rows.size(); ++i) ok = line(rows[i]);
    // Text may still sit in the buffer, and only the flush shows whether it could be written.
    if (ok) ok = static_cast<bool>(out.flush());
    if (!ok) engine::log("error in writing record");
    return ok;
}

std::string forceText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

}  // namespace ozu
