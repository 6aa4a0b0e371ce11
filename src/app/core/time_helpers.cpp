/*
 * Reads the current time and turns durations and dates into text. A reading comes from the server
 * clock if it gives one, else from the replaced device clock, else from the system clock. Both
 * kinds of source sit in function-local statics, built on first use, and the two setters replace
 * them for later readings. Texts go through a Translator, so the formatting works with or without
 * a client.
 */
#include "app/core/time_helpers.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "app/core/text_format.h"

namespace ozu {
namespace {

std::function<double()>& deviceTime() {
    static std::function<double()> source;
    return source;
}

ClientTimeSources& clientSources() {
    static ClientTimeSources sources;
    return sources;
}

double deviceNow() {
    if (deviceTime()) return deviceTime()();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string twoDigits(long long v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

std::tm localTime(double seconds) {
    // Floor, not a plain cast, which would move times before the epoch forward: -0.5 belongs to
    // second -1, not 0.
    const auto t = static_cast<std::time_t>(std::floor(seconds));
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

}  // namespace

void setClientTimeSources(ClientTimeSources sources) {
    clientSources() = std::move(sources);
}

Translator defaultTranslator() {
    return [](std::string_view key) {
        // Looked up at each call, so a translator made before the client was installed translates
        // once it is there.
        const auto& translate = clientSources().translate;
        if (auto text = translate ? translate(key) : std::nullopt) return *text;
        return std::string(key);
    };
}

double currentTime() {
    const auto& server = clientSources().serverTime;
    // Calling an empty std::function throws, hence the test before the call.
    if (auto t = server ? server() : std::nullopt) return *t;
    return deviceNow();
}

void setDeviceTimeSource(std::function<double()> source) {
    deviceTime() = std::move(source);
}

std::string secondsToString(double seconds, SecondsToStringParams params, const Translator& translate) {
    // Casting NaN, an infinity or a huge value to an integer is undefined; the first two become 0
    // here. Fractions are dropped, so 59.9 counts as 59.
    const long long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    const long long days = total / 86400;
    const long long hours = total % 86400 / 3600;
    const long long minutes = total % 3600 / 60;
    const long long secs = total % 60;
    std::string out;
    if (!params.toText) {
        if (days > 0) out += std::to_string(days) + "d ";
        // Zero hours are left out even after days: 86465 seconds give "1d 01:05".
        if (hours > 0) out += twoDigits(hours) + ":";
        return out + twoDigits(minutes) + ":" + twoDigits(secs);
    }
    if (days > 0) {
        out += std::to_string(days) + translate("UNIT_DAY");
        // The short form stops at the largest unit, days or hours; below one hour minutes and
        // seconds are both written.
        if (params.shortForm) return out;
    }
    if (hours > 0) {
        out += twoDigits(hours) + translate("UNIT_HOUR");
        if (params.shortForm) return out;
    }
    return out + twoDigits(minutes) + translate("UNIT_MINUTE") + twoDigits(secs) + translate("UNIT_SECOND");
}

std::string getDateInWords(double time, const Translator& translate) {
    return getDateInWords(time, currentTime(), translate);
}

std::string getDateInWords(double time, double now, const Translator& translate) {
    const std::tm today = localTime(now);
    // The last local midnight in epoch seconds: at 12:30:10 this takes off 43200 + 1800 + 10 =
    // 45010.
    const double startOfToday = std::floor(now) - today.tm_hour * 3600 - today.tm_min * 60 - today.tm_sec;
    const double d = time - startOfToday;
    const std::tm at = localTime(time);
    const std::string clock = twoDigits(at.tm_hour) + ":" + twoDigits(at.tm_min);
    if (d >= -86400 && d <= 86400) return translate(d >= 0 ? "TODAY" : "YESTERDAY") + clock;
    if (d >= -172800 && d <= 172800)
        return translate(d > 0 ? "THE_DAY_AFTER_TOMORROW" : "THE_DAY_BEFORE_YESTERDAY") + clock;
    // Counted from now, not from midnight, and rounded up: 3.2 days away gives 4.
    const auto days = static_cast<long long>(std::ceil(std::fabs(time - now) / 86400));
    return formatText(translate(d > 0 ? "DAYS_AFTER" : "DAYS_AGO"), days);
}

}  // namespace ozu
