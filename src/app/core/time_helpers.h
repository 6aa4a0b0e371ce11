#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ozu {

// The text of a translation key; the time helpers take one so they can be used without a client.
using Translator = std::function<std::string(std::string_view key)>;
// The installed client's translation, or the key itself when no client is installed.
Translator defaultTranslator();

// Epoch seconds now: the server clock once it has synced, the device clock before.
double currentTime();
// Tests replace the device clock; an empty function puts the system's back.
void setDeviceTimeSource(std::function<double()> source);

// What the running client lends the time helpers. Each gives nothing while no client is installed
// (or, for the server clock, before it has synced), and the key itself or the device clock stand in.
struct ClientTimeSources {
    std::function<std::optional<std::string>(std::string_view key)> translate;
    std::function<std::optional<double>()> serverTime;
};
// Installed with the client's context.
void setClientTimeSources(ClientTimeSources sources);

struct SecondsToStringParams {
    bool toText = false;
    bool shortForm = false;
};

// "1d 01:01:01", "01:05"; with toText the unit texts of the translation table. Negative (or not
// finite) seconds count as 0.
std::string secondsToString(double seconds, SecondsToStringParams params = {},
                            const Translator& translate = defaultTranslator());

// A time as words relative to today in the device's time zone ("TODAY 12:30", "DAYS_AGO" with
// the count of days).
std::string getDateInWords(double time, const Translator& translate = defaultTranslator());
std::string getDateInWords(double time, double now, const Translator& translate);

}  // namespace ozu
