#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether an address may be opened: http or https, a host, and no blank or control character
// (an address from a server must not smuggle a second one, or reach local files or scripts).
bool isOpenableURL(std::string_view url);

// Opens an address in the system's browser, never through a shell. Every address that passes is
// recorded, newest last; the browser is only started once launching is switched on (the desktop
// program does so when it shows a window), so headless runs and tests only record.
bool openURL(std::string_view url);
void setURLLaunching(bool on);
const std::vector<std::string>& openedURLs();
void clearOpenedURLs();

}  // namespace engine
