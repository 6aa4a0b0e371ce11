// The saved-team windows over the team window: the chooser puts a saved team in place, the save
// window names a full team and files it in a group.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/march/models/march.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/team/windows/preload_choose_window.h"
#include "app/team/windows/preload_save_window.h"
#include "app/team/windows/select_team_window.h"
#include "devserver/dev_player.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

// Exercises the chooser and the save window over the team window, using presets built from the
// account's own heroes. Most tests write presets straight into the client's player model or the
// server's store, open the windows with hand-made parameters and then compare the resulting team
// by hero id. Ids are sorted here so that ids[0], ids[1] and so on name the same heroes throughout
// a test, whatever order the player holds them in. Presets have to be in place before a chooser is
// opened, and frames have to run after a tap before the team is read.
std::vector<long long> ownHeroIds(test::ClientDriver& driver) {
    std::vector<long long> ids;
    for (const HeroPtr& hero : *selfOf(driver).heros_) ids.push_back(hero->getHeroID());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Builds the stored form of one team: 7, 8 and 9 become "7|8|9". The separator is put in front of
// each id but the first, so a single id has none and an empty list gives an empty string.
std::string joined(const std::vector<long long>& ids) {
    std::string text;
    for (long long id : ids) text += (text.empty() ? "" : "|") + std::to_string(id);
    return text;
}

// Ignores the order in which heroes stand, which can differ from the preset's, yet a hero placed
// twice would still show as a second entry.
std::multiset<long long> teamIds(const SelectTeamWindow& window) {
    std::multiset<long long> ids;
    for (const HeroPtr& hero : window.team()) ids.insert(hero->getHeroID());
    return ids;
}

// Gives null if the open window is not a team window, so a caller has to check it or have waited
// for the window first.
std::shared_ptr<SelectTeamWindow> teamWindow(test::ClientDriver& driver) {
    return std::dynamic_pointer_cast<SelectTeamWindow>(
        driver.context().windowManager().getWindow("select_team"));
}

// Taps "use" on the chooser's preset at that position: a refusal keeps the chooser, toasts its key
// and leaves the team empty; otherwise the chooser closes.
void usePreset(test::ClientDriver& driver, int preset, const char* refusal) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(driver.tap("preset_" + std::to_string(preset) + "/use_btn"));
    ASSERT_TRUE(driver.frames(40));
    // One comparison covers both outcomes: the chooser is open exactly when a refusal is expected.
    EXPECT_EQ(driver.context().windowManager().isWindowOpen("preload_choose"), refusal != nullptr);
    if (!refusal) return;
    ASSERT_TRUE(driver.waitForWindow("toast", 30));
    EXPECT_NE(windowTexts(driver, "toast").find(driver.context().translate(refusal, false)),
              std::string::npos);
    // This holds only if the team was empty before the tap, so a refusal has to be tried before
    // any preset is taken.
    EXPECT_TRUE(teamWindow(driver)->team().empty());
}

// Walks the whole subtree and includes the node itself, so ticks are found at any depth below a
// preset's row. The node must not be null.
int tickCount(const engine::NodePtr& node) {
    int n = node->getName() == "tick" ? 1 : 0;
    for (const auto& child : node->getChildren()) n += tickCount(child);
    return n;
}

TEST(PresetWindows, TheChooserPutsASavedTeamInPlaceAndKeepsTheFiguresOfItsHeroesAlreadyThere) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(openTeamWindow(*driver));
    auto window = teamWindow(*driver);
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver->tap("hero_list/mynode3"));
    ASSERT_TRUE(driver->frames(40));
    ASSERT_EQ(window->team().size(), 1u);
    // Which hero stands in slot 3 is not assumed; his id is read back and the presets are built
    // around him.
    const long long first = window->team().front()->getHeroID();
    // Keeps the figure itself, so that it can later be told apart from a new figure of the same
    // hero.
    const TeamFigurePtr standing = window->heroModels().front();

    // "Front" holds the hero in the team and two others; "Back" the two left and one of "Front".
    std::vector<long long> others;
    for (long long id : ownHeroIds(*driver))
        if (id != first) others.push_back(id);
    // One of the five heroes is taken, and the four left are indexed below.
    ASSERT_EQ(others.size(), 4u);
    // With the hero already placed called F and the others 0 to 3, "Front" is 0, F, 1 and "Back"
    // is 2, 3, 0. Each switch therefore has a hero to keep as well as heroes to bring in.
    const std::vector<long long> front{others[0], first, others[1]};
    const std::vector<long long> back{others[2], others[3], others[0]};
    // Only the client's model is changed; the server's store does not get these presets.
    selfOf(*driver).saveTeam = SelfPlayer::saveTeamParse(
        {{"1", {{"team_str", joined(front) + "," + joined(back)}, {"name_str", "Front|Back"}}}});

    ASSERT_TRUE(driver->tap("pre_btn"));
    ASSERT_TRUE(driver->waitForWindow("preload_choose", 30));
    ASSERT_TRUE(driver->frames(10));
    ASSERT_TRUE(driver->screenshot("team_preset_choose"));
    // Newest first, and only the team's hero carries a tick.
    auto top = driver->findNode("preload_choose/preset_2");
    auto below = driver->findNode("preload_choose/preset_1");
    ASSERT_TRUE(top && below);
    // The y axis points up, so the larger y is the row nearer the top.
    EXPECT_GT(top->getPosition().y, below->getPosition().y);
    EXPECT_EQ(driver->labelText("preset_2/preset_name"), "Back");
    EXPECT_EQ(tickCount(below), 1);
    EXPECT_EQ(tickCount(top), 0);
    ASSERT_TRUE(driver->tap("preload_choose/tab_2"));
    // Group 2 has no presets, so the row has to vanish with the tab. The way back to tab 1 brings
    // the rows needed below.
    EXPECT_FALSE(driver->findNode("preload_choose/preset_1"));
    ASSERT_TRUE(driver->tap("preload_choose/tab_1"));

    ASSERT_TRUE(driver->tap("preset_1/use_btn"));
    ASSERT_TRUE(driver->waitFor(!Condition::window("preload_choose"), 30));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_EQ(teamIds(*window), std::multiset<long long>(front.begin(), front.end()));
    // Looks for the very same figure object. A team rebuilt from nothing would have the right ids
    // and still fail here.
    EXPECT_NE(std::find(window->heroModels().begin(), window->heroModels().end(), standing),
              window->heroModels().end());
    ASSERT_TRUE(driver->screenshot("team_preset_applied"));

    // "Back" sends off the two heroes it lacks and walks its own two in.
    ASSERT_TRUE(driver->tap("pre_btn"));
    ASSERT_TRUE(driver->waitForWindow("preload_choose", 30));
    ASSERT_TRUE(driver->tap("preset_2/use_btn"));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_EQ(teamIds(*window), std::multiset<long long>(back.begin(), back.end()));
    // The formation may list the heroes in another order than the preset. The same ids joined in
    // any order have the same length, as "12|3|45" and "45|12|3" both have seven characters, so
    // only the length is compared.
    EXPECT_EQ(window->getFormationStr().size(), joined(back).size());
}

TEST(PresetWindows, APeakTeamRefusesASavedTeamThatSharesAHeroWithAnotherOfItsTeams) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    const std::vector<long long> ids = ownHeroIds(*driver);
    // The pair shares only its second hero, ids[1], with the other teams set up below.
    selfOf(*driver).saveTeam =
        SelfPlayer::saveTeamParse({{"1", {{"team_str", joined({ids[0], ids[1]})}, {"name_str", "Pair"}}}});
    WindowManager& windows = driver->context().windowManager();
    windows.openWindow("select_team", {{"type", wire(SelectTeamType::PEAK_ARENA)}});
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    struct Case {
        long long editing;
        bool refused;
    };
    // The hero stands in team 2: refused while team 1 is edited, taken while team 2 is.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.editing);
        // Three teams are passed, and only the second holds a hero. Team numbers start at 1: while
        // team 1 is edited, ids[1] belongs to another team, but while team 2 is edited he belongs
        // to the team being replaced and is no conflict.
        windows.openWindow("preload_choose",
                           {{"selectType", wire(SelectTeamType::PEAK_ARENA)},
                            {"team", ""},
                            {"preSelectTeams", {nlohmann::json::array(), {ids[1]}, nlohmann::json::array()}},
                            {"nowTeamNumber", c.editing}});
        ASSERT_TRUE(driver->waitForWindow("preload_choose", 30));
        ASSERT_TRUE(driver->frames(5));
        usePreset(*driver, 1, c.refused ? "EXIST_OTHER_TEAM" : nullptr);
        if (c.refused) {
            // A refusal leaves the chooser open, so it is closed by hand before the next case
            // opens its own with another team number.
            windows.closeWindow("preload_choose");
            ASSERT_TRUE(driver->frames(5));
        } else {
            // Both heroes of the pair are in place, the one already listed for team 2 among them.
            EXPECT_EQ(teamWindow(*driver)->team().size(), 2u);
        }
    }
}

TEST(PresetWindows, AMarchTeamDimsTheFallenAndRefusesASavedTeamHoldingOne) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    const std::vector<long long> ids = ownHeroIds(*driver);
    // Two presets of two heroes each use ids[0] to ids[3].
    ASSERT_GE(ids.size(), 4u);
    // Preset 1 holds a hero wounded to 0 hit points, preset 2 a wounded one still standing.
    selfOf(*driver).saveTeam =
        SelfPlayer::saveTeamParse({{"1",
                                    {{"team_str", joined({ids[0], ids[1]}) + "," + joined({ids[2], ids[3]})},
                                     {"name_str", "Fallen|Standing"}}}});
    auto* march = dynamic_cast<March*>(driver->context().models().loadModel(ModelType::MARCH));
    ASSERT_TRUE(march);
    // Status entries are keyed by hero id. Only ids[0], with hp 0, and ids[2], with hp 40, have
    // one; ids[1] and ids[3] have none and must not count as fallen.
    Event loaded(event::LOAD_MARCH,
                 {{"map_info", {{"passed_stage", 0}}},
                  {"hero_status",
                   {{"self_list",
                     {{std::to_string(ids[0]), {{"health", 1}, {"hp", 0}, {"mp", 0}}},
                      {std::to_string(ids[2]), {{"health", 1}, {"hp", 40}, {"mp", 10}}}}}}}});
    // The handler is called directly with the event, so the march has its hero status before any
    // window is opened and without a request.
    march->onLoadMarch_(loaded);
    WindowManager& windows = driver->context().windowManager();
    struct Case {
        const char* name;
        int selectType;
        int campaignType;
        bool refused;
    };
    // Only the march counts the fallen: another purpose takes the same preset.
    for (const Case c :
         {Case{"march", wire(SelectTeamType::MARCH), wire(CampaignType::MARCH), true},
          Case{"campaign", wire(SelectTeamType::CAMPAIGN), wire(CampaignType::NORMAL), false}}) {
        SCOPED_TRACE(c.name);
        // An empty formation starts the window without heroes, which the check after a refused
        // preset depends on.
        windows.openWindow("select_team", {{"type", c.selectType},
                                           {"campaignType", c.campaignType},
                                           {"enemyTeam", nlohmann::json::array()},
                                           {"formationData", nlohmann::json::array()}});
        ASSERT_TRUE(driver->waitForWindow("select_team", 60));
        windows.openWindow("preload_choose", {{"selectType", c.selectType}, {"team", ""}});
        ASSERT_TRUE(driver->waitForWindow("preload_choose", 30));
        ASSERT_TRUE(driver->frames(5));
        // Avatars follow the order of the preset's text, so avatar_1 of preset 1 is ids[0], the
        // fallen one. The mark is expected in the march and must be missing in the campaign.
        EXPECT_EQ(static_cast<bool>(driver->findNode("preload_choose/preset_1/avatar_1/dead_mark")),
                  c.refused);
        EXPECT_FALSE(driver->findNode("preload_choose/preset_1/avatar_2/dead_mark"));
        // This is ids[2]: wounded with 40 hit points, he is not marked in either case.
        EXPECT_FALSE(driver->findNode("preload_choose/preset_2/avatar_1/dead_mark"));
        if (c.refused) {
            ASSERT_TRUE(driver->screenshot("preset_chooser_march"));
        }
        usePreset(*driver, 1, c.refused ? "EXIST_DIE_HERO" : nullptr);
        // The standing preset is taken in the same march.
        if (c.refused) usePreset(*driver, 2, nullptr);
        // Both cases end with two heroes, the march through preset 2 after its refusal and the
        // campaign through preset 1 at once.
        EXPECT_EQ(teamWindow(*driver)->team().size(), 2u);
        // The next case needs a window opened with its own type and with an empty team again.
        windows.closeWindow("select_team");
        ASSERT_TRUE(driver->frames(10));
    }
}

// Types through the input field as the keyboard would. The field is cleared first because
// insertText adds to what is there, and a window opened for an adjusted preset already shows its
// old name.
void typeName(test::ClientDriver& driver, const std::string& text) {
    auto save = std::dynamic_pointer_cast<PreloadSaveWindow>(
        driver.context().windowManager().getWindow("preload_save"));
    ASSERT_TRUE(save);
    save->inputField()->attachWithIME();
    save->inputField()->setString("");
    save->inputField()->insertText(text);
    save->inputField()->detachWithIME();
}

TEST(PresetWindows, TheSaveWindowTakesAFullTeamAndRefusesBadNamesAndAGroupChangeOfAnAdjustedTeam) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    const std::vector<long long> ids = ownHeroIds(*driver);
    WindowManager& windows = driver->context().windowManager();
    // The outer array lists teams and the inner one the heroes of a team, so this is one team of
    // all five heroes.
    nlohmann::json data = nlohmann::json::array({nlohmann::json(ids)});
    windows.openWindow("select_team", {{"type", wire(SelectTeamType::PRELOAD_ADJUST)},
                                       {"formationData", data},
                                       {"preloadInfomation",
                                        {{"team_name_str", "Old"}, {"team_index", 2}, {"team_type", 2}}}});
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    ASSERT_TRUE(driver->frames(10));
    auto window = teamWindow(*driver);
    ASSERT_EQ(window->team().size(), 5u);
    // An adjusted preset is not filled from another one, so the way to the chooser is hidden.
    EXPECT_FALSE(driver->findNode("pre_bg")->isVisible());
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("preload_save", 30));
    ASSERT_TRUE(driver->frames(10));
    auto save = std::dynamic_pointer_cast<PreloadSaveWindow>(windows.getWindow("preload_save"));
    ASSERT_TRUE(save);
    // Name and group come from the preset information handed to the team window, which passes them
    // on to the save window.
    EXPECT_EQ(save->shownName(), "Old");
    EXPECT_EQ(save->selectedGroup(), 2);
    ASSERT_TRUE(driver->screenshot("team_preset_save"));

    ASSERT_TRUE(driver->tap("group_list/group_3"));
    ASSERT_TRUE(driver->waitForWindow("toast", 30));
    EXPECT_NE(windowTexts(*driver, "toast").find(driver->context().translate("UNABLED_CHANGE", false)),
              std::string::npos);
    // The toast alone would not prove it: the selection must still be the preset's own group after
    // the tap on group 3.
    EXPECT_EQ(save->selectedGroup(), 2);

    const SavedTeams before = selfOf(*driver).saveTeam;
    struct Bad {
        std::string name;
        const char* toast;
    };
    for (const Bad& b : {Bad{"", "NAME_CANNOT_EMPTY"}, Bad{"a b", "EXIST_INVALID_CHARACTER"},
                         Bad{"a|b", "EXIST_INVALID_CHARACTER"}}) {
        SCOPED_TRACE(b.name);
        typeName(*driver, b.name);
        // The toast of the step before may still be open. Without closing it the wait below could
        // be met by the old one.
        windows.closeWindow("toast");
        ASSERT_TRUE(driver->frames(2));
        ASSERT_TRUE(driver->tap("preload_save/save_btn"));
        ASSERT_TRUE(driver->waitForWindow("toast", 30));
        EXPECT_NE(windowTexts(*driver, "toast").find(driver->context().translate(b.toast, false)),
                  std::string::npos);
        // Lets the network fall quiet first, so that a save sent in spite of the bad name would
        // have had its effect on the windows before they are checked.
        ASSERT_TRUE(driver->waitForNetwork(60));
        EXPECT_TRUE(windows.isWindowOpen("preload_save"));
        EXPECT_TRUE(windows.isWindowOpen("select_team"));
    }
    EXPECT_EQ(selfOf(*driver).saveTeam.size(), before.size());
    // A long name is cut where the label shows it.
    typeName(*driver, "abcdefghijklmnopq");
    // Seventeen letters are typed and fifteen are shown.
    EXPECT_EQ(save->shownName(), "abcdefghijklmno");
}

TEST(PresetWindows, ANewTeamStartsEmptyAndNeedsFiveHeroesBeforeItCanBeSaved) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    WindowManager& windows = driver->context().windowManager();
    windows.openWindow("select_team", {{"type", wire(SelectTeamType::PRELOAD_NEW)},
                                       {"formationData", nlohmann::json::array()}});
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    ASSERT_TRUE(driver->frames(10));
    auto window = teamWindow(*driver);
    EXPECT_TRUE(window->team().empty()) << "no remembered team is placed for a new preset";
    // Slots 3 to 7 are the five own heroes. After slot 6 the team holds four, and the start button
    // must answer with a toast instead of the save window; the fifth hero from slot 7 then makes
    // it open.
    for (int slot = 3; slot <= 7; ++slot) {
        ASSERT_TRUE(driver->tap("hero_list/mynode" + std::to_string(slot)));
        ASSERT_TRUE(driver->frames(2));
        if (slot == 6) {
            ASSERT_TRUE(driver->frames(40));
            ASSERT_TRUE(driver->tap("btn_start"));
            ASSERT_TRUE(driver->waitForWindow("toast", 30));
            EXPECT_FALSE(windows.isWindowOpen("preload_save"));
        }
    }
    ASSERT_TRUE(driver->frames(40));
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("preload_save", 30));
    auto save = std::dynamic_pointer_cast<PreloadSaveWindow>(windows.getWindow("preload_save"));
    EXPECT_EQ(save->shownName(), "");
    // A new preset has no group of its own, so the first is selected, and unlike an adjusted one
    // it may be moved to another.
    EXPECT_EQ(save->selectedGroup(), 1);
    ASSERT_TRUE(driver->tap("group_list/group_3"));
    EXPECT_EQ(save->selectedGroup(), 3);
    // The team window hands its formation text to the save window as a parameter, which makes this
    // the text that gets filed.
    EXPECT_EQ(windows.getWindow("preload_save")->openParams().value("heros", ""), window->getFormationStr());
    // A tap beside the controls closes it without saving.
    ASSERT_TRUE(driver->tap(engine::Vec2{60, 60}));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(windows.isWindowOpen("preload_save"));
    EXPECT_TRUE(windows.isWindowOpen("select_team"));
}

TEST(PresetWindows, ASavedTeamReachesTheServerAndTheChooserOfTheNextTeamWindow) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    const std::vector<long long> ids = ownHeroIds(*driver);
    WindowManager& windows = driver->context().windowManager();
    windows.openWindow("select_team", {{"type", wire(SelectTeamType::PRELOAD_NEW)},
                                       {"formationData", nlohmann::json::array({nlohmann::json(ids)})}});
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    ASSERT_TRUE(driver->frames(10));
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("preload_save", 30));
    // Has to be read now, since a successful save closes the team window too.
    const std::string formation = teamWindow(*driver)->getFormationStr();
    ASSERT_TRUE(driver->tap("group_list/group_3"));
    typeName(*driver, "Raid");
    ASSERT_TRUE(driver->tap("preload_save/save_btn"));
    // The save window stays until the server has answered, so its closing marks the point from
    // which client and store can be compared.
    ASSERT_TRUE(driver->waitFor(!Condition::window("preload_save"), 120));
    EXPECT_FALSE(windows.isWindowOpen("select_team"));
    ASSERT_EQ(selfOf(*driver).saveTeam["3"].size(), 1u);
    EXPECT_EQ(selfOf(*driver).saveTeam["3"].front().team_str, formation);
    // Loaded afresh from the store, so this shows what the server kept and not what the client
    // believes.
    auto p = dev::DevPlayer::load(server.server().store(), dev);
    ASSERT_TRUE(p);
    // A group with one team is stored as its bare texts, with no comma in team_str and no '|' in
    // name_str.
    EXPECT_EQ(p->at("preset_teams")["3"], nlohmann::json({{"team_str", formation}, {"name_str", "Raid"}}));

    // The next team window offers it under its group.
    windows.openWindow("select_team", {{"type", wire(SelectTeamType::CAMPAIGN)}, {"campaignID", 100001}});
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    ASSERT_TRUE(driver->frames(10));
    ASSERT_TRUE(driver->tap("pre_btn"));
    ASSERT_TRUE(driver->waitForWindow("preload_choose", 30));
    ASSERT_TRUE(driver->tap("preload_choose/tab_3"));
    EXPECT_EQ(driver->labelText("preset_1/preset_name"), "Raid");
}

// The shipped script, against an account that keeps two saved teams in its first group.
TEST(PresetWindows, TheShippedScriptAppliesTheNewestSavedTeamOverThreeChosenHeroes) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    const std::vector<long long> ids = storedHeroIds(server, dev);
    // The ids are indexed up to 4 below, and group 2 holds all five.
    ASSERT_EQ(ids.size(), 5u);
    // "Back" comes second in its group and is therefore the newest, the one the script is expected
    // to apply.
    const std::vector<long long> back{ids[2], ids[3], ids[4]};
    auto p = dev::DevPlayer::load(server.server().store(), dev);
    ASSERT_TRUE(p);
    p->set(
        "preset_teams",
        {{"1",
          {{"team_str", joined({ids[0], ids[1], ids[2]}) + "," + joined(back)}, {"name_str", "Front|Back"}}},
         {"2", {{"team_str", joined(ids)}, {"name_str", "All"}}}});
    // set() works on the loaded copy; save() puts it into the store. Both have to happen before
    // the client starts, because its presets arrive with the login.
    p->save(server.server().store());

    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    const auto pictures = runScript(*driver, "team_presets_dev.json");
    ASSERT_EQ(pictures.size(), 4u);
    auto window = teamWindow(*driver);
    ASSERT_TRUE(window);
    // Exactly these three ids may remain: any hero the script chose earlier and "Back" lacks must
    // be gone.
    EXPECT_EQ(teamIds(*window), std::multiset<long long>(back.begin(), back.end()));
}

}  // namespace
}  // namespace ozu
