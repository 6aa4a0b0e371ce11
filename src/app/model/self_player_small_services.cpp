// The practice record, the board hero, the first-naming flag and the other small services.
#include "app/core/enum_tables.h"
#include "app/core/enums/function_id.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

// Returns the first match in roster order, or null when the roster is not there or no hero is
// marked.
HeroPtr SelfPlayer::getBoardHero() const {
    if (!heros_) return nullptr;
    for (const HeroPtr& hero : *heros_) {
        if (hero && hero->isBoardHero()) return hero;
    }
    return nullptr;
}

// A missing, zero or negative time leaves the stored one as it is.
void SelfPlayer::updateLastSkillPoint(std::optional<long long> time) {
    if (time && *time > 0) lastSkillPoint = *time;
}

// An entry alone is not enough: a stage stored with no stars, or with 0, counts as not passed.
bool SelfPlayer::worldMapPassed(long long stageID) const {
    if (!worldMaps_) return false;
    auto it = worldMaps_->find(stageID);
    return it != worldMaps_->end() && it->second.star.value_or(0) > 0;
}

// The first successful answer is kept and serves later calls directly. After a failure nothing is
// kept and the callback does not run, so the next call asks again.
void SelfPlayer::getPracticeInfo(std::function<void(const nlohmann::json&)> callback) {
    if (practiceInfo) {
        if (callback) callback(*practiceInfo);
        return;
    }
    request(mid::GET_PRACTICE_INFO, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                practiceInfo = answer;
                if (callback) callback(answer);
            });
}

// Scans the roster once and keeps the result in isHaveAwakenHero, which later calls return while
// it is set.
bool SelfPlayer::checkHaveAwakenHero() {
    if (!isHaveAwakenHero) {
        bool found = false;
        if (heros_) {
            for (const HeroPtr& hero : *heros_) found = found || (hero && hero->isAwaken());
        }
        isHaveAwakenHero = found;
    }
    return *isHaveAwakenHero;
}

bool SelfPlayer::checkPracticeRedMark() {
    if (!isFuncOpen(static_cast<long long>(FunctionID::ID_PRACTICE))) return false;
    if (!checkHaveAwakenHero()) return false;
    if (!practiceInfo) {
        // Only starts the load. The mark stays off for this call, and a later call can judge it
        // once the answer is stored.
        getPracticeInfo();
        return false;
    }
    auto serverNow = now();
    if (!serverNow) return false;
    // Due once last_time + TimeGap is reached. If last_time is 1000 and TimeGap were 600, the mark
    // would show from 1600 on.
    return readWholeField(*practiceInfo, "last_time").value_or(0) + TimeGap - *serverNow <= 0;
}

// Asks the server on each call and replaces the stored answer whole; a failure keeps the old one
// and skips the callback.
void SelfPlayer::getNewYearMonsterInfo(std::function<void()> callback) {
    request(mid::NEW_YEAR_MONSTER_INFO, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                newYearMonsterInfos_ = answer;
                if (callback) callback();
            });
}

void SelfPlayer::loadEditPlayerName(std::function<void(error)> callback) {
    // Any value but 0 means the flag is already set, so the caller gets OK without a request.
    if (showEditNameFlag != 0) {
        if (callback) callback(error::OK);
        return;
    }
    request(mid::SHOW_EDIT_NAME_WINDOW, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                showEditNameFlag = 1;
                if (callback) callback(error::OK);
            });
}

}  // namespace ozu
