/*
 * Opens a set of SQLite files, makes their tables and builds the record objects that work on them.
 * The records hold references to the DbFile members, many of them to gameData_, so they share
 * handles, and a file that fails turns off just its own records. init() has to run before anything
 * else is of use. Clearing works on two levels, the rows in the files and the copies that records
 * keep in memory, and both must go for old data to disappear.
 */
#include "app/storage/database.h"

#include <system_error>

#include "app/storage/schema.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// Writing into a damaged file can spread the damage, so such a file is left as it is.
bool intact(SqliteDb& db) {
    // quick_check answers with the single row "ok" for a sound file and with descriptions of the
    // problems otherwise, so the first row decides. A check that yields no row counts as damaged.
    Statement check = db.prepare("PRAGMA quick_check");
    return check.step() && check.columnText(0) == "ok";
}

}  // namespace

Database::Database(StorageHooks hooks) : hooks_(std::move(hooks)) {}

// Members are destroyed in reverse order of declaration, so the records go before the files and
// hooks they refer to.
Database::~Database() = default;

bool Database::init(const std::filesystem::path& documentDir) {
    failedFiles_.clear();
    std::error_code ec;
    // With ec this call reports failure without throwing; if the folder is still missing, the
    // files fail to open below and end up in failedFiles_.
    std::filesystem::create_directories(documentDir, ec);

    struct FileTables {
        DbFile& file;
        Sql tables;
    };
    FileTables files[] = {
        {logData_, schema::LOG_TABLES},
        {userDefaults_, schema::USER_DEFAULTS_TABLES},
        {chatMessageData_, schema::CHAT_MESSAGE_TABLES},
        {friendMessageData_, schema::FRIEND_MESSAGE_TABLES},
        {friendNewMessagesCountData_, schema::FRIEND_NEW_MESSAGE_COUNT_TABLES},
        {stateVariableData_, schema::STATE_VARIABLE_TABLES},
        {gameData_, schema::GAME_TABLES},
        {redPacketState_, schema::RED_PACKET_STATE_TABLES},
    };
    for (FileTables& entry : files) {
        entry.file.reset(documentDir);
        SqliteDb* db = entry.file.open();
        if (db && intact(*db)) {
            // One batch per file, so a file does not end up with half its tables.
            Transaction transaction(*db);
            // After a failure control leaves this block, which destroys the transaction before
            // disable() below closes the connection it works on.
            if (transaction.active() && db->execScript(entry.tables) && transaction.commit()) continue;
        }
        // A null db means open() has already disabled the file and logged the reason.
        if (db) entry.file.disable("is damaged or its tables cannot be made");
        failedFiles_.push_back(entry.file.fileName());
    }
    // Comes after the tables are made, because constructors such as ErrorLog's add columns to
    // them. Records are made for failed files too, so the getters never return null after init.
    createRecords();
    return failedFiles_.empty();
}

// Replaces every record, so a pointer taken from a getter before a repeated init dangles
// afterwards.
void Database::createRecords() {
    errorLog_ = std::make_unique<ErrorLog>(logData_, hooks_);
    settingsRecord_ = std::make_unique<Settings>(userDefaults_, hooks_);
    meta_ = std::make_unique<Meta>(gameData_);
    wishItem_ = std::make_unique<WishItem>(gameData_);
    storyGuideData_ = std::make_unique<StoryGuideData>(gameData_);
    mission_ = std::make_unique<MissionStorage>(gameData_);
    xiaoZhuShou_ = std::make_unique<XiaoZhuShou>(gameData_);
    formation_ = std::make_unique<Formation>(gameData_, hooks_);
    mapLevel_ = std::make_unique<MapLevel>(gameData_);
    viewConf_ = std::make_unique<ViewConf>(gameData_);
    arenaDefender_ = std::make_unique<ArenaDefender>(gameData_);
    marchEnemies_ = std::make_unique<MarchEnemies>(gameData_);
    arenaReportKeys_ = std::make_unique<ArenaReportKeys>(gameData_);
    peakArenaReportKeys_ = std::make_unique<PeakArenaReportKeys>(gameData_);
    localGuides_ = std::make_unique<LocalGuides>(gameData_);
    activitiesIds_ = std::make_unique<ActivitiesIds>(gameData_);
    chatMessages_ = std::make_unique<ChatMessageRecord>(chatMessageData_);
    vipWeekRedMark_ = std::make_unique<VipWeekRedMarkRecord>(gameData_);
    guildWarRedPoint_ = std::make_unique<GuildWarRedPoint>(gameData_);
    friendMessages_ = std::make_unique<FriendMessageRecord>(friendMessageData_);
    newMessagesCount_ = std::make_unique<FriendNewMessagesCount>(friendNewMessagesCountData_, hooks_);
    stateVariable_ = std::make_unique<StateVariable>(stateVariableData_, hooks_);
    campaignAutoStatus_ = std::make_unique<CampaignAutoStatus>(gameData_, hooks_);
    redPacketStateRecord_ = std::make_unique<RedPacketState>(redPacketState_);
}

void Database::clearGameData() {
    // errorLog_ is the first record made and stands for all of them: while it is null, the resets
    // below would go through null pointers.
    if (!errorLog_) return;
    if (SqliteDb* db = gameData_.open()) {
        // All or nothing: a half-cleared file would mix two players' progress.
        Transaction transaction(*db);
        bool ok = transaction.active() && db->exec("DELETE FROM storyGuideData") &&
                  db->exec("DELETE FROM xiaoZhuShou") && db->exec("DELETE FROM mapLevel") &&
                  db->exec("DELETE FROM viewConf") && db->exec("DELETE FROM player") &&
                  db->exec("DELETE FROM mission") && db->exec("DELETE FROM arenaDefender") &&
                  db->exec("DELETE FROM marchEnemies") && db->exec("DELETE FROM localGuides") &&
                  db->exec("DELETE FROM guildWarRedPoint");
        if (!ok || !transaction.commit())
            engine::log("database game.db: the previous player's data was not cleared");
    }
    // The resets run even when the deletes failed. Formation rows stay in the file because they
    // carry a player id, but the cached texts are keyed by type alone and would pass one player's
    // team to the next.
    formation_->reset();
    mapLevel_->reset();
    storyGuideData_->reset();
    mission_->reset();
    viewConf_->reset();
    xiaoZhuShou_->reset();
    arenaDefender_->reset();
    marchEnemies_->reset();
    arenaReportKeys_->reset();
    peakArenaReportKeys_->reset();
    localGuides_->reset();
    activitiesIds_->reset();
    chatMessages_->reset();
    guildWarRedPoint_->reset();
    friendMessages_->reset();
    newMessagesCount_->reset();
    stateVariable_->reset();
    campaignAutoStatus_->reset();
}

void Database::clean() {
    if (!settingsRecord_) return;
    if (SqliteDb* db = userDefaults_.open()) db->exec("DELETE FROM settings");
    settingsRecord_->reset();
    clearGameData();
}

// Handles given out by the openers are invalid after this. close() leaves the disabled flag alone,
// so the next open() makes a new handle.
void Database::closeFiles() {
    for (DbFile* file : {&logData_, &userDefaults_, &chatMessageData_, &friendMessageData_,
                         &friendNewMessagesCountData_, &stateVariableData_, &gameData_, &redPacketState_})
        file->close();
}

}  // namespace ozu
