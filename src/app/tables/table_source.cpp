#include "app/tables/table_source.h"

#include <fstream>
#include <sstream>

#include "app/core/script_error.h"
#include "engine/io/file_utils.h"

namespace ozu {

namespace {

// Table names come from code (and story ids); anything else must not walk the file system.
bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

TableSource::TableSource(ScriptFileReader reader) : reader_(std::move(reader)) {}

TableSource TableSource::fromDirectories(std::vector<std::filesystem::path> roots) {
    return TableSource([roots = std::move(roots)](const std::string& rel) -> std::optional<std::string> {
        for (const auto& root : roots) {
            std::ifstream in(root / rel, std::ios::binary);
            if (!in) continue;
            std::ostringstream text;
            text << in.rdbuf();
            return std::move(text).str();
        }
        return std::nullopt;
    });
}

TableSource TableSource::fromFileUtils(const engine::FileUtils& files) {
    return TableSource([&files](const std::string& rel) { return files.readFile(rel); });
}

std::string TableSource::relativePath(std::string_view name) {
    return "data/tables/" + std::string(name) + ".json";
}

std::string TableSource::load(std::string_view name) const {
    if (!isPlainName(name)) throw ScriptError("data table \"" + std::string(name) + "\": not a table name");
    std::optional<std::string> text = reader_ ? reader_(relativePath(name)) : std::nullopt;
    if (!text) throw ScriptError("data table \"" + std::string(name) + "\": not found");
    return std::move(*text);
}

std::optional<std::string> TableSource::loadIfPresent(std::string_view name) const {
    if (!isPlainName(name)) throw ScriptError("data table \"" + std::string(name) + "\": not a table name");
    return reader_ ? reader_(relativePath(name)) : std::nullopt;
}

}  // namespace ozu
