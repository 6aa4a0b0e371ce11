// The single-text form of the saved teams (teams joined by ":", a team's hero ids by "|", the
// names by "|||") and the saved sort choices of the bag and the hero list.
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

namespace {

// Empty parts are kept, so positions survive: "1||2" split by "|" gives "1", "" and "2". Text
// without a separator comes back as one part.
std::vector<std::string> split(const std::string& text, std::string_view sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        // On the last part `at` is npos, and substr cuts the oversized length at the end of the
        // text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + sep.size();
    }
    return parts;
}

std::string textOf(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace

// "11|12:13" gives {11, 12} and {13}. A piece that is no whole number is dropped, but its team
// stays in the result, possibly empty.
std::vector<std::vector<long long>> SelfPlayer::getSaveTeamIDs(const std::string& teams) {
    std::vector<std::vector<long long>> out;
    if (teams.empty()) return out;
    for (const std::string& team : split(teams, ":")) {
        std::vector<long long> ids;
        for (const std::string& piece : split(team, "|")) {
            if (auto id = wholeNumber(nlohmann::json(piece))) ids.push_back(*id);
        }
        out.push_back(std::move(ids));
    }
    return out;
}

std::vector<SelfPlayer::HeroTeam> SelfPlayer::getSaveTeams() const {
    std::vector<std::vector<long long>> teams = getSaveTeamIDs(saveTeamStr_);
    // Done before names are paired, so name i belongs to the i-th team that has ids, not to the
    // i-th piece of the text.
    std::erase_if(teams, [](const auto& ids) { return ids.empty(); });
    std::vector<std::string> names =
        saveTeamNameStr_.empty() ? std::vector<std::string>{} : split(saveTeamNameStr_, "|||");
    std::vector<HeroTeam> out;
    for (std::size_t i = 0; i < teams.size(); ++i) {
        HeroTeam team{i < names.size() ? names[i] : std::string(), {}};
        for (long long id : teams[i]) {
            // Ids for which getHero finds nothing are left out. A team with no hero left is
            // skipped along with its name; since names are read by the index in `teams`, the later
            // teams keep theirs.
            if (HeroPtr hero = getHero(id)) team.team.push_back(std::move(hero));
        }
        if (!team.team.empty()) out.push_back(std::move(team));
    }
    return out;
}

void SelfPlayer::heroPreset(nlohmann::json fields, AnswerCallback callback) {
    if (!fields.is_object()) fields = nlohmann::json::object();
    request(mid::SAVE_TEAM, std::move(fields),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // On failure the saved texts stay as they were and the callback is not called.
                if (!succeeded(err, answer)) return;
                // The answer's texts are kept, not the ones sent; a value that is not text clears
                // the saved one. Both are set before the callback, which can therefore call
                // getSaveTeams at once.
                saveTeamStr_ = textOf(jsonField(answer, "save_team"));
                saveTeamNameStr_ = textOf(jsonField(answer, "save_team_name"));
                if (callback) callback(err, answer);
            });
}

void SelfPlayer::saveFilterType(long long type) {
    request(mid::BACKPACK_SORT_TYPE, {{"sort_type", type}},
            [this, type](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // The choice changes only once the server has accepted it.
                if (succeeded(err, answer)) backpack_sort_type = type;
            });
}

void SelfPlayer::saveHeroFilterType(long long type) {
    request(mid::SAVA_SORT_TYPE, {{"sort_type", type}},
            [this, type](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                sortType = static_cast<int>(type);
                // Sent after sortType is set, so a listener that sorts again uses the new choice.
                context().dispatcher().dispatchEvent(Event(event::UPDATE_FILTER_HEROS));
            });
}

}  // namespace ozu
