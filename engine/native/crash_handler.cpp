/*
 * Writes a native backtrace to disk when a fatal signal arrives, and on a later start turns each
 * dump left behind into a CRASH notification. installCrashHandler must fill dumpDir and call
 * backtrace once before it registers the handler, because onFatalSignal relies on both. The two
 * halves share no memory, only the dump files and the ".reported" markers beside them.
 */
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

// Appends the decimal digits of n at out; snprintf is not async-signal-safe.
char* appendNumber(char* out, const char* end, long n) {
    char digits[24];
    int count = 0;
    // Negating in unsigned arithmetic keeps the smallest long well defined, where -n would
    // overflow.
    unsigned long v = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && count < 24);
    if (n < 0 && out < end) *out++ = '-';
    while (count && out < end) *out++ = digits[--count];
    return out;
}

char* appendText(char* out, const char* end, const char* s) {
    while (*s && out < end) *out++ = *s++;
    return out;
}

// Only async-signal-safe calls from here on: the heap may be what broke.
void onFatalSignal(int sig) {
    char path[4200];
    // One byte stays free for the terminator, however much text is cut.
    const char* end = path + sizeof path - 1;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // No separator is added, so dumpDir must end in a slash: "/s/", process 42 and 1234 ns give
    // "/s/crash-42-1234.dmp".
    char* p = appendText(path, end, dumpDir);
    p = appendText(p, end, "crash-");
    p = appendNumber(p, end, static_cast<long>(getpid()));
    p = appendText(p, end, "-");
    p = appendNumber(p, end, static_cast<long>(ts.tv_nsec));
    p = appendText(p, end, ".dmp");
    *p = '\0';
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        char head[64];
        char* h = appendText(head, head + sizeof head - 2, "fatal signal ");
        h = appendNumber(h, head + sizeof head - 2, sig);
        *h++ = '\n';
        *h = '\0';
        writeText(fd, head);
        void* frames[64];
        int n = backtrace(frames, 64);
        // Writes straight to the descriptor, whereas backtrace_symbols would allocate its result.
        backtrace_symbols_fd(frames, n, fd);
        close(fd);
    }
    // With the default action back in place, the raised signal ends the process instead of
    // entering this handler again.
    signal(sig, SIG_DFL);
    raise(sig);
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
        // An unreadable dump is still posted, with an empty traceback, and marked.
        std::string traceback = fu.readFile(path).value_or("");
        EngineNotificationCenter::get().post(EngineNotificationType::CRASH,
                                             {{"traceback", traceback}, {"dump_file", path}});
        fu.writeFile(marker, "");
    }
}

}  // namespace engine
