#include "engine/native/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/io/file_utils.h"
#include "engine/native/engine_notification_center.h"

namespace engine {

namespace {

// Formed before any crash: nothing may allocate inside the signal handler.
char dumpDir[4096];

void writeText(int fd, const char* s) {
    ssize_t ignored = write(fd, s, std::strlen(s));
    (void)ignored;
}

void onFatalSignal(int sig) {
    char path[4200];
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::snprintf(path, sizeof path, "%scrash-%d-%ld.dmp", dumpDir, static_cast<int>(getpid()),
                  static_cast<long>(ts.tv_nsec));
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        char head[64];
        std::snprintf(head, sizeof head, "fatal signal %d\n", sig);
        writeText(fd, head);
        void* frames[64];
        int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, fd);
        close(fd);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void installCrashHandler() {
    std::string dir = FileUtils::getInstance().getSupportPath();
    std::snprintf(dumpDir, sizeof dumpDir, "%s", dir.c_str());
    // Load the unwinder now; its first use may allocate.
    void* warm[1];
    backtrace(warm, 1);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onFatalSignal);
}

void reportEarlierCrashes() {
    FileUtils& fu = FileUtils::getInstance();
    for (const std::string& path : fu.listFiles(fu.getSupportPath())) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".dmp") != 0) continue;
        std::string marker = path + ".reported";
        if (fu.isFileExist(marker)) continue;
        std::string traceback = fu.readFile(path).value_or("");
        EngineNotificationCenter::get().post(EngineNotificationType::CRASH,
                                             {{"traceback", traceback}, {"dump_file", path}});
        fu.writeFile(marker, "");
    }
}

}  // namespace engine
