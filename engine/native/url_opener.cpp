/*
 * Checks web addresses, records those that pass, and starts the browser for them when launching is
 * on. The record and the launching switch are process-wide and change independently: clearing the
 * record leaves the switch alone.
 */
#include "engine/native/url_opener.h"

#include <SDL.h>

#include <cctype>

#include "engine/base/log.h"

namespace engine {
namespace {

std::vector<std::string>& opened() {
    static std::vector<std::string> list;
    return list;
}

bool& launching() {
    static bool on = false;
    return on;
}

// Only text is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableURL(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/') return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool openURL(std::string_view url) {
    if (!isOpenableURL(url)) {
        // At most 80 characters of a refused address reach the log.
        log("open url: refused " + std::string(url.substr(0, 80)));
        return false;
    }
    opened().emplace_back(url);
    // SDL starts the desktop's opener directly (fork and exec), with the address as one argument.
    if (launching() && SDL_OpenURL(std::string(url).c_str()) != 0) {
        log(std::string("open url: ") + SDL_GetError());
    }
    // True means accepted and recorded; a browser that fails to start is only logged.
    return true;
}

void setURLLaunching(bool on) {
    launching() = on;
}

const std::vector<std::string>& openedURLs() {
    return opened();
}

void clearOpenedURLs() {
    opened().clear();
}

}  // namespace engine
