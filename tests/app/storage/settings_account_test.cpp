/*
 * Tests the settings, the account record and the per-player state variables, above all what is
 * still there after another init or with a new Database object. Settings load into public fields,
 * and loading also pushes the volumes to the hooks, which the fixture records. Some setters write
 * to the file at once, while others change memory and wait for persist(), so several tests depend
 * on which call came before the restart. The three suite names share one fixture and only group
 * the tests.
 */
#include "storage_fixture.h"

#include <array>
#include <filesystem>
#include <functional>

namespace ozu::test {
namespace {

using SettingsTest = StorageTest;

TEST_F(SettingsTest, EmptyTableGivesDefaultsAndSetsBothVolumes) {
    init();
    Settings& s = *db->settings();
    EXPECT_DOUBLE_EQ(s.getBattleSpeed(), 1);
    EXPECT_EQ(s.getAutoBattle(), 0);
    EXPECT_FALSE(s.isAutoBoss);
    EXPECT_EQ(s.getBackgroudMusicOn(), 1);
    EXPECT_EQ(s.getSoundEffect(), 1);
    EXPECT_EQ(s.getBattleMusicOn(), 1);
    EXPECT_EQ(s.getBattleSoundOn(), 1);
    EXPECT_EQ(s.getBattleEffectOn(), 1);
    // The recorded lists hold exactly one entry each, so init must set each volume once, even when
    // there is no stored row.
    EXPECT_EQ(musicVolumes, std::vector<float>{1});
    EXPECT_EQ(effectVolumes, std::vector<float>{1});
}

TEST_F(SettingsTest, SpeedIsStoredTimesTen) {
    struct Case {
        int stored;
        double loaded;
    };
    // The stored number is the speed times ten, so 15 loads as 1.5 and 20 as 2. The stored values
    // 1 and 2 are special and both load as 1.5, and 0 falls back to normal speed.
    for (Case c : {Case{10, 1}, Case{15, 1.5}, Case{1, 1.5}, Case{2, 1.5}, Case{20, 2}, Case{0, 1}}) {
        // On the first pass this makes a table with only two columns, so init has to cope with one
        // that lacks the other settings. Later passes keep the existing table and just empty it
        // for the next case.
        rawExec("defaults.db",
                "CREATE TABLE IF NOT EXISTS settings (id INT NOT NULL, battleSpeed INT NOT NULL "
                "DEFAULT 10, PRIMARY KEY (id)); DELETE FROM settings;");
        auto conn = raw("defaults.db");
        ASSERT_TRUE(conn->exec("INSERT INTO settings (id, battleSpeed) VALUES (0, ?)", c.stored));
        // Closes the test's own connection before init opens the same file.
        conn.reset();
        init();
        EXPECT_DOUBLE_EQ(db->settings()->getBattleSpeed(), c.loaded) << "stored " << c.stored;
    }
    // The setter writes at once without persist(): 1.5 must be in the file as 15. Selecting
    // battleEffectOn also proves that init added that column to the narrow table, with 1 as its
    // value.
    db->settings()->setBattleSpeed(1.5);
    auto conn = raw("defaults.db");
    Statement select = conn->prepare("SELECT battleSpeed, battleEffectOn FROM settings WHERE id = 0");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnInt(0), 15);
    EXPECT_EQ(select.columnInt(1), 1);
}

TEST_F(SettingsTest, SwitchesPersistOnlyWhenAsked) {
    init();
    db->settings()->setAutoBattle(true);
    db->settings()->setBattleEffectOn(0);
    // The two music setters change the volume through the hooks immediately but leave the file
    // alone, unlike the auto battle and battle effect setters above.
    db->settings()->setBakgroundMusic(false);
    db->settings()->setSoundEffect(false);
    EXPECT_EQ(musicVolumes.back(), 0);
    EXPECT_EQ(effectVolumes.back(), 0);
    init();  // the music switches were never persisted
    EXPECT_EQ(db->settings()->getAutoBattle(), 1);
    EXPECT_EQ(db->settings()->getBattleEffectOn(), 0);
    EXPECT_EQ(db->settings()->getBackgroudMusicOn(), 1);
    db->settings()->setBakgroundMusic(false);
    db->settings()->setBattleSound(false);
    // persist() writes the values in memory, so the switches set just before it survive the next
    // init.
    db->settings()->persist();
    init();
    EXPECT_EQ(db->settings()->getBackgroudMusicOn(), 0);
    EXPECT_EQ(db->settings()->getBattleSoundOn(), 0);
    // Loading a stored "off" must also reach the sound engine, so the last volume pushed by init
    // is 0.
    EXPECT_EQ(musicVolumes.back(), 0);
}

// Each setting alone, away from its default, must come back after a restart and leave the
// others at theirs: a column read under another setting's name would lose the player's choice.
TEST_F(SettingsTest, EverySettingSurvivesARestartOnItsOwn) {
    using Values = std::array<double, 10>;
    // Flattens the settings into numbers so that one comparison covers them all. The order
    // matters: slot k here must be the setting that entry k of the list of changes alters.
    auto read = [](const Settings& s) {
        return Values{s.battleSpeed,
                      double(s.isAutoBattle),
                      double(s.isAutoBoss),
                      double(s.backgroundMusicOn),
                      double(s.soundEffectOn),
                      double(s.screenRotation),
                      double(s.powerSavingMode),
                      double(s.battleMusicOn),
                      double(s.battleSoundOn),
                      double(s.battleEffectOn)};
    };
    const std::vector<std::function<void(Settings&)>> changes = {
        [](Settings& s) { s.battleSpeed = 2; },        [](Settings& s) { s.isAutoBattle = true; },
        [](Settings& s) { s.isAutoBoss = true; },      [](Settings& s) { s.setBakgroundMusic(false); },
        [](Settings& s) { s.setSoundEffect(false); },  [](Settings& s) { s.screenRotation = false; },
        [](Settings& s) { s.powerSavingMode = true; }, [](Settings& s) { s.setBattleMusic(false); },
        [](Settings& s) { s.setBattleSound(false); },  [](Settings& s) { s.battleEffectOn = 0; },
    };
    init();
    const Values defaults = read(*db->settings());
    for (size_t k = 0; k < changes.size(); ++k) {
        // Each pass starts from an empty directory and a new Database, otherwise the setting
        // changed in the previous pass would still be stored and the settings would not be tested
        // one at a time.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db = std::make_unique<Database>(hooks);
        init();
        changes[k](*db->settings());
        db->settings()->persist();
        Values want = read(*db->settings());
        // Guards the test itself: a change that matched the default would come back correctly even
        // if its column were never saved.
        ASSERT_NE(want[k], defaults[k]) << "setting " << k << " did not change";
        // A new object has none of the old one's memory, so the values compared next can come only
        // from the file.
        db = std::make_unique<Database>(hooks);  // the next start of the game
        init();
        EXPECT_EQ(read(*db->settings()), want) << "setting " << k;
    }
}

using MetaTest = StorageTest;

TEST_F(MetaTest, RecordsTheAccountAcrossStarts) {
    init();
    Meta& meta = *db->meta();
    meta.sid = "account-1";
    meta.regionID = 3;
    meta.regionName = "North";
    meta.playerID = 300042;
    meta.playerName = "Ana";
    meta.persist();
    // Persisting twice must overwrite the account row, which the count of 1 at the end checks.
    meta.persist();
    init();
    EXPECT_EQ(db->meta()->sid, "account-1");
    EXPECT_EQ(db->meta()->regionID, 3);
    EXPECT_EQ(db->meta()->regionName, "North");
    EXPECT_EQ(db->meta()->playerID, 300042);
    EXPECT_EQ(db->meta()->playerName, "Ana");
    EXPECT_EQ(count("game.db", "meta"), 1);
}

using StateVariableTest = StorageTest;

TEST_F(StateVariableTest, OneRowPerPlayerAndName) {
    init();
    StateVariable& state = *db->stateVariable();
    EXPECT_FALSE(state.getState(1, "notice_count").has_value());
    state.setState({{"playerID", 1}, {"name", "notice_count"}, {"state", "2"}});
    // The second write for the same player and name replaces "2" with "5". Player 2 uses the same
    // name and keeps a separate row, hence two rows in total.
    state.setState({{"playerID", 1}, {"name", "notice_count"}, {"state", "5"}});
    state.setState({{"playerID", 2}, {"name", "notice_count"}, {"state", "9"}});
    EXPECT_EQ(state.getState(1, "notice_count"), "5");
    EXPECT_EQ(state.getState(2, "notice_count"), "9");
    EXPECT_EQ(count("state.db", "stateVariable"), 2);

    state.setState({{"playerID", 1}, {"name", "other"}});  // no state: nothing
    // An explicit null is treated like a missing state, so neither call creates a row.
    state.setState({{"playerID", 1}, {"name", "other"}, {"state", nullptr}});
    EXPECT_FALSE(state.getState(1, "other").has_value());

    // Deleting takes both player and name into account: player 2's variable of the same name
    // stays.
    state.deleteState(1, "notice_count");
    EXPECT_FALSE(state.getState(1, "notice_count").has_value());
    EXPECT_EQ(state.getState(2, "notice_count"), "9");
}

}  // namespace
}  // namespace ozu::test
