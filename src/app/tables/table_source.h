#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FileUtils;
}

namespace ozu {

// Reads a file by its path relative to the script folder; nothing when no search path has it.
using ScriptFileReader = std::function<std::optional<std::string>(const std::string& relativePath)>;

// Finds the text of a data table by name, as "data/tables/<name>.json" under the script search
// paths, so an updated table wins over the packaged one.
class TableSource {
public:
    explicit TableSource(ScriptFileReader reader);

    // Searches the given script roots in order (update directory first, then the package).
    static TableSource fromDirectories(std::vector<std::filesystem::path> roots);
    // Reads through the engine's search paths, which the start-up points at the script folders.
    static TableSource fromFileUtils(const engine::FileUtils& files);

    static std::string relativePath(std::string_view name);
    // A whole file in one read; nothing when it cannot be opened.
    static std::optional<std::string> readFile(const std::filesystem::path& path);

    // The table's file text; a ScriptError naming the table when it cannot be found.
    std::string load(std::string_view name) const;
    // The same for a table the client can do without: nothing when no search path has it.
    std::optional<std::string> loadIfPresent(std::string_view name) const;

private:
    ScriptFileReader reader_;
};

}  // namespace ozu
