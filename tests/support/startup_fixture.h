#pragma once

#include <filesystem>
#include <string>

namespace ozu::test {

// A temporary data directory (support, writable and document folders) and a clean engine, undone
// afterwards.
class StartupSandbox {
public:
    StartupSandbox();
    ~StartupSandbox();
    StartupSandbox(const StartupSandbox&) = delete;
    StartupSandbox& operator=(const StartupSandbox&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Writes a file under the sandbox, creating its folders.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path dir_;
};

// The checkout's script folder, where the shipped data tables are.
std::filesystem::path shippedScripts();

// A package information file holding the given dictionary body.
std::string infosFile(const std::string& dictBody);

}  // namespace ozu::test
