// The server's notices to the player, the arena report marks and the new-achievement window.
#include <algorithm>

#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/channel_type.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/enums/notice_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/achievement.h"
#include "app/model/json_fields.h"
#include "app/model/library_notices.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/database.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"
#include "app/ui/base_window.h"
#include "app/ui/chat_window_host.h"
#include "app/ui/festival_hosts.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// The scene the new-achievement window waits for.
constexpr std::string_view MAIN_SCENE = "MainScene";
constexpr const char* BATTLE_WINDOWS[] = {"battle_top", "battle_lose", "battle_win"};
constexpr int PLAYOFF_TICKS = 2;

bool anyOpen(WindowManager& windows, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return windows.isWindowOpen(n); });
}

bool battleOnScreen(WindowManager& windows) {
    return std::any_of(std::begin(BATTLE_WINDOWS), std::end(BATTLE_WINDOWS),
                       [&](const char* n) { return windows.isWindowOpen(n); });
}

}  // namespace

std::vector<std::string> SelfPlayer::unseenReportKeys(const nlohmann::json& records,
                                                      const std::vector<std::string>& seen,
                                                      std::vector<std::string>& keys) {
    keys.clear();
    if (records.is_array()) {
        for (const auto& r : records) {
            const nlohmann::json& key = jsonField(r, "report_key");
            if (key.is_string())
                keys.push_back(key.get<std::string>());
            else if (key.is_number())
                keys.push_back(key.dump());
        }
    }
    std::vector<std::string> unseen = keys;
    for (const std::string& key : seen) {
        auto at = std::find(unseen.begin(), unseen.end(), key);
        if (at != unseen.end()) unseen.erase(at);
    }
    return unseen;
}

void SelfPlayer::applyArenaRecords(nlohmann::json records, bool afterNotice) {
    if (!records.is_array()) records = nlohmann::json::array();
    std::stable_sort(records.begin(), records.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return readWholeField(a, "time").value_or(0) < readWholeField(b, "time").value_or(0);
    });
    Database* db = context().db();
    std::vector<std::string> seen;
    if (db && db->arenaReportKeys()) seen = db->arenaReportKeys()->getAllArenaReportKeys(ownID());
    std::vector<std::string> unseen = unseenReportKeys(records, seen, newReportKeyTable);
    std::weak_ptr<bool> alive = lifetime();
    // A notice means a defence just fought; the start-up block already holds the rank it left.
    const long long lost = records.empty() ? 0 : readWholeField(records.back(), "rank_diff").value_or(0);
    if (afterNotice && lost > 0) {
        if (auto* arena = dynamic_cast<ArenaRankAccess*>(context().models().existing(ModelType::ARENA)))
            arena->addRank(lost);
        WindowManager* windows = context().windows();
        auto* screen =
            windows ? dynamic_cast<ArenaScreenAccess*>(windows->getWindow("exercise_window").get()) : nullptr;
        if (screen) {
            screen->setupSelfInfo();
        } else {
            context().dispatcher().dispatchEvent(
                Event(event::MAIN_SCENE_BUILDING_NOTIFY,
                      {{"isAttention", false}, {"isShow", true}, {"index", wire(BuildingType::ARENA)}}));
        }
        if (alive.expired()) return;
    }
    arenaRedMarkEnable = !unseen.empty();
    if (arenaRedMarkEnable)
        context().dispatcher().dispatchEvent(
            Event(event::CHECK_MIDDLE_RED_MARK, wire(CheckMiddleRed::ARENA)));
}

void SelfPlayer::applyPeakRecords(const nlohmann::json& answer) {
    // The connection takes records only: the list comes as the answer's `records`.
    const nlohmann::json& records = answer.is_array() ? answer : jsonField(answer, "records");
    Database* db = context().db();
    std::vector<std::string> seen;
    if (db && db->peakArenaReportKeys()) seen = db->peakArenaReportKeys()->getAllReportKeys(ownID());
    peakArenaRedMarkEnable = !unseenReportKeys(records, seen, newPeakReportKeyTable).empty();
    if (peakArenaRedMarkEnable)
        context().dispatcher().dispatchEvent(Event(event::CHECK_MIDDLE_RED_MARK, wire(CheckMiddleRed::PEAK)));
}

void SelfPlayer::loadArenaRecordEvent_(const nlohmann::json& answer) {
    if (isRefusal(answer)) return;
    applyArenaRecords(jsonField(answer, "records"));
}

void SelfPlayer::peakRecordEvent(const nlohmann::json& answer) {
    if (isRefusal(answer)) return;
    applyPeakRecords(answer);
}

void SelfPlayer::loadArenaReports() {
    request(mid::LOAD_ARENA_FIGHT_RECORDS, nlohmann::json::object(),
            [this](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) applyArenaRecords(jsonField(answer, "records"), true);
            });
}

void SelfPlayer::loadPeakArenaReports(ResultCallback callback) {
    request(mid::PEAK_RECORDS, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                std::weak_ptr<bool> alive = lifetime();
                applyPeakRecords(answer);
                if (alive.expired()) return;
                if (callback) callback(error::OK);
            });
}

void SelfPlayer::onOfflineInfo(const nlohmann::json& answer) {
    newAchievementIds = heroIDList(answer);
    if (!newAchievementIds.empty()) handleNewAchievements();
}

void SelfPlayer::handleNewAchievements() {
    if (newAchievementIds.empty() || context().runningSceneName() != MAIN_SCENE) return;
    std::vector<long long> ids = std::move(newAchievementIds);
    newAchievementIds.clear();
    auto* achievements = context().models().load<Achievement>(ModelType::ACHIEVEMENT);
    auto open = [this, ids] {
        if (WindowManager* windows = context().windows())
            windows->openWindow("achievement_get", {{"ids", ids}});
    };
    if (achievements && (!achievements->achieveList.is_array() || achievements->achieveList.empty())) {
        achievements->loadAchievementInfo(
            nlohmann::json::object(),
            [this, open, ids, alive = lifetime()](error err, const nlohmann::json& answer) {
                if (alive.expired()) return;
                if (succeeded(err, answer)) {
                    open();
                    return;
                }
                // Nothing was shown: the ids wait for the next chance, ahead of any that came since.
                newAchievementIds.insert(newAchievementIds.begin(), ids.begin(), ids.end());
            });
        return;
    }
    open();
}

void SelfPlayer::showPlayoffBusy() {
    WindowManager* windows = context().windows();
    if (!windows) return;
    if (windows->isWindowOpen("toast")) windows->closeWindow("toast");
    windows->openWindow("toast",
                        {{"message", context().tables().translation->translation("PLAYOFFS_BATTLING")}});
}

void SelfPlayer::onPlayoffs(const nlohmann::json& p) {
    WindowManager* windows = context().windows();
    const long long isOpen = readWholeField(p, "is_open").value_or(-1);
    const long long stage = readWholeField(p, "stage").value_or(-1);
    if (isOpen == 0 && windows && !windows->isWindowOpen("playoffs_vs_ready")) {
        if (battleOnScreen(*windows) || anyOpen(*windows, {"battle_select_team", "sync_select_team"})) {
            showPlayoffBusy();
            return;
        }
        for (const char* name :
             {"social_system_select_mode", "social_system_waiting", "social_system_mode_info"})
            if (windows->isWindowOpen(name)) windows->closeWindow(name);
        // A casual match still searched for would pull the player out of the playoffs.
        if (auto* casual = dynamic_cast<CasualMatchAccess*>(
                context().models().loadModel(ModelType::REGION_CASUAL_ARENA)))
            casual->stopMatching();
        windows->openWindow("playoffs_vs_ready", p);
    } else if (isOpen == 1 && stage == 0) {
        if (windows) {
            for (const char* name : {"playoffs_vs_ready", "sync_select_team"})
                if (windows->isWindowOpen(name)) windows->closeWindow(name);
            if (battleOnScreen(*windows)) {
                showPlayoffBusy();
            } else {
                windows->closeAllWindows();
                if (!windows->isWindowOpen("playoffs_vs_round")) windows->openWindow("playoffs_vs_round", p);
            }
        }
        if (playoffsHandle) return;
        // The team selection follows two seconds on, with the first notice's fields.
        auto ticks = std::make_shared<int>(PLAYOFF_TICKS);
        playoffsHandle = context().backend().scheduler().scheduleGlobal(
            [this, ticks, p, alive = lifetime()](float) {
                if (alive.expired() || --*ticks > 0) return;
                cancelPlayoffTimer();
                playoffSelection(p);
            },
            1.0f);
    }
}

void SelfPlayer::playoffSelection(const nlohmann::json& p) {
    ++playoffSelections_;
    WindowManager* w = context().windows();
    if (!w) return;
    if (w->isWindowOpen("playoffs_vs_round")) w->closeWindow("playoffs_vs_round");
    if (w->isWindowOpen("sync_select_team")) return;
    if (battleOnScreen(*w)) {
        showPlayoffBusy();
        return;
    }
    w->closeAllWindows();
    w->openWindow("sync_select_team", p);
}

void SelfPlayer::cancelPlayoffTimer() {
    if (!playoffsHandle) return;
    context().backend().scheduler().unscheduleGlobal(*playoffsHandle);
    playoffsHandle.reset();
}

void SelfPlayer::onPlayerNotice_(Event& event) {
    const nlohmann::json& notice = event.params;
    if (!notice.is_object() || notice.empty()) return;
    auto type = readWholeField(notice, "notice_type");
    if (!type) return;
    const nlohmann::json& p = jsonField(notice, "params");
    EventDispatcher& bus = context().dispatcher();
    WindowManager* windows = context().windows();
    switch (static_cast<NoticeType>(*type)) {
        case NoticeType::ARENA:
            arenaRedMarkEnable = true;
            loadArenaReports();
            break;
        case NoticeType::OPEN_TRIAL:
            loadTrialInfos([](error) {});
            break;
        case NoticeType::OPEN_LEVEL:
            request(mid::GET_MAXLEVEL, nlohmann::json::object(),
                    [this](error err, const nlohmann::json& answer, const nlohmann::json&) {
                        if (!succeeded(err, answer)) return;
                        if (auto v = readWholeField(answer, "max_lev")) maxTeamLev = *v;
                        if (auto v = readWholeField(answer, "max_color")) maxHeroColor = *v;
                    });
            break;
        case NoticeType::OPEN_CAMPAIGN:
            worldMapLoaded_ = false;
            loadWorldMap([](error) {});
            break;
        case NoticeType::TOP:
            peakArenaRedMarkEnable = true;
            loadPeakArenaReports();
            bus.dispatchEvent(Event(event::CHECK_MIDDLE_RED_MARK, wire(CheckMiddleRed::PEAK)));
            break;
        case NoticeType::GUILD_BE_APPLYED:
            bus.dispatchEvent(Event(event::GUILD_APPLY_NOTICE));
            break;
        case NoticeType::OPEN_SERVER:
            bus.dispatchEvent(Event(event::OPEN_SERVICE_ACTIVITY_NOTICE));
            break;
        case NoticeType::GM_TALK: {
            bus.dispatchEvent(Event(event::CHAT_OUT_NOTIFY, {{"show", true}}));
            const int gm = wire(ChannelType::GameManager);
            auto* chat = dynamic_cast<ChatAccess*>(context().models().existing(ModelType::MESSAGE_MANAGER));
            if (chat) {
                chat->setGmChannelStatus(1);
                chat->setNews(gm, true);
            }
            if (auto host = windows
                                ? std::dynamic_pointer_cast<ChatWindowHost>(windows->getWindow("chat_window"))
                                : nullptr) {
                host->setMarkPoint();
                if (chat && chat->getChannel() == gm) host->switchToGMChannel();
            }
            break;
        }
        case NoticeType::FRIEND_FIGHT:
            // A challenge during a battle is declined at once.
            if (windows && !battleOnScreen(*windows) &&
                !anyOpen(*windows, {"battle_select_team", "sync_select_team"})) {
                windows->openWindow("social_system_mode_info", p);
            } else if (auto* social = dynamic_cast<SocialAccess*>(
                           context().models().loadModel(ModelType::SOCIAL_SYSTEM))) {
                if (auto inviter = readWholeField(jsonField(p, "player_info"), "player_id"))
                    social->rejectFriendFight(*inviter, {});
            }
            break;
        case NoticeType::FIREWORK: {
            backpackLoaded_ = false;
            const bool show = p.is_object() && !p.empty();
            loadBackpack([this, show, p](error) {
                if (!show) return;
                if (WindowManager* w = context().windows()) w->openWindow("halloween_award_items", p);
            });
            break;
        }
        case NoticeType::ACHIEVEMENT: {
            std::weak_ptr<bool> alive = lifetime();
            if (auto* achievements = context().models().load<Achievement>(ModelType::ACHIEVEMENT))
                achievements->handleNewAchievementNotice(p);
            if (alive.expired()) return;
            if (auto id = readWholeField(p, "achieve_id")) newAchievementIds.push_back(*id);
            handleNewAchievements();
            break;
        }
        case NoticeType::PLAYOFFS:
            onPlayoffs(p);
            break;
        case NoticeType::MASTER_MISSION:
            bus.dispatchEvent(Event(event::UPDATE_MASTER_MISSION, jsonField(p, "mission_info")));
            break;
        case NoticeType::MASTER_FRESH:
            bus.dispatchEvent(Event(event::REFRESH_MASTER, p));
            break;
        case NoticeType::LIBRARY_MISSION:
        case NoticeType::LIBRARY_RANDOM_EVENT:
        case NoticeType::LIBRARY_PARTNER_LOG:
            // The affinity model hears its notices by their type's name; made first, so it is listening.
            if (!context().models().loadModel(ModelType::LIBRARY)) break;
            bus.dispatchEvent(Event(libraryNoticeEvent(static_cast<NoticeType>(*type)), p));
            break;
        case NoticeType::MAIL:
            if (auto* mail = dynamic_cast<MailboxAccess*>(context().models().loadModel(ModelType::MAILBOX)))
                mail->onNewMailNotice();
            break;
        case NoticeType::JIGSAW_CHANGE:
            onJigsawChange(p);
            break;
        case NoticeType::SINGLE_DAY:
            if (auto* day = modelAccess<SingleDayAccess>(ModelType::SINGLE_DAY)) {
                std::weak_ptr<bool> alive = lifetime();
                day->loadInfo(nlohmann::json::object(), [this, alive, p] {
                    if (!alive.expired()) handleSingleDayNotice(p);
                });
            }
            break;
        default:
            // Declined-challenge notices reach windows that are not built yet.
            break;
    }
}

void SelfPlayer::handleSingleDayNotice(const nlohmann::json& notice) {
    WindowManager* windows = context().windows();
    auto* day = windows ? dynamic_cast<SingleDayHost*>(windows->getWindow("single_day").get()) : nullptr;
    if (!day) return;
    day->update();
    day->handleAlertWindow(readWholeField(notice, "type").value_or(0));
}

// A piece's count changed: the pieces of the notice's type take it, and a piece that has just
// reached its amount waits for the jigsaw view, shown when it is not open and no battle runs.
void SelfPlayer::onJigsawChange(const nlohmann::json& notice) {
    if (!newJigIds) newJigIds.emplace();
    auto* jigsaw = modelAccess<JigsawAccess>(ModelType::JIGSAW);
    nlohmann::json* pieces = jigsaw ? jigsaw->jigsawPieces() : nullptr;
    if (!pieces || !pieces->is_array()) return;
    const nlohmann::json old = *pieces;
    const std::optional<long long> type = readWholeField(notice, "type");
    const std::optional<long long> count = readWholeField(notice, "count");
    for (std::size_t i = 0; i < pieces->size() && i < JIGSAW_PIECES; ++i) {
        nlohmann::json& piece = (*pieces)[i];
        const std::optional<long long> id = readWholeField(piece, "jigsaw_id");
        if (!id || !type || jigsaw->pieceType(*id) != type) continue;
        piece["count"] = jsonField(notice, "count");
        const std::optional<long long> was = readWholeField(old[i], "count");
        const std::optional<long long> amount = jigsaw->pieceAmount(*id);
        if (count && was && amount && *was < *amount && *amount <= *count) newJigIds->push_back(*id);
    }
    WindowManager* windows = context().windows();
    if (!newJigIds->empty() && windows && !windows->isWindowOpen("jigsaw_view") &&
        context().runningSceneName() != BATTLE_SCENE_NAME) {
        windows->openWindow("jigsaw_view", {{"ids", *newJigIds}});
        newJigIds->clear();
    }
    jigsaw->updateRedMark();
}

}  // namespace ozu
