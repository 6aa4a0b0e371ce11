#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds and touches files. Relative names are looked up through the search paths in order
// (the first path that holds the file wins), then in the resource root itself. Directory
// results end with "/".
class FileUtils {
public:
    static FileUtils& getInstance();
    // Back to the defaults: no search paths, root and data directories from the environment.
    void reset();

    // Relative search paths are taken from the resource root.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Where the packaged files live: $OZU_RESOURCE_ROOT, else the working directory.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return root_; }

    // The full path of a file found through the search paths; "" when there is none.
    // Absolute names are answered as they are when the file exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    std::optional<std::string> readFile(const std::string& filename) const;
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    bool writeFile(const std::string& fullPath, const std::string& data) const;
    long long getFileSize(const std::string& filename) const;

    // The full path of every regular file in a directory, sorted by name.
    std::vector<std::string> listFiles(const std::string& dirPath) const;
    // Creates missing parents too.
    bool createDirectory(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    bool renameFile(const std::string& dirPath, const std::string& oldName, const std::string& newName) const;

    // Hexadecimal md5 of a file's bytes; "" when it cannot be read.
    std::string md5(const std::string& filename) const;
    static std::string md5OfData(const std::string& data);

    // Per-user directories, created on first use. Their common base is $OZU_DATA_DIR, else
    // $XDG_DATA_HOME/ozu, else ~/.local/share/ozu.
    std::string getWritablePath() const;
    std::string getSupportPath() const;
    std::string getDocumentPath() const;
    std::string getDataRoot() const;

    // Log (once per name) when a file is asked for and not found.
    void setNotifyMissingFile(bool on) { notifyMissing_ = on; }

private:
    FileUtils();
    std::string dataDir(const char* leaf) const;
    // A search path as a directory prefix; "" is the resource root.
    std::string resolve(const std::string& searchPath) const;

    std::vector<std::string> searchPaths_;
    std::string root_;
    bool notifyMissing_ = true;
};

}  // namespace engine
