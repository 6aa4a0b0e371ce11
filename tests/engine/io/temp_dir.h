/*
 * Creates a uniquely named directory, points OZU_DATA_DIR at a data path inside it, and undoes
 * both on destruction. The variable belongs to the whole process, so two live instances would
 * overwrite each other's setting.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh directory per test, removed afterwards; the engine's data directories point into it.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ozu-io-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and tmpl then
        // holds the real name.
        path_ = mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
        setenv("OZU_DATA_DIR", (path_ + "data").c_str(), 1);
    }
    ~TempDir() {
        unsetenv("OZU_DATA_DIR");
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(path_ + rel).parent_path());
        std::ofstream(path_ + rel, std::ios::binary) << text;
        return path_ + rel;
    }

private:
    std::string path_;
};
