#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/guild/guild_texts.h"

namespace ozu {

// The officers' screens' rules apart from any node: member order, who may act on whom, the
// last-entry text, the settings' steps and the typed level, and the mail's cut.
namespace officer_rules {

using Translate = guild_texts::Translate;

// The member list's tabs.
enum Tab { LAST_ENTER = 1, SEVEN_DAYS = 2 };

// Job rank first; within a job the latest entry (tab 1) or the most activity, then the highest
// level (tab 2). A fresh copy.
nlohmann::json sortManaged(const nlohmann::json& members, int tab);
// A president acts on everyone but a president, a vice president on ordinary members only.
bool mayActOn(long long viewerJob, long long memberJob);
// "TODAY", "YESTERDAY" or "THE_DAY_BEFORE_YESTERDAY" with the entry's local hh:mm, or the days
// not online, as the server clock `now` reads in the device's time zone.
std::string lastEnterText(long long now, long long lastTime, const Translate& tr);

// The admission rule one step up or down, wrapping through 0, 1, 2.
long long stepApplyType(long long type, int by);
std::string_view applyTypeKey(long long type);
// A typed level: only a text of decimal digits whose number lies within [lowest, highest].
std::optional<long long> typedLevel(std::string_view text, long long lowest, long long highest);

// An entered mail text: empty means nothing entered; over the limit it is cut by display length.
struct Entry {
    std::string text;
    bool entered = false;
    bool cut = false;
};
Entry enterText(const std::string& typed, double limit);

}  // namespace officer_rules

}  // namespace ozu
