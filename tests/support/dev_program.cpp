/*
 * Starts a server binary with fork and exec, learns its address from a file the child writes, and
 * collects its exit status. pid_ is positive only while a child waits to be collected; ended_
 * takes over once that has happened, so stop can be called again and gives the same code.
 */
#include "support/dev_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "support/dev_client.h"

namespace ozu::test {

namespace {

// Follows the shell's convention: an exit with 3 gives 3, and an end by SIGKILL (9) gives 137.
int exitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

DevServerProgram::DevServerProgram(const std::string& binary, const std::filesystem::path& dir,
                                   std::vector<std::string> args, const Launch& launch) {
    const std::filesystem::path urlFile = dir / "url";
    // An address left by an earlier run in this folder would otherwise be taken for the new one.
    std::filesystem::remove(urlFile);
    errors_ = dir / "stderr.txt";
    if (launch.passTables) args.insert(args.begin(), {"--tables", shippedTableDir().string()});
    // Inserted last, so the binary comes first and the caller's own arguments stay at the end.
    args.insert(args.begin(), {binary, "--port", "0", "--url-file", urlFile.string()});
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must not change from here until execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        const int err = ::open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        const int out = ::open("/dev/null", O_WRONLY);
        if (out >= 0) ::dup2(out, 1);
        if (!launch.workingDir.empty() && ::chdir(launch.workingDir.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        // _exit leaves without running the exit handlers or flushing the buffers copied from the
        // test process.
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string url;
    while (url.empty() && std::chrono::steady_clock::now() < until) {
        std::ifstream in(urlFile);
        std::getline(in, url);
        if (!url.empty()) break;
        // A program that has ended gives no address.
        int status = 0;
        // WNOHANG returns 0 while the child still runs. Once it is collected, its pid may be
        // reused, so pid_ is cleared.
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = exitCode(status);
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (url.rfind("http://", 0) == 0) hostPort_ = url.substr(7, url.find('/', 7) - 7);
}

DevServerProgram::~DevServerProgram() {
    if (pid_ > 0) stop(SIGKILL);
}

nlohmann::json DevServerProgram::post(const nlohmann::json& payload) const {
    if (hostPort_.empty()) return nullptr;
    httplib::Client http("http://" + hostPort_);
    http.set_read_timeout(10);
    auto res = http.Post("/api", httplib::Params{{"payload", payload.dump()}});
    if (!res || res->status != 200) return nullptr;
    // The last argument turns parse exceptions off; a malformed body comes back as discarded and
    // is returned as null.
    nlohmann::json answer = nlohmann::json::parse(res->body, nullptr, false);
    return answer.is_discarded() ? nlohmann::json() : answer;
}

int DevServerProgram::stop(int signal) {
    if (pid_ > 0) {
        kill(pid_, signal);
        int status = 0;
        // Blocks until the child ends, so the signal must be one that ends it.
        if (waitpid(pid_, &status, 0) == pid_) ended_ = exitCode(status);
        pid_ = -1;
    }
    return ended_.value_or(-1);
}

std::string DevServerProgram::errors() const {
    std::ifstream in(errors_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace ozu::test
