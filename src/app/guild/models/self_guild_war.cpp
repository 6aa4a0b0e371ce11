#include "app/guild/models/self_guild.h"

#include <algorithm>
#include <vector>

#include "app/core/enum_value.h"
#include "app/core/enums/path_win_type.h"
#include "app/core/json_number.h"
#include "app/guild/guild_fields.h"
#include "app/model/json_fields.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

using guild_fields::whole;

namespace {

nlohmann::json objectOr(const nlohmann::json& answer, std::string_view key) {
    const nlohmann::json& v = jsonField(answer, key);
    return v.is_object() ? v : nlohmann::json::object();
}

nlohmann::json listOr(const nlohmann::json& answer, std::string_view key) {
    const nlohmann::json& v = jsonField(answer, key);
    return v.is_array() ? v : nlohmann::json::array();
}

}  // namespace

void SelfGuild::guildWarRedPointInfo(const Event& event) {
    const nlohmann::json& block = event.params;
    if (!block.is_object() || isRefusal(block)) return;
    const nlohmann::json& enrolled = jsonField(block, "is_enroll");
    isEnrollWar = !enrolled.is_null() && enrolled != false ? 1 : 0;
    warStep = whole(block, "step_id");
}

void SelfGuild::loadGuildWarRedPointInfo(Callback callback) {
    send(
        mid::GUILD_WAR_RED_POINT, nlohmann::json::object(),
        [this](const nlohmann::json& answer) {
            const nlohmann::json& enrolled = jsonField(answer, "is_enroll");
            isEnrollWar = enrolled.is_boolean() ? (enrolled.get<bool>() ? 1 : 0) : whole(answer, "is_enroll");
            warStep = whole(answer, "step_id");
        },
        std::move(callback));
}

void SelfGuild::teaTalkCheckRed() {
    const std::optional<long long> current = readWholeField(teaTalkSelfWishInfo, "current_num");
    teaTalkFinish = current && *current != 0 && current == readWholeField(teaTalkSelfWishInfo, "need_num");
}

void SelfGuild::teaTalkInitRed(const Event& event) {
    const nlohmann::json& block = event.params;
    if (!block.is_object() || isRefusal(block)) return;
    teaTalkSelfWishInfo = objectOr(block, "self_wish_info");
    teaTalkCheckRed();
}

void SelfGuild::getTeaTalkInfo(Callback callback, const nlohmann::json& params) {
    const nlohmann::json fields = params.is_object() ? params : nlohmann::json::object();
    const nlohmann::json& self = jsonField(fields, "is_self");
    const bool onlyOwn = !self.is_null() && self != false;
    send(
        mid::GET_TEA_TALK_INFO, fields,
        [this, onlyOwn](const nlohmann::json& answer) {
            teaTalkSelfWishInfo = objectOr(answer, "self_wish_info");
            if (!onlyOwn) {
                guildWishFlag = whole(answer, "guild_wish_flag");
                teaTalkGiftList = listOr(answer, "gift_list");
                teaTalkWishList = sortWishList(listOr(answer, "wish_list"));
            }
            teaTalkCheckRed();
        },
        std::move(callback));
}

SelfGuild::PathScore SelfGuild::scorePaths(const nlohmann::json& pathWin) {
    PathScore score;
    if (!pathWin.is_array()) return score;
    bool open = false;
    for (const nlohmann::json& outcome : pathWin) {
        const std::optional<long long> v = wholeNumber(outcome);
        if (v == wire(PathWinType::WIN)) ++score.stars;
        if (v == wire(PathWinType::LOSE)) ++score.enemyStars;
        if (v == wire(PathWinType::NOT_END)) open = true;
    }
    if (open) return score;
    score.result = score.stars > score.enemyStars ? 1 : score.stars < score.enemyStars ? 0 : -1;
    return score;
}

nlohmann::json SelfGuild::sortWishList(const nlohmann::json& wishes) {
    std::vector<nlohmann::json> list;
    if (wishes.is_array()) list.assign(wishes.begin(), wishes.end());
    auto finished = [](const nlohmann::json& w) {
        const nlohmann::json& info = jsonField(w, "wish_info");
        return readWholeField(info, "current_num") == readWholeField(info, "need_num");
    };
    std::stable_partition(list.begin(), list.end(), [&](const nlohmann::json& w) { return !finished(w); });
    return nlohmann::json(list);
}

}  // namespace ozu
