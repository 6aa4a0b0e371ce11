// The player's saved teams: named teams of own heroes in numbered groups, added, replaced and
// deleted one at a time. The record keeps them as the player answer sends them (`preset_teams`:
// per group the teams joined by "," and their names joined by "|").
#include <set>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace {

// A name shows in at most 8 units: a wide character takes one, any other half.
constexpr int NAME_HALF_UNITS = 16;

struct Preset {
    std::string team;
    std::string name;
};

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string textOf(const nlohmann::json& record, const char* key) {
    auto it = record.is_object() ? record.find(key) : record.end();
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<Preset> groupOf(const DevPlayer& p, long long group) {
    std::vector<Preset> out;
    if (!p.has("preset_teams")) return out;
    const nlohmann::json& all = p.at("preset_teams");
    auto it = all.is_object() ? all.find(std::to_string(group)) : all.end();
    if (it == all.end()) return out;
    std::vector<std::string> teams = split(textOf(*it, "team_str"), ',');
    std::vector<std::string> names = split(textOf(*it, "name_str"), '|');
    for (std::size_t i = 0; i < teams.size(); ++i)
        out.push_back({teams[i], i < names.size() ? names[i] : ""});
    return out;
}

void storeGroup(DevPlayer& p, long long group, const std::vector<Preset>& presets) {
    nlohmann::json all = p.has("preset_teams") && p.at("preset_teams").is_object() ? p.at("preset_teams")
                                                                                   : nlohmann::json::object();
    const std::string key = std::to_string(group);
    if (presets.empty()) {
        all.erase(key);
    } else {
        std::string teams, names;
        for (std::size_t i = 0; i < presets.size(); ++i) {
            teams += (i ? "," : "") + presets[i].team;
            names += (i ? "|" : "") + presets[i].name;
        }
        all[key] = {{"team_str", teams}, {"name_str", names}};
    }
    p.set("preset_teams", std::move(all));
}

// The groups are the rows of the preset table.
std::vector<long long> groups(DevCall& call) {
    std::vector<long long> out;
    for (const std::string& id : call.tables().table("team_preset").ids()) out.push_back(std::stoll(id));
    return out;
}

// The team as it is kept: up to five different own heroes joined by "|" (a trailing bar is allowed).
std::string checkedTeam(DevCall& call, const std::string& text) {
    std::vector<std::string> pieces = split(text, '|');
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    if (pieces.empty() || pieces.size() > TEAM_SIZE) call.refuse(code::BAD_REQUEST);
    std::set<long long> seen;
    std::string out;
    for (const std::string& piece : pieces) {
        const long long id = call.wholeOf(piece, range::ID);
        if (!seen.insert(id).second) call.refuse(code::BAD_REQUEST);
        ownHero(call, id);
        out += (out.empty() ? "" : "|") + std::to_string(id);
    }
    return out;
}

// Names hold no separator of the kept forms and fit their label.
void checkName(DevCall& call, const std::string& name) {
    auto points = decodeUtf8(name);
    if (!points || points->empty()) call.refuse(code::NAME_INVALID);
    int halfUnits = 0;
    for (char32_t cp : *points) {
        if (isControl(cp) || cp == U' ' || cp == U'|' || cp == U',' || cp == U':')
            call.refuse(code::NAME_INVALID);
        halfUnits += cp < 0x80 ? 1 : 2;
    }
    if (halfUnits > NAME_HALF_UNITS) call.refuse(code::NAME_INVALID);
}

// Every group's teams in group order, in the single-text form: teams joined by ":", names by "|||".
nlohmann::json singleText(DevCall& call) {
    std::string teams, names;
    bool first = true;
    for (long long group : groups(call)) {
        for (const Preset& preset : groupOf(call.player(), group)) {
            teams += (first ? "" : ":") + preset.team;
            names += (first ? "" : "|||") + preset.name;
            first = false;
        }
    }
    return {{"save_team", teams}, {"save_team_name", names}};
}

nlohmann::json saveTeam(DevCall& call) {
    const long long group = call.whole("team_type", range::INDEX);
    const long long index = call.whole("team_index", range::INDEX);
    const std::string team = call.text("team_str");
    const std::string name = call.text("team_name_str");
    std::vector<long long> known = groups(call);
    if (std::find(known.begin(), known.end(), group) == known.end()) call.refuse(code::BAD_REQUEST);
    DevPlayer& p = call.player();
    std::vector<Preset> presets = groupOf(p, group);
    if (index < 0 || index > static_cast<long long>(presets.size())) call.refuse(code::BAD_REQUEST);

    if (team.empty() && name.empty()) {
        // Deleting names the preset by its place.
        if (index == 0) call.refuse(code::BAD_REQUEST);
        presets.erase(presets.begin() + (index - 1));
    } else {
        Preset preset{checkedTeam(call, team), name};
        checkName(call, name);
        if (index == 0) {
            std::size_t total = 0;
            for (long long g : known) total += groupOf(p, g).size();
            const auto limit =
                static_cast<std::size_t>(call.tables().misc("preteam_number_limit").value_or(0));
            if (total >= limit) call.refuse(code::BAD_REQUEST);
        } else {
            // A changed preset moves to the end of its group.
            presets.erase(presets.begin() + (index - 1));
        }
        presets.push_back(std::move(preset));
    }
    storeGroup(p, group, presets);
    return singleText(call);
}

}  // namespace

void registerTeamHandlers(DevRegistry& r) {
    r.handle(mid::SAVE_TEAM, saveTeam);
}

}  // namespace ozu::dev
