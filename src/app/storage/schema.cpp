/*
 * Holds the CREATE TABLE texts for the storage records, grouped into constants, and a helper that
 * adds a column to an existing table. Every statement uses IF NOT EXISTS, so running it again
 * leaves a table that is already there unchanged: a column added to these texts reaches new tables
 * only, and older ones need a step such as addColumnIfMissing. In SQLite a key declared INT,
 * unlike INTEGER PRIMARY KEY, is separate from rowid, so records can order by rowid to follow
 * insertion instead of the key.
 */
#include "app/storage/schema.h"

namespace ozu::schema {

// No key is declared, so entries with the same time or the same text can stand side by side. The
// four TEXT columns have no default and must be given on every insert; time and isCrash fall back
// to 0.
const Sql LOG_TABLES =
    "CREATE TABLE IF NOT EXISTS errorlog (time INT NOT NULL DEFAULT 0, app_v TEXT NOT NULL, "
    "version TEXT NOT NULL, isCrash INT NOT NULL DEFAULT 0, dump TEXT NOT NULL, log TEXT NOT NULL);";

// Every column but id has a default, so inserting an id alone gives a complete row: battleSpeed
// 10, the music, sound, effect and rotation switches at 1, and auto battle, auto boss and power
// saving at 0.
const Sql USER_DEFAULTS_TABLES =
    "CREATE TABLE IF NOT EXISTS settings (id INT NOT NULL, battleSpeed INT NOT NULL DEFAULT 10, "
    "isAutoBattle INT NOT NULL DEFAULT 0, isAutoBoss INT NOT NULL DEFAULT 0, "
    "backgroundMusicOn INT NOT NULL DEFAULT 1, soundEffectOn INT NOT NULL DEFAULT 1, "
    "screenRotation INT NOT NULL DEFAULT 1, powerSavingMode INT NOT NULL DEFAULT 0, "
    "battleMusicOn INT NOT NULL DEFAULT 1, battleSoundOn INT NOT NULL DEFAULT 1, "
    "battleEffectOn INT NOT NULL DEFAULT 1, PRIMARY KEY (id));";

// The message id is the whole key, so a plain insert of an id already stored is refused, whatever
// server, player or channel it names. speakerName and message have no default and must be given.
const Sql CHAT_MESSAGE_TABLES =
    "CREATE TABLE IF NOT EXISTS chatMessageRecord (id TEXT NOT NULL, serverID INT NOT NULL DEFAULT 0, "
    "playerID INT NOT NULL DEFAULT 0, channelID INT NOT NULL DEFAULT 0, speakerID INT NOT NULL DEFAULT 0, "
    "speakerName TEXT NOT NULL, speakerLev INT NOT NULL DEFAULT 1, speakerAvatar INT NOT NULL DEFAULT 0, "
    "time INT NOT NULL DEFAULT 0, messageType INT NOT NULL DEFAULT 0, message TEXT NOT NULL, "
    "speakerFrame INT NOT NULL DEFAULT 0, lev INT NOT NULL DEFAULT 0, isGM INT NOT NULL DEFAULT 0, "
    "PRIMARY KEY (id));";

// Only id is unique, so a player and friend can share many rows. No index covers that pair, and a
// lookup by it goes through the table.
const Sql FRIEND_MESSAGE_TABLES =
    "CREATE TABLE IF NOT EXISTS friendMessageRecord (id TEXT NOT NULL, playerID INT NOT NULL DEFAULT 0, "
    "friendID INT NOT NULL DEFAULT 0, time INT NOT NULL DEFAULT 0, message TEXT NOT NULL, "
    "msgType INT NOT NULL DEFAULT 0, isOwnSend INT NOT NULL DEFAULT 0, PRIMARY KEY (id));";

// The key does not cover playerID and friendID, so the table itself accepts two rows for one pair.
// Keeping a single row rests on FriendNewMessagesCount::setCount, which looks for the pair before
// it inserts.
const Sql FRIEND_NEW_MESSAGE_COUNT_TABLES =
    "CREATE TABLE IF NOT EXISTS friendNewMessagesCount (id TEXT NOT NULL, playerID INT NOT NULL DEFAULT 0, "
    "friendID INT NOT NULL DEFAULT 0, count INT NOT NULL DEFAULT 0, PRIMARY KEY (id));";

// As with the counts above, the key is id alone, and nothing here stops one player from having two
// rows of the same name. state is TEXT, so a number such as 5 is stored as '5' and compares as
// text.
const Sql STATE_VARIABLE_TABLES =
    "CREATE TABLE IF NOT EXISTS stateVariable (id TEXT NOT NULL, playerID INT NOT NULL DEFAULT 0, "
    "name TEXT NOT NULL, state TEXT NOT NULL DEFAULT '0', PRIMARY KEY (id));";

// marchEnemies holds one row per hero of a team: (id, slot) is its key, so a team keeps all its heroes.
const Sql GAME_TABLES =
    "CREATE TABLE IF NOT EXISTS meta (id INT NOT NULL, sid TEXT NOT NULL DEFAULT '', regionID INT NOT NULL, "
    "regionName TEXT NOT NULL, playerID INT NOT NULL DEFAULT 0, playerName TEXT NOT NULL, PRIMARY KEY (id));"
    "CREATE TABLE IF NOT EXISTS player (playerID INT NOT NULL, playerName TEXT NOT NULL, "
    "mapLevel INT NOT NULL DEFAULT 1, PRIMARY KEY (playerID));"
    "CREATE TABLE IF NOT EXISTS formation (formationID INT NOT NULL, playerID INT NOT NULL DEFAULT 0, "
    "formationData TEXT NOT NULL, PRIMARY KEY (formationID, playerID));"
    "CREATE TABLE IF NOT EXISTS wishitems (id INT NOT NULL, refresh_time TEXT NOT NULL, "
    "wish_times INT NOT NULL DEFAULT 0, wish_items TEXT NOT NULL DEFAULT '', PRIMARY KEY (id));"
    "CREATE TABLE IF NOT EXISTS storyGuideData (id INT NOT NULL, storyID INT NOT NULL DEFAULT 0, "
    "guideID INT NOT NULL DEFAULT 0, isolateShowID INT NOT NULL DEFAULT 0, funcIDs TEXT NOT NULL, "
    "buildIDs TEXT NOT NULL, gnfGuideIDs TEXT NOT NULL, PRIMARY KEY (id));"
    "CREATE TABLE IF NOT EXISTS mission (tableID INT NOT NULL, isNew INT NOT NULL DEFAULT 0, "
    "PRIMARY KEY (tableID));"
    "CREATE TABLE IF NOT EXISTS xiaoZhuShou (id INT NOT NULL, xiaoZhuShouID INT NOT NULL DEFAULT 0, "
    "noShowEvent INT NOT NULL DEFAULT 0, banners TEXT NOT NULL, latestEventTime INT NOT NULL DEFAULT 0, "
    "noEventTime INT NOT NULL DEFAULT 0, PRIMARY KEY (id));"
    "CREATE TABLE IF NOT EXISTS hero (id INT NOT NULL, selfHeros TEXT NOT NULL, friendHeros TEXT NOT NULL, "
    "PRIMARY KEY (id));"
    "CREATE TABLE IF NOT EXISTS mapLevel (id INT NOT NULL, level INT NOT NULL DEFAULT 1, PRIMARY KEY (id));"
    "CREATE TABLE IF NOT EXISTS viewConf (id INT NOT NULL, heroViewMode INT NOT NULL DEFAULT 1, "
    "heroDataSortType INT NOT NULL DEFAULT 1, socialViewMode INT NOT NULL DEFAULT 1, PRIMARY KEY (id));"
    "CREATE TABLE IF NOT EXISTS arenaDefender (id INT NOT NULL, heroData TEXT NOT NULL, PRIMARY KEY (id));"
    "CREATE TABLE IF NOT EXISTS marchEnemies (id INT NOT NULL, slot INT NOT NULL DEFAULT 0, "
    "team_id INT NOT NULL DEFAULT 0, team_name TEXT NOT NULL, team_avatar TEXT NOT NULL, "
    "team_level INT NOT NULL DEFAULT 0, partner_id INT NOT NULL DEFAULT 0, table_id INT NOT NULL DEFAULT 0, "
    "level INT NOT NULL DEFAULT 0, color INT NOT NULL DEFAULT 0, star INT NOT NULL DEFAULT 0, "
    "equips TEXT NOT NULL, fumo TEXT NOT NULL, PRIMARY KEY (id, slot));"
    "CREATE TABLE IF NOT EXISTS arenaReportKeys (playerID INT NOT NULL DEFAULT 0, report_key TEXT NOT NULL, "
    "PRIMARY KEY (playerID, report_key));"
    "CREATE TABLE IF NOT EXISTS peakArenaReportKeys (playerID INT NOT NULL DEFAULT 0, "
    "report_key TEXT NOT NULL, PRIMARY KEY (playerID, report_key));"
    "CREATE TABLE IF NOT EXISTS localGuides (playerID INT NOT NULL DEFAULT 0, "
    "localGuideID INT NOT NULL DEFAULT 0, PRIMARY KEY (playerID, localGuideID));"
    "CREATE TABLE IF NOT EXISTS activitiesIdFlag (playerID INT NOT NULL DEFAULT 0, activity_id TEXT NOT "
    "NULL, "
    "flag INT NOT NULL DEFAULT 0, PRIMARY KEY (playerID, activity_id));"
    "CREATE TABLE IF NOT EXISTS vipWeekRedMark (playerID INT NOT NULL DEFAULT 0, "
    "serverID INT NOT NULL DEFAULT 0, flag INT NOT NULL DEFAULT 0, PRIMARY KEY (playerID, serverID));"
    "CREATE TABLE IF NOT EXISTS guildWarRedPoint (id INT NOT NULL DEFAULT 1, step INT NOT NULL DEFAULT 110);"
    "CREATE TABLE IF NOT EXISTS campaignAutoStatus (campaignType INT NOT NULL, "
    "playerID INT NOT NULL DEFAULT 0, autoStatus INT NOT NULL DEFAULT 0, "
    "PRIMARY KEY (campaignType, playerID));";

// All three columns form the key: player 7 can have packet 3 once under activity count 1 and once
// more under 2, while a second row for 7, 3, 1 conflicts. The INSERT OR IGNORE in
// RedPacketState::add relies on this key to drop repeats.
const Sql RED_PACKET_STATE_TABLES =
    "CREATE TABLE IF NOT EXISTS redPacketState (playerID INT NOT NULL DEFAULT 0, "
    "packetID INT NOT NULL DEFAULT 0, activityCount int NOT NULL DEFAULT 0, "
    "PRIMARY KEY (playerID, packetID, activityCount));";

// True means that the column is there, whether found or just added, so a caller can go on to name
// it in its queries. alter is run as given; it has to add this same column to this same table,
// because nothing here compares them.
bool addColumnIfMissing(SqliteDb& db, std::string_view table, std::string_view column, Sql alter) {
    if (db.hasColumn(table, column)) return true;
    // Reached only when the column was not found, since SQLite reports an error for adding one
    // that exists. A NOT NULL column added this way needs a default that is not null, which
    // existing rows then take.
    return db.exec(alter);
}

}  // namespace ozu::schema
