// ozu-pack: writes and checks the update store.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/update/store_publish.h"

namespace {

// Returns 2 for a wrong command line, so a script can tell it from the 1 that finish() returns for
// a failed operation.
int usage() {
    std::fprintf(stderr,
                 "usage: ozu-pack keygen [--dir DIR]\n"
                 "       ozu-pack publish --root DIR --version S --key FILE --store STORE [--min-hot] "
                 "[--lazy GLOB]...\n"
                 "       ozu-pack verify --store STORE --pub FILE\n"
                 "  keygen writes update.key (mode 0600) and update.pub into DIR, by default %s\n",
                 ozu::defaultKeyFolder().c_str());
    return 2;
}

int finish(const ozu::PackOutcome& r) {
    // Success goes to stdout and failure to stderr, with the message unchanged.
    std::fprintf(r.ok ? stdout : stderr, "%s\n", r.message.c_str());
    return r.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string cmd = argv[1];
    ozu::PublishOptions publish;
    std::filesystem::path dir = ozu::defaultKeyFolder(), pub;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Null when the line ends.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        // The one option without a value, so it must be handled before value() eats the next
        // argument.
        if (a == "--min-hot") {
            publish.minHot = true;
            continue;
        }
        // The value is taken before the name is known; an unknown option still ends in usage
        // below.
        if (!(v = value())) return usage();
        if (a == "--root")
            publish.root = v;
        else if (a == "--version")
            publish.version = v;
        else if (a == "--key")
            publish.keyFile = v;
        else if (a == "--store")
            publish.store = v;
        else if (a == "--lazy")
            publish.lazy.emplace_back(v);
        else if (a == "--dir")
            dir = v;
        else if (a == "--pub")
            pub = v;
        else
            return usage();
    }
    if (cmd == "keygen") return finish(ozu::generateStoreKeys(dir));
    if (cmd == "publish") {
        // The parser accepts any option with any command, so each command checks here for the ones
        // it needs.
        if (publish.root.empty() || publish.version.empty() || publish.keyFile.empty() ||
            publish.store.empty())
            return usage();
        return finish(ozu::publishStore(publish));
    }
    if (cmd == "verify") {
        if (publish.store.empty() || pub.empty()) return usage();
        return finish(ozu::verifyStore(publish.store, pub));
    }
    return usage();
}
