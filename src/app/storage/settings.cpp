/*
 * Keeps the settings in memory and mirrors them in one database row. Loading sets defaults,
 * overlays the stored row, then passes both volumes to the hooks. The battle setters write the
 * whole row at once, while the music and sound setters change memory, and for two of them the
 * volume, until something calls persist. Writing is refused until the first load has finished.
 */
#include "app/storage/settings.h"

#include <cmath>

#include "app/storage/schema.h"

namespace ozu {

// Both arguments are kept as references, so the file and the hooks must outlive this object.
Settings::Settings(DbFile& file, const StorageHooks& hooks) : file_(file), hooks_(hooks) {
    load();
}

// Also serves reset, so the defaults are assigned again first. Without that, a file that does not
// open or a table with no row would leave the previous values standing.
void Settings::load() {
    battleSpeed = 1;
    isAutoBattle = false;
    isAutoBoss = false;
    backgroundMusicOn = 1;
    soundEffectOn = 1;
    screenRotation = true;
    powerSavingMode = false;
    battleMusicOn = 1;
    battleSoundOn = 1;
    battleEffectOn = 1;
    if (SqliteDb* db = file_.open()) {
        // persist writes every column, so a table of an earlier version gets each one it lacks.
        struct Column {
            const char* name;
            Sql alter;
        };
        // The speed column holds tenths, so its default of 10 means a factor of 1.0.
        static const Column columns[] = {
            {"battleSpeed", "ALTER TABLE settings ADD COLUMN battleSpeed INT NOT NULL DEFAULT 10"},
            {"isAutoBattle", "ALTER TABLE settings ADD COLUMN isAutoBattle INT NOT NULL DEFAULT 0"},
            {"isAutoBoss", "ALTER TABLE settings ADD COLUMN isAutoBoss INT NOT NULL DEFAULT 0"},
            {"backgroundMusicOn", "ALTER TABLE settings ADD COLUMN backgroundMusicOn INT NOT NULL DEFAULT 1"},
            {"soundEffectOn", "ALTER TABLE settings ADD COLUMN soundEffectOn INT NOT NULL DEFAULT 1"},
            {"screenRotation", "ALTER TABLE settings ADD COLUMN screenRotation INT NOT NULL DEFAULT 1"},
            {"powerSavingMode", "ALTER TABLE settings ADD COLUMN powerSavingMode INT NOT NULL DEFAULT 0"},
            {"battleMusicOn", "ALTER TABLE settings ADD COLUMN battleMusicOn INT NOT NULL DEFAULT 1"},
            {"battleSoundOn", "ALTER TABLE settings ADD COLUMN battleSoundOn INT NOT NULL DEFAULT 1"},
            {"battleEffectOn", "ALTER TABLE settings ADD COLUMN battleEffectOn INT NOT NULL DEFAULT 1"},
        };
        for (const Column& column : columns)
            schema::addColumnIfMissing(*db, "settings", column.name, column.alter);
        // SELECT * still prepares when a column could not be added; value then gives null and the
        // fallback below applies.
        Statement select = db->prepare("SELECT * FROM settings LIMIT 1");
        if (select.step()) {
            // NULL and text give the fallback; a stored real number loses its fraction.
            auto number = [&](const char* column, std::int64_t fallback) {
                nlohmann::json v = select.value(column);
                return v.is_number() ? v.get<std::int64_t>() : fallback;
            };
            // A stored 25 reaches the last branch and becomes 2.5; a missing value counts as 10
            // and becomes 1.0.
            std::int64_t speed = number("battleSpeed", 10);
            // 1 and 2 were written by a version that kept the tenths; a zero or negative speed would
            // stop the battle clock, so it falls back to normal speed.
            if (speed == 1 || speed == 2)
                battleSpeed = 1.5;
            else if (speed <= 0)
                battleSpeed = 1;
            else
                battleSpeed = static_cast<double>(speed) / 10.0;
            isAutoBattle = number("isAutoBattle", 0) != 0;
            isAutoBoss = number("isAutoBoss", 0) != 0;
            backgroundMusicOn = static_cast<int>(number("backgroundMusicOn", 1));
            soundEffectOn = static_cast<int>(number("soundEffectOn", 1));
            screenRotation = number("screenRotation", 1) != 0;
            powerSavingMode = number("powerSavingMode", 0) != 0;
            battleMusicOn = static_cast<int>(number("battleMusicOn", 1));
            battleSoundOn = static_cast<int>(number("battleSoundOn", 1));
            battleEffectOn = static_cast<int>(number("battleEffectOn", 1));
        }
    }
    // Runs even when the file did not open, so the volume matches the defaults. Calling an empty
    // std::function would throw, hence the tests.
    if (hooks_.setMusicVolume) hooks_.setMusicVolume(static_cast<float>(backgroundMusicOn));
    if (hooks_.setEffectsVolume) hooks_.setEffectsVolume(static_cast<float>(soundEffectOn));
    loaded_ = true;
}

// The whole row is written, so a music or sound change not yet persisted is stored along with the
// speed.
void Settings::setBattleSpeed(double speed) {
    battleSpeed = speed;
    persist();
}

void Settings::setAutoBattle(bool autoBattle) {
    isAutoBattle = autoBattle;
    persist();
}

void Settings::setAutoBoss(bool autoBoss) {
    isAutoBoss = autoBoss;
    persist();
}

void Settings::setBattleEffectOn(int effectOn) {
    battleEffectOn = effectOn;
    persist();
}

void Settings::setBakgroundMusic(bool musicOn) {
    backgroundMusicOn = musicOn ? 1 : 0;
    if (hooks_.setMusicVolume) hooks_.setMusicVolume(static_cast<float>(backgroundMusicOn));
}

void Settings::setSoundEffect(bool soundOn) {
    soundEffectOn = soundOn ? 1 : 0;
    if (hooks_.setEffectsVolume) hooks_.setEffectsVolume(static_cast<float>(soundEffectOn));
}

// REPLACE drops the old row and inserts a new one, so a column left out of the list would fall
// back to its table default. A new setting must be added here as well as in load.
void Settings::persist() {
    if (!loaded_) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    // The speed is rounded to the nearest tenth: 1.25 gives 12.5, is stored as 13 and reads back
    // as 1.3.
    db->exec(
        "INSERT OR REPLACE INTO settings (id, battleSpeed, isAutoBattle, isAutoBoss, backgroundMusicOn, "
        "soundEffectOn, screenRotation, powerSavingMode, battleMusicOn, battleSoundOn, battleEffectOn) "
        "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        static_cast<std::int64_t>(std::lround(battleSpeed * 10)), isAutoBattle, isAutoBoss, backgroundMusicOn,
        soundEffectOn, screenRotation, powerSavingMode, battleMusicOn, battleSoundOn, battleEffectOn);
}

}  // namespace ozu
