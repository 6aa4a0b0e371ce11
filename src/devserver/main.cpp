// ozu-devserver: the development server that stands in for the game server.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "devserver/dev_server.h"

namespace {

namespace fs = std::filesystem;

// Starts the development server from its command line and keeps it running until a stop signal
// arrives. main fills two sets of options, one for the server and one for the update store, looks
// for the data tables if none were named, blocks the stop signals, and only then builds the server
// and listens. The address is printed and, if asked for, written to a file after that, and the
// main thread waits for a signal. The exit status is 2 for a bad command line, 1 for a failed
// start and 0 after a normal stop or the help text.
void usage(FILE* out) {
    std::fprintf(out,
                 "usage: ozu-devserver [--port N] [--url-file FILE] [--db FILE] [--reset] [--tables DIR]\n"
                 "  --port N        port on 127.0.0.1 (default 10000; 0 picks a free one)\n"
                 "  --url-file FILE write the server's address to FILE once it listens\n"
                 "  --db FILE       the store (default %s)\n"
                 "  --reset         start over with an empty store\n"
                 "  --gm            serve the chat's developer commands at a game-master address\n"
                 "  --tables DIR    the shipped data tables (default: src/data/tables of the checkout)\n"
                 "  --treasure-time S  every scavenging trip lasts S seconds\n"
                 "  --clock T       the server's time starts at T (epoch seconds or 2026-01-01T12:30+08:00)\n"
                 "                  and runs on from there\n",
                 ozu::dev::defaultStorePath().c_str());
    std::fprintf(out,
                 "  --store DIR     serve the update store DIR under /res/, with for tests:\n"
                 "  --throttle N    send each update file at N bytes per second\n"
                 "  --drop-after N  cut each update file after N bytes, sent without a length\n"
                 "  --corrupt NAME  serve the update file NAME with one byte changed\n"
                 "  --cut-once NAME cut the first answer for the update file NAME half way\n"
                 "  --no-range      answer ranges of update files with the whole file\n");
}

// The checkout's tables: under $OZU_RESOURCE_ROOT, the working directory or above the program.
#ifndef OZU_CONFIGURED_SOURCE_DIR
#define OZU_CONFIGURED_SOURCE_DIR ""
#endif

// Gathers the candidate roots in order of preference and returns the tables of the first one that
// holds misc.json. A root without it, even the one from the environment, is passed over in favour
// of the next. An empty path means that none fitted.
fs::path findTables() {
    std::vector<fs::path> roots;
    if (const char* root = std::getenv("OZU_RESOURCE_ROOT"); root && *root) roots.emplace_back(root);
    roots.push_back(fs::current_path());
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Climbs from the program's folder and stops before the file system's root: a program in
    // /home/u/build/bin tries that folder, /home/u/build, /home/u and /home. If the link cannot be
    // read, no folder is added.
    for (fs::path p = exe.parent_path(); !ec && !p.empty() && p != p.parent_path(); p = p.parent_path())
        roots.push_back(p);
    // A build folder outside the checkout finds the checkout it was configured from, as the client does.
    roots.emplace_back(OZU_CONFIGURED_SOURCE_DIR);
    for (const fs::path& r : roots) {
        // An empty root would turn into a path relative to the working directory, which has its
        // own place in the list.
        if (r.empty()) continue;
        if (fs::exists(r / "src" / "data" / "tables" / "misc.json")) return r / "src" / "data" / "tables";
    }
    return {};
}

// Writes a neighbouring temporary file and renames it into place, so a program waiting for the
// file never finds it half written. Being in the same folder, the rename stays within one file
// system and replaces an older file. False means the address was not delivered.
bool writeUrlFile(const fs::path& file, const std::string& url) {
    fs::path tmp = file;
    tmp += ".tmp";
    {
        // The inner block closes the stream, and so flushes the text, before the rename.
        std::ofstream out(tmp);
        if (!(out << url << "\n")) return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 10000;
    fs::path urlFile;
    ozu::dev::DevServerOptions options;
    ozu::dev::UpdateStoreOptions updates;
    options.db = ozu::dev::defaultStorePath();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Hands out the option's value and moves i past it, so the loop does not read the value as
        // an option. Each call consumes one argument, hence a branch must call it just once. With
        // nothing left it ends the program.
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ozu-devserver: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--port") {
            char* end = nullptr;
            long p = std::strtol(next(), &end, 10);
            // Anything left behind the digits is refused, so 80x is no port. A number too big for
            // strtol comes back as the largest long and fails the range test.
            if (!end || *end || p < 0 || p > 65535) {
                std::fprintf(stderr, "ozu-devserver: --port needs a number from 0 to 65535\n");
                return 2;
            }
            port = static_cast<int>(p);
        } else if (arg == "--url-file") {
            urlFile = next();
        } else if (arg == "--db") {
            options.db = next();
        } else if (arg == "--gm") {
            options.gm = true;
        } else if (arg == "--reset") {
            options.reset = true;
        } else if (arg == "--tables") {
            options.tables = next();
        } else if (arg == "--store") {
            updates.store = next();
        } else if (arg == "--throttle" || arg == "--drop-after") {
            char* end = nullptr;
            const char* text = next();
            long long n = std::strtoll(text, &end, 10);
            // Zero is refused along with negative numbers and trailing text.
            if (!end || *end || n <= 0) {
                std::fprintf(stderr, "ozu-devserver: %s needs a positive number\n", arg.c_str());
                return 2;
            }
            (arg == "--throttle" ? updates.throttle : updates.dropAfter) = n;
        } else if (arg == "--treasure-time") {
            char* end = nullptr;
            long long n = std::strtoll(next(), &end, 10);
            if (!end || *end || n <= 0) {
                std::fprintf(stderr, "ozu-devserver: --treasure-time needs a positive number of seconds\n");
                return 2;
            }
            options.treasureTime = n;
        } else if (arg == "--clock") {
            const char* text = next();
            // The result is empty when the text is in neither accepted form.
            const auto start = ozu::dev::parseClockTime(text);
            if (!start) {
                std::fprintf(stderr,
                             "ozu-devserver: --clock needs epoch seconds or a time such as "
                             "2026-01-01T12:30+08:00, not %s\n",
                             text);
                return 2;
            }
            options.clock = std::make_shared<ozu::dev::ShiftedDevClock>(*start);
        } else if (arg == "--corrupt") {
            updates.corrupt = next();
        } else if (arg == "--cut-once") {
            updates.cutOnce = next();
        } else if (arg == "--no-range") {
            updates.ignoreRanges = true;
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "ozu-devserver: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    // Only a missing --tables starts the search; a folder named there is taken as given.
    if (options.tables.empty()) options.tables = findTables();
    if (options.tables.empty()) {
        std::fprintf(stderr, "ozu-devserver: cannot find the data tables; pass --tables DIR\n");
        return 1;
    }

    // Signals are taken by this thread alone, so the server's threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // New threads inherit the mask of the thread that makes them, so this must come before the
    // server is built. Blocking is also what lets sigwait collect the signals: unblocked, their
    // default action would end the process without reaching stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        ozu::dev::DevServer server(options);
        server.setUpdateStore(updates);
        server.listen(port);
        std::printf("ozu-devserver: listening on %s (store %s)\n", server.url().c_str(), options.db.c_str());
        // Output to a pipe or file is buffered, and the thread is about to sleep, so without the
        // flush a reader would not see the address until the end.
        std::fflush(stdout);
        // Done only after listen, so whoever finds the file can connect at once, also when port 0
        // left the choice of port open.
        if (!urlFile.empty() && !writeUrlFile(urlFile, server.url())) {
            std::fprintf(stderr, "ozu-devserver: cannot write %s\n", urlFile.c_str());
            return 1;
        }
        int signal = 0;
        // Sleeps until one of the three blocked signals is pending and takes it; whichever it is,
        // the server is stopped the same way.
        sigwait(&stopSignals, &signal);
        std::printf("ozu-devserver: stopping\n");
        server.stop();
    } catch (const std::exception& e) {
        // Exceptions from building the server, listening or stopping end here as one line and a
        // failing status.
        std::fprintf(stderr, "ozu-devserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
