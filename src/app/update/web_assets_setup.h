#pragma once

#include <string>

namespace ozu {

class AppContext;
class SilenceDownloader;

// The store's download base the update centre named, kept for the fetches after the start.
std::string& resDownloadUrl();

// With the update folder in use, files marked for later are fetched from the store when a screen
// needs them; without it the packaged files are all there is.
void installWebAssets(AppContext& context);
// The background download of the files marked for later; none without the update folder.
SilenceDownloader* silenceDownloader();
// --fetch-marked: the background download starts with the game instead of a minute into the city.
bool& fetchMarkedAtStart();
// --back-update: asks the server for its version once the game runs and prepares a newer one.
bool& backUpdateAtStart();

}  // namespace ozu
