/*
 * Maps a table name to a relative path and gets the text through a replaceable reader function.
 * load and loadIfPresent share the name check and the path, and differ only in how they treat a
 * missing file. Nothing is cached here, so each call asks the reader again.
 */
#include "app/tables/table_source.h"

#include <cstdio>

#include "app/core/script_error.h"
#include "engine/io/file_utils.h"

namespace ozu {

namespace {

// Table names come from code (and story ids); anything else must not walk the file system.
bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        // Dots and slashes fail, so "../x" cannot become part of a path.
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
            // A file that cannot be opened or read in one root counts as absent there, and the
            // next root is tried.
            if (std::optional<std::string> text = readFile(root / rel)) return text;
        }
        return std::nullopt;
    });
}

TableSource TableSource::fromFileUtils(const engine::FileUtils& files) {
    // Only a reference is captured, so the FileUtils must outlive this source and its copies.
    return TableSource([&files](const std::string& rel) { return files.readFile(rel); });
}

std::optional<std::string> TableSource::readFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    // Sized from the file, then read on to its real end in case it grew.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) text.resize(size_t(size));
        std::rewind(file);
    }
    size_t have = std::fread(text.data(), 1, text.size(), file);
    // Cuts the text to what was really read, in case the file is now shorter than its measured
    // size.
    text.resize(have);
    char more[4096];
    while (size_t n = std::fread(more, 1, sizeof more, file)) text.append(more, n);
    // Asked before the close, while the stream is still valid. A read error gives nothing rather
    // than a truncated text.
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

std::string TableSource::relativePath(std::string_view name) {
    return "data/tables/" + std::string(name) + ".json";
}

std::string TableSource::load(std::string_view name) const {
    if (!isPlainName(name)) throw ScriptError("data table \"" + std::string(name) + "\": not a table name");
    // Calling an empty std::function would throw its own exception, so a source without a reader
    // reports "not found" instead.
    std::optional<std::string> text = reader_ ? reader_(relativePath(name)) : std::nullopt;
    if (!text) throw ScriptError("data table \"" + std::string(name) + "\": not found");
    return std::move(*text);
}

std::optional<std::string> TableSource::loadIfPresent(std::string_view name) const {
    // Only absence is tolerated: a malformed name still throws.
    if (!isPlainName(name)) throw ScriptError("data table \"" + std::string(name) + "\": not a table name");
    return reader_ ? reader_(relativePath(name)) : std::nullopt;
}

}  // namespace ozu
