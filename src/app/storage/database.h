#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/storage/activities_ids.h"
#include "app/storage/arena_defender.h"
#include "app/storage/campaign_auto_status.h"
#include "app/storage/chat_message_record.h"
#include "app/storage/db_file.h"
#include "app/storage/error_log.h"
#include "app/storage/formation.h"
#include "app/storage/friend_message_record.h"
#include "app/storage/friend_new_messages_count.h"
#include "app/storage/guild_war_red_point.h"
#include "app/storage/local_guides.h"
#include "app/storage/map_level.h"
#include "app/storage/march_enemies.h"
#include "app/storage/meta.h"
#include "app/storage/mission_storage.h"
#include "app/storage/red_packet_state.h"
#include "app/storage/report_keys.h"
#include "app/storage/settings.h"
#include "app/storage/state_variable.h"
#include "app/storage/storage_hooks.h"
#include "app/storage/story_guide_data.h"
#include "app/storage/view_conf.h"
#include "app/storage/vip_week_red_mark_record.h"
#include "app/storage/wish_item.h"
#include "app/storage/xiao_zhu_shou.h"

namespace ozu {

// The local record files and their record objects. Its owner (the app context, or a test) makes
// one; the records exist from init on, which the login scene runs each time it starts.
class Database {
public:
    explicit Database(StorageHooks hooks = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the eight files in documentDir (creating missing files and tables) and makes the records
    // anew. A file that cannot be opened or is damaged is logged and left as it is; the other files
    // work and its records do nothing. False when any file failed; failedFiles() names them.
    bool init(const std::filesystem::path& documentDir);
    const std::vector<std::string>& failedFiles() const { return failedFiles_; }

    // Forgets the previous player's game state when another player logs in.
    void clearGameData();
    // Settings back to their defaults, then the game data as above.
    void clean();

    // The openers: the open handle of each file, opened again when it was closed; null before init
    // and for a file that failed.
    SqliteDb* openLogData() { return logData_.open(); }
    SqliteDb* openUserDefaults() { return userDefaults_.open(); }
    SqliteDb* openChatMessageData() { return chatMessageData_.open(); }
    SqliteDb* openFriendMessageData() { return friendMessageData_.open(); }
    SqliteDb* openFriendNewMessagesCountData() { return friendNewMessagesCountData_.open(); }
    SqliteDb* openStateVariableData() { return stateVariableData_.open(); }
    SqliteDb* openGameData() { return gameData_.open(); }
    SqliteDb* openRedPacketState() { return redPacketState_.open(); }

    // Closes every handle, as if closed from outside; the openers open them again.
    void closeFiles();

    // The records, null before the first init.
    ErrorLog* errorLog() const { return errorLog_.get(); }
    Settings* settings() const { return settingsRecord_.get(); }
    Meta* meta() const { return meta_.get(); }
    WishItem* wishItem() const { return wishItem_.get(); }
    StoryGuideData* storyGuideData() const { return storyGuideData_.get(); }
    MissionStorage* mission() const { return mission_.get(); }
    XiaoZhuShou* xiaoZhuShou() const { return xiaoZhuShou_.get(); }
    Formation* formation() const { return formation_.get(); }
    MapLevel* mapLevel() const { return mapLevel_.get(); }
    ViewConf* viewConf() const { return viewConf_.get(); }
    ArenaDefender* arenaDefender() const { return arenaDefender_.get(); }
    MarchEnemies* marchEnemies() const { return marchEnemies_.get(); }
    ArenaReportKeys* arenaReportKeys() const { return arenaReportKeys_.get(); }
    PeakArenaReportKeys* peakArenaReportKeys() const { return peakArenaReportKeys_.get(); }
    LocalGuides* localGuides() const { return localGuides_.get(); }
    ActivitiesIds* activitiesIds() const { return activitiesIds_.get(); }
    ChatMessageRecord* chatMessages() const { return chatMessages_.get(); }
    VipWeekRedMarkRecord* vipWeekRedMark() const { return vipWeekRedMark_.get(); }
    GuildWarRedPoint* guildWarRedPoint() const { return guildWarRedPoint_.get(); }
    FriendMessageRecord* friendMessages() const { return friendMessages_.get(); }
    FriendNewMessagesCount* newMessagesCount() const { return newMessagesCount_.get(); }
    StateVariable* stateVariable() const { return stateVariable_.get(); }
    CampaignAutoStatus* campaignAutoStatus() const { return campaignAutoStatus_.get(); }
    RedPacketState* redPacketState() const { return redPacketStateRecord_.get(); }

private:
    void createRecords();

    StorageHooks hooks_;
    std::vector<std::string> failedFiles_;

    DbFile logData_{"log.db"};
    DbFile userDefaults_{"defaults.db"};
    DbFile chatMessageData_{"chat.db"};
    DbFile friendMessageData_{"friendnew.db"};
    DbFile friendNewMessagesCountData_{"msgcntnew.db"};
    DbFile stateVariableData_{"state.db"};
    DbFile gameData_{"game.db"};
    DbFile redPacketState_{"redPacketState.db"};

    std::unique_ptr<ErrorLog> errorLog_;
    std::unique_ptr<Settings> settingsRecord_;
    std::unique_ptr<Meta> meta_;
    std::unique_ptr<WishItem> wishItem_;
    std::unique_ptr<StoryGuideData> storyGuideData_;
    std::unique_ptr<MissionStorage> mission_;
    std::unique_ptr<XiaoZhuShou> xiaoZhuShou_;
    std::unique_ptr<Formation> formation_;
    std::unique_ptr<MapLevel> mapLevel_;
    std::unique_ptr<ViewConf> viewConf_;
    std::unique_ptr<ArenaDefender> arenaDefender_;
    std::unique_ptr<MarchEnemies> marchEnemies_;
    std::unique_ptr<ArenaReportKeys> arenaReportKeys_;
    std::unique_ptr<PeakArenaReportKeys> peakArenaReportKeys_;
    std::unique_ptr<LocalGuides> localGuides_;
    std::unique_ptr<ActivitiesIds> activitiesIds_;
    std::unique_ptr<ChatMessageRecord> chatMessages_;
    std::unique_ptr<VipWeekRedMarkRecord> vipWeekRedMark_;
    std::unique_ptr<GuildWarRedPoint> guildWarRedPoint_;
    std::unique_ptr<FriendMessageRecord> friendMessages_;
    std::unique_ptr<FriendNewMessagesCount> newMessagesCount_;
    std::unique_ptr<StateVariable> stateVariable_;
    std::unique_ptr<CampaignAutoStatus> campaignAutoStatus_;
    std::unique_ptr<RedPacketState> redPacketStateRecord_;
};

}  // namespace ozu
