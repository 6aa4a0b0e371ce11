#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::test {

// The ozu-devserver program as a child process, for what only the program shows: its exit code
// and message, a kill, a restart on the same store. It picks a free port on 127.0.0.1.
class DevServerProgram {
public:
    // How it starts: with --tables naming the shipped ones or left to find them, and in which
    // working folder (empty: the test's).
    struct Launch {
        bool passTables = true;
        std::filesystem::path workingDir;
    };
    // Starts `binary` with --port 0, --url-file in `dir`, --tables (the shipped ones) and `args`,
    // and waits up to five seconds for its address.
    DevServerProgram(const std::string& binary, const std::filesystem::path& dir,
                     std::vector<std::string> args, const Launch& launch);
    DevServerProgram(const std::string& binary, const std::filesystem::path& dir,
                     std::vector<std::string> args)
        : DevServerProgram(binary, dir, std::move(args), Launch{}) {}
    ~DevServerProgram();
    DevServerProgram(const DevServerProgram&) = delete;
    DevServerProgram& operator=(const DevServerProgram&) = delete;

    // "127.0.0.1:PORT", empty when the program never gave its address.
    const std::string& hostPort() const { return hostPort_; }
    // POSTs the payload as the client does, on a connection of its own; null without an answer.
    nlohmann::json post(const nlohmann::json& payload) const;
    // Sends the signal and waits: the exit code, or 128 + the signal that ended it.
    int stop(int signal);
    // What the program wrote to standard error.
    std::string errors() const;

private:
    pid_t pid_ = -1;
    // The exit code once the program has ended.
    std::optional<int> ended_;
    std::filesystem::path errors_;
    std::string hostPort_;
};

}  // namespace ozu::test
